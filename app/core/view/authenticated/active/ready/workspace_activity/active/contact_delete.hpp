// Deleting a contact: what the deletion would remove.
#pragma once

#include <cstdint>

#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// The records deleting the contact removes.
struct ContactDeleteImpactViewModel {
    std::uint64_t actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ContactDeleteImpactViewModel&,
                           const ContactDeleteImpactViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeleteImpactViewModel);
