// Stored actions, next-action drafts and occurrences: one map each, keys in field order.
#pragma once

#include <string_view>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/action.hpp"
#include "app/core/documents/work/occurrence.hpp"

namespace orvella::documents::surgeon::actions {

using documents::work::action::ActionDocument;
using documents::work::action::NextActionDraftDocument;
using documents::work::occurrence::OccurrenceDocument;

Hydrated<ActionDocument> hydrate_action(const crdt::Document& document, crdt::ObjectId map,
                                        std::string_view key);
WriteResult reconcile_action(const ActionDocument& action, const Slot& slot);

// A draft has exactly the stored form of an action.
Hydrated<NextActionDraftDocument> hydrate_draft(const crdt::Document& document, crdt::ObjectId map,
                                                std::string_view key);
WriteResult reconcile_draft(const NextActionDraftDocument& draft, const Slot& slot);

Hydrated<OccurrenceDocument> hydrate_occurrence(const crdt::Document& document, crdt::ObjectId map,
                                                std::string_view key);
WriteResult reconcile_occurrence(const OccurrenceDocument& occurrence, const Slot& slot);

}  // namespace orvella::documents::surgeon::actions
