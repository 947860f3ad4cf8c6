// For the start-up states' tests: one line per request, e.g. "delete secret <key>",
// "rename <from> -> <to>". Made in one source file, so a test does not compile every capability's
// request types.
#pragma once

#include <string>

#include "app/core/runtime/effect_payload.hpp"

namespace orvella::model::initializing::testing {

std::string describe(const runtime::EffectPayload& request);

}  // namespace orvella::model::initializing::testing
