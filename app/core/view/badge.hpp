// What the application's badge shows.
#pragma once

#include <cstdint>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::badge {

// One of three instructions. Preserve and Clear hold no data but never compare equal, since the
// alternative itself is part of the comparison.
struct ApplicationBadgeViewModel {
    struct Clear {
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    // Leaves the badge as it is.
    struct Preserve {
        friend bool operator==(const Preserve&, const Preserve&) = default;
    };
    // The shell caps the count at 2^63 - 1.
    struct Due {
        // A zero count is still Due and differs from Clear.
        std::uint64_t count = 0;
        friend bool operator==(const Due&, const Due&) = default;
    };
    Variant<Clear, Preserve, Due> value;
    friend bool operator==(const ApplicationBadgeViewModel&,
                           const ApplicationBadgeViewModel&) = default;
};

}  // namespace orvella::view::badge

// The names stand in the order of the Variant's alternatives; a new alternative needs a name at
// the same position and a higher count.
ORVELLA_WIRE_VARIANT(orvella::view::badge::ApplicationBadgeViewModel, "ApplicationBadgeViewModel",
                     3, clear, preserve, due);
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::badge::ApplicationBadgeViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::badge::ApplicationBadgeViewModel);
