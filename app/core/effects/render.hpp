// The render request: asks the shell to read the view model again. A notification: never answered.
#pragma once

#include "app/core/effects/answer_of.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects {

struct RenderOperation {
    friend bool operator==(const RenderOperation&, const RenderOperation&) = default;
};

}  // namespace orvella::effects

ORVELLA_EFFECT_ANSWER(orvella::effects::RenderOperation, orvella::effects::NoAnswer);

ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::RenderOperation);
