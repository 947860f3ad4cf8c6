// The navigation capability: open an address with the system's default handler.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/answer_of.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::navigation {

struct NavigationOperation {
    struct OpenUrl {
        std::string url;
        friend bool operator==(const OpenUrl&, const OpenUrl&) = default;
    };
    Variant<OpenUrl> value;
    friend bool operator==(const NavigationOperation&, const NavigationOperation&) = default;
};

// Rejected: the text is not an address with a scheme, or the system refused it.
enum class NavigationOutcome : std::uint32_t { Opened, Rejected };

}  // namespace orvella::effects::navigation

ORVELLA_EFFECT_ANSWER(orvella::effects::navigation::NavigationOperation,
                      orvella::effects::navigation::NavigationOutcome);

ORVELLA_WIRE_VARIANT(orvella::effects::navigation::NavigationOperation, "NavigationOperation", 1,
                     openUrl);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::navigation::NavigationOperation);
ORVELLA_WIRE_ENUM(orvella::effects::navigation::NavigationOutcome, "NavigationOutcome", Opened,
                  Rejected);
ORVELLA_WIRE_DECLARE(orvella::effects::navigation::NavigationOperation);
ORVELLA_WIRE_DECLARE(orvella::effects::navigation::NavigationOutcome);
