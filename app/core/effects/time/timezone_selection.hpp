// Whether the core discovers the device's zone or uses a fixed one.
#pragma once

#include "app/core/effects/time/timezone.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::time::timezone {

// Default carries no zone, since it is yet to be discovered; Overridden brings the one to use.
struct TimezoneSelection {
    struct Default {
        friend bool operator==(const Default&, const Default&) = default;
    };
    struct Overridden {
        // Held in the effects' form, so an unknown name is noticed only when to_temporal looks it
        // up.
        Timezone zone;
        friend bool operator==(const Overridden&, const Overridden&) = default;
    };
    Variant<Default, Overridden> value;
    friend bool operator==(const TimezoneSelection&, const TimezoneSelection&) = default;
};

}  // namespace orvella::effects::time::timezone

// Listed in the Variant's order, which sets the wire index: default 0, overridden 1.
ORVELLA_WIRE_VARIANT(orvella::effects::time::timezone::TimezoneSelection, "TimezoneSelection", 2,
                     default, overridden);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::timezone::TimezoneSelection);
