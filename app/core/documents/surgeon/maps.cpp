/*
 * Binds five kinds of stored record (contacts, actions, occurrences, tasks and entries) to the
 * shared collection functions. In each namespace a layout pairs the function that reads one record
 * with the one that writes it, and thin wrappers pass that layout on with the matching types.
 * Loading a whole collection hands back a new map, while rereading chosen ids changes a map the
 * caller already holds. Nothing is kept between calls: the stored state lives in the document and
 * the records in the caller's map.
 */
#include "app/core/documents/surgeon/maps.hpp"

#include "app/core/documents/surgeon/actions.hpp"
#include "app/core/documents/surgeon/collection.hpp"
#include "app/core/documents/surgeon/contacts.hpp"
#include "app/core/documents/surgeon/entries.hpp"
#include "app/core/documents/surgeon/tasks.hpp"

namespace orvella::documents::surgeon::maps {

namespace contact_documents {
namespace {
// The reader comes first and the writer second. The unnamed namespace sits inside
// contact_documents, so each collection can name its own layout kLayout without a clash.
constexpr RecordLayout<documents::people::contact::ContactDocument> kLayout{
    contacts::hydrate_contact, contacts::reconcile_contact};
}  // namespace
Hydrated<Contacts> hydrate(const crdt::Document& document, crdt::ObjectId map,
                           std::string_view key) {
    // The id type is spelled out because none of the arguments carries it. The last text becomes
    // the expected part of the error for a key that is no UUID.
    return hydrate_collection<id::ContactId>(document, map, key, kLayout, "a valid contact UUID");
}
WriteResult reconcile(const Contacts& contacts, const Slot& slot) {
    // A full write also drops stored records that memory lacks: with A and B stored and only A in
    // memory, B is gone afterwards. Pass the complete collection, not a selection.
    return reconcile_collection(contacts, slot, kLayout);
}
WriteResult reconcile_records(const Contacts& contacts, std::span<const id::ContactId> ids,
                              const Slot& slot) {
    // Here only the named ids count: with A and B stored and A in memory, naming A leaves B alone,
    // while naming B removes it. The surgeon:: prefix picks the shared function over this wrapper
    // of the same name.
    return surgeon::reconcile_records(contacts, ids, slot, kLayout);
}
// Works on the caller's map in place, so success carries no value and the result matters only for
// its error.
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::ContactId> ids,
                               Contacts& contacts) {
    return surgeon::hydrate_records(document, map, key, ids, contacts, kLayout);
}
}  // namespace contact_documents

namespace action_documents {
namespace {
constexpr RecordLayout<documents::work::action::ActionDocument> kLayout{actions::hydrate_action,
                                                                        actions::reconcile_action};
}  // namespace
Hydrated<Actions> hydrate(const crdt::Document& document, crdt::ObjectId map,
                          std::string_view key) {
    // A stored key such as "team" fails the whole read with this text, even when the record under
    // it is well formed.
    return hydrate_collection<id::ActionId>(document, map, key, kLayout, "a valid action UUID");
}
WriteResult reconcile(const Actions& actions, const Slot& slot) {
    return reconcile_collection(actions, slot, kLayout);
}
WriteResult reconcile_records(const Actions& actions, std::span<const id::ActionId> ids,
                              const Slot& slot) {
    return surgeon::reconcile_records(actions, ids, slot, kLayout);
}
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::ActionId> ids,
                               Actions& actions) {
    return surgeon::hydrate_records(document, map, key, ids, actions, kLayout);
}
}  // namespace action_documents

namespace occurrence_documents {
namespace {
// Both functions come from the actions namespace, which serves occurrences as well as actions.
constexpr RecordLayout<documents::work::occurrence::OccurrenceDocument> kLayout{
    actions::hydrate_occurrence, actions::reconcile_occurrence};
}  // namespace
Hydrated<Occurrences> hydrate(const crdt::Document& document, crdt::ObjectId map,
                              std::string_view key) {
    return hydrate_collection<id::OccurrenceId>(document, map, key, kLayout,
                                                "a valid occurrence UUID");
}
WriteResult reconcile(const Occurrences& occurrences, const Slot& slot) {
    return reconcile_collection(occurrences, slot, kLayout);
}
WriteResult reconcile_records(const Occurrences& occurrences, std::span<const id::OccurrenceId> ids,
                              const Slot& slot) {
    // The ids are those the records are keyed by, not the action_id that an occurrence holds as a
    // field.
    return surgeon::reconcile_records(occurrences, ids, slot, kLayout);
}
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::OccurrenceId> ids,
                               Occurrences& occurrences) {
    return surgeon::hydrate_records(document, map, key, ids, occurrences, kLayout);
}
}  // namespace occurrence_documents

namespace task_documents {
namespace {
// hydrate_task fails on one malformed field, and through this layout that failure ends the read of
// the whole task collection.
constexpr RecordLayout<documents::work::task::TaskDocument> kLayout{tasks::hydrate_task,
                                                                    tasks::reconcile_task};
}  // namespace
Hydrated<Tasks> hydrate(const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    return hydrate_collection<id::TaskId>(document, map, key, kLayout, "a valid task UUID");
}
WriteResult reconcile(const Tasks& tasks, const Slot& slot) {
    return reconcile_collection(tasks, slot, kLayout);
}
WriteResult reconcile_records(const Tasks& tasks, std::span<const id::TaskId> ids,
                              const Slot& slot) {
    return surgeon::reconcile_records(tasks, ids, slot, kLayout);
}
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::TaskId> ids,
                               Tasks& tasks) {
    return surgeon::hydrate_records(document, map, key, ids, tasks, kLayout);
}
}  // namespace task_documents

namespace entry_documents {
namespace {
constexpr RecordLayout<documents::work::entry::EntryDocument> kLayout{entries::hydrate_entry,
                                                                      entries::reconcile_entry};
}  // namespace
Hydrated<Entries> hydrate(const crdt::Document& document, crdt::ObjectId map,
                          std::string_view key) {
    // Another standard spelling of a UUID, such as one in capitals, is accepted as a key; a later
    // full write stores the record under the lower-case hyphenated text instead.
    return hydrate_collection<id::EntryId>(document, map, key, kLayout, "a valid entry UUID");
}
WriteResult reconcile(const Entries& entries, const Slot& slot) {
    return reconcile_collection(entries, slot, kLayout);
}
WriteResult reconcile_records(const Entries& entries, std::span<const id::EntryId> ids,
                              const Slot& slot) {
    return surgeon::reconcile_records(entries, ids, slot, kLayout);
}
Hydrated<void> hydrate_records(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key, std::span<const id::EntryId> ids,
                               Entries& entries) {
    return surgeon::hydrate_records(document, map, key, ids, entries, kLayout);
}
}  // namespace entry_documents

}  // namespace orvella::documents::surgeon::maps
