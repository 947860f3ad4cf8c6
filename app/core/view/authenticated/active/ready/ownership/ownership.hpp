// Who owes an action, and whether the windows state it: an event's owner follows from its kind,
// a commitment's is spelled out.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::ownership {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

enum class OwnershipVisibilityViewModel : std::uint32_t { Implicit, Explicit };

struct OwnershipViewModel {
    Owner owner = Owner::Mine;
    std::string label;
    OwnershipVisibilityViewModel visibility = OwnershipVisibilityViewModel::Implicit;
    friend bool operator==(const OwnershipViewModel&, const OwnershipViewModel&) = default;
};

// The owner's label in the locale ("Mine" or "Theirs" in English).
std::string owner_label(Owner owner, localization::Locale locale);
OwnershipViewModel ownership_view_model(Owner owner, ActionKind kind, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::ownership

ORVELLA_WIRE_ENUM(
    orvella::view::authenticated::active::ready::ownership::OwnershipVisibilityViewModel,
    "OwnershipVisibilityViewModel", Implicit, Explicit);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::ownership::OwnershipViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::ownership::OwnershipVisibilityViewModel);
