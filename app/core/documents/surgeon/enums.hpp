// Stored enumerations without data: one fixed text per value.
#pragma once

#include <string_view>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/action_kind.hpp"

namespace orvella::documents::surgeon::enums {

namespace action_kind {
using documents::work::action_kind::ActionKind;
// "event" or "commitment", exactly.
Hydrated<ActionKind> hydrate(const crdt::Document& document, crdt::ObjectId map,
                             std::string_view key);
WriteResult reconcile(ActionKind kind, const Slot& slot);
}  // namespace action_kind

namespace owner {
using documents::work::action_kind::Owner;
// "mine" or "theirs", exactly.
Hydrated<Owner> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
WriteResult reconcile(Owner owner, const Slot& slot);
}  // namespace owner

}  // namespace orvella::documents::surgeon::enums
