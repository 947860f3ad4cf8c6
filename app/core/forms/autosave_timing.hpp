// When form edits are saved.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"

namespace orvella::forms {

enum class AutosaveTiming : std::uint32_t { Immediate, Debounced };

}  // namespace orvella::forms

ORVELLA_WIRE_ENUM(orvella::forms::AutosaveTiming, "AutosaveTiming", Immediate, Debounced);
