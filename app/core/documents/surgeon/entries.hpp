// Stored journal entries and their next actions. A next action is a map holding one of
// "NewActionDraft", "NewAction", "Defer" or "ExistingUpcoming".
#pragma once

#include <optional>
#include <string_view>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/entry.hpp"

namespace orvella::documents::surgeon::entries {

using documents::work::entry::EntryDocument;
using documents::work::entry::NextActionDocument;

Hydrated<EntryDocument> hydrate_entry(const crdt::Document& document, crdt::ObjectId map,
                                      std::string_view key);
WriteResult reconcile_entry(const EntryDocument& entry, const Slot& slot);

// Missing or null gives none. The forms are tried in the order above; a form other than the
// draft counts only when its value is a map.
Hydrated<std::optional<NextActionDocument>> hydrate_next_action(const crdt::Document& document,
                                                                crdt::ObjectId map,
                                                                std::string_view key);
// The next-action map is kept in place whatever form it held before.
WriteResult reconcile_next_action(const SharedValue<NextActionDocument>& next_action,
                                  const Slot& slot);

}  // namespace orvella::documents::surgeon::entries
