// The stored record collections: a map from each record's identifier text to its map. Reading
// fails as a whole on the first malformed record or key; reading named records again takes in
// what they became and keeps the others; writing leaves the stored map holding
// exactly the records in memory; writing named records makes each of them, present or absent,
// match memory.
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/work/action.hpp"
#include "app/core/documents/work/entry.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/task.hpp"

namespace orvella::documents::surgeon::maps {

namespace contact_documents {
using documents::people::contact::Contacts;
Hydrated<Contacts> hydrate(const crdt::Document& document, crdt::ObjectId map,
                           std::string_view key);
WriteResult reconcile(const Contacts& contacts, const Slot& slot);
WriteResult reconcile_records(const Contacts& contacts, std::span<const id::ContactId> ids,
                              const Slot& slot);
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::ContactId> ids,
                               Contacts& contacts);
}  // namespace contact_documents

namespace action_documents {
using Actions = std::unordered_map<id::ActionId, documents::work::action::ActionDocument>;
Hydrated<Actions> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
WriteResult reconcile(const Actions& actions, const Slot& slot);
WriteResult reconcile_records(const Actions& actions, std::span<const id::ActionId> ids,
                              const Slot& slot);
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::ActionId> ids,
                               Actions& actions);
}  // namespace action_documents

namespace occurrence_documents {
using Occurrences =
    std::unordered_map<id::OccurrenceId, documents::work::occurrence::OccurrenceDocument>;
Hydrated<Occurrences> hydrate(const crdt::Document& document, crdt::ObjectId map,
                              std::string_view key);
WriteResult reconcile(const Occurrences& occurrences, const Slot& slot);
WriteResult reconcile_records(const Occurrences& occurrences, std::span<const id::OccurrenceId> ids,
                              const Slot& slot);
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::OccurrenceId> ids,
                               Occurrences& occurrences);
}  // namespace occurrence_documents

namespace task_documents {
using documents::work::task::Tasks;
Hydrated<Tasks> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
WriteResult reconcile(const Tasks& tasks, const Slot& slot);
WriteResult reconcile_records(const Tasks& tasks, std::span<const id::TaskId> ids,
                              const Slot& slot);
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::TaskId> ids, Tasks& tasks);
}  // namespace task_documents

namespace entry_documents {
using documents::work::entry::Entries;
Hydrated<Entries> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
WriteResult reconcile(const Entries& entries, const Slot& slot);
WriteResult reconcile_records(const Entries& entries, std::span<const id::EntryId> ids,
                              const Slot& slot);
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::EntryId> ids,
                               Entries& entries);
}  // namespace entry_documents

}  // namespace orvella::documents::surgeon::maps
