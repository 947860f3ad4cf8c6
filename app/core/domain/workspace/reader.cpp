/*
 * Answers questions about one workspace document through a const pointer: it finds records, checks
 * ids, previews removals and derives contact lists. A reader made over a cached document takes
 * completion times, journal tasks and contact links from that document's work index, while a
 * reader made over a plain document works them out from the records at each call. The templates at
 * the top hold the shared look-up and error patterns, the record accessors build on them, and the
 * occurrence predicates build on the accessors. Pointers and references handed out lead into the
 * document, so it must outlive both the reader and those results.
 */
#include "app/core/domain/workspace/reader.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/people/contact/deactivate_impact.hpp"
#include "app/core/domain/people/context.hpp"
#include "app/core/domain/work/materialization.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::workspace {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::individual::IndividualId;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::work::task::TaskReference;

// Gives back the id itself, not the record, so success says that the id was present at this moment
// and keeps nothing borrowed. Missing appears in no parameter and cannot be deduced; as it stands
// last, callers spell out all three template arguments.
template <class Map, class Id, class Missing>
Result<Id, error::Error> resolve(const Map& map, const Id& id) {
    if (!map.contains(id)) {
        return error::refuse(Missing{id});
    }
    return id;
}

// Turns a missing key into a null pointer, which callers must test. The pointer refers to the
// value inside the map, so it must not be kept across a change to that map.
template <class Map, class Id>
const typename Map::mapped_type* find(const Map& map, const Id& id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

// Takes the plan by value so that a refusal can be moved out of it and passed on unchanged. The
// dereference below is valid because the failed case has already returned.
template <class Plan>
Result<work::action::ActionRemovalImpact, error::Error> impact_of(Result<Plan, error::Error> plan) {
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return work::action::removal_impact(*plan);
}

}  // namespace

// The view points to a string literal, so it stays valid for the whole program. The switch has no
// default label, which lets a compiler warn when a new enumerator is not handled; a value outside
// the enumerators yields an empty view.
std::string_view default_group_name(ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return "Align";
        case ContactGroup::Partner:
            return "Partner";
        case ContactGroup::Guide:
            return "Guide";
        case ContactGroup::Network:
            return "Network";
    }
    return "";
}

// Returns a reference to the stored string, which may be empty: a caller that shows it must
// substitute the default itself, as other_group_names does. Network leaves the switch, so the last
// return also serves a value outside the enumerators.
const std::string& group_name(const WorkspaceDocument& document, ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return document.align_name;
        case ContactGroup::Partner:
            return document.partner_name;
        case ContactGroup::Guide:
            return document.guide_name;
        case ContactGroup::Network:
            break;
    }
    return document.network_name;
}

// Hands out the text as stored, with surrounding white space; group_context_summary trims it
// before parsing.
const std::string& group_context(const WorkspaceDocument& document, ContactGroup group) {
    switch (group) {
        case ContactGroup::Align:
            return document.align_context;
        case ContactGroup::Partner:
            return document.partner_context;
        case ContactGroup::Guide:
            return document.guide_context;
        case ContactGroup::Network:
            break;
    }
    return document.network_context;
}

// Bytes are compared without regard to case or language, so "Zimmer" comes before "adams", because
// 'Z' is 0x5A and 'a' is 0x61. With equal names the id decides, so two different contacts do not
// tie.
std::strong_ordering compare_contact_names(const std::string& left_last_name,
                                           const std::string& left_first_name,
                                           const ContactId& left_id,
                                           const std::string& right_last_name,
                                           const std::string& right_first_name,
                                           const ContactId& right_id) {
    // std::string::compare promises a sign, not a particular number, so the result is tested
    // against zero instead of being compared with 1 or -1.
    if (const auto order = left_last_name.compare(right_last_name); order != 0) {
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    if (const auto order = left_first_name.compare(right_first_name); order != 0) {
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return left_id <=> right_id;
}

// The document's address is taken once, here, while the work index is requested from the cached
// document again at each use.
WorkspaceReader::WorkspaceReader(const cache::CachedWorkspaceDocument& cached)
    : document_(&cached.document()), cached_(&cached) {}

// Without a cached document each call walks the document and builds a new index, so a caller with
// several look-ups should keep the returned pointer.
std::shared_ptr<const work_index::WorkspaceWorkIndex> WorkspaceReader::work_index() const {
    if (cached_ != nullptr) {
        return cached_->work_index();
    }
    return std::make_shared<const work_index::WorkspaceWorkIndex>(
        work_index::WorkspaceWorkIndex::from_document(*document_));
}

const ContactDocument* WorkspaceReader::contact(const ContactId& id) const {
    return find(document_->contacts, id);
}

const documents::work::action::ActionDocument* WorkspaceReader::action(const ActionId& id) const {
    return find(document_->actions, id);
}

const documents::work::occurrence::OccurrenceDocument* WorkspaceReader::occurrence(
    const OccurrenceId& id) const {
    return find(document_->occurrences, id);
}

const documents::work::task::TaskDocument* WorkspaceReader::task(const TaskId& id) const {
    return find(document_->tasks, id);
}

// The completion instant is looked up through the entry's occurrence and stored beside a pointer
// to the entry. It is a value taken at the time of the call, whereas the pointer still refers to
// the document.
std::optional<StoredEntry> WorkspaceReader::entry(const EntryId& id) const {
    const auto* found = find(document_->entries, id);
    if (found == nullptr) {
        return std::nullopt;
    }
    return StoredEntry::from_document(*found, occurrence_completed_at(found->occurrence_id));
}

// The entry id is looked up in the document even when a cached index exists; the index comes into
// play in the second step, through entry(), for the completion instant.
std::optional<StoredEntry> WorkspaceReader::entry_for_occurrence(const OccurrenceId& id) const {
    const auto entry_id = work::entry_id_for_occurrence(*document_, id);
    return entry_id ? entry(*entry_id) : std::nullopt;
}

std::optional<temporal::time::Instant> WorkspaceReader::occurrence_completed_at(
    const OccurrenceId& id) const {
    // The cached index answers at once; the document alone only by reading every task.
    if (cached_ != nullptr) {
        return cached_->work_index()->completed_at(id);
    }
    return work::occurrence_completed_at(*document_, id);
}

std::optional<TaskId> WorkspaceReader::journal_task_for_occurrence(const OccurrenceId& id) const {
    if (cached_ != nullptr) {
        return cached_->work_index()->journal_task_id_for_occurrence(id);
    }
    return work::journal_task_id_for_occurrence(*document_, id);
}

Result<ContactId, error::Error> WorkspaceReader::resolve_contact(const ContactId& id) const {
    return resolve<decltype(document_->contacts), ContactId, error::Error::ContactNotFound>(
        document_->contacts, id);
}

Result<ActionId, error::Error> WorkspaceReader::resolve_action(const ActionId& id) const {
    return resolve<decltype(document_->actions), ActionId, error::Error::ActionNotFound>(
        document_->actions, id);
}

Result<OccurrenceId, error::Error> WorkspaceReader::resolve_occurrence(
    const OccurrenceId& id) const {
    return resolve<decltype(document_->occurrences), OccurrenceId,
                   error::Error::OccurrenceNotFound>(document_->occurrences, id);
}

Result<TaskId, error::Error> WorkspaceReader::resolve_task(const TaskId& id) const {
    return resolve<decltype(document_->tasks), TaskId, error::Error::TaskNotFound>(document_->tasks,
                                                                                   id);
}

Result<EntryId, error::Error> WorkspaceReader::resolve_entry(const EntryId& id) const {
    return resolve<decltype(document_->entries), EntryId, error::Error::EntryNotFound>(
        document_->entries, id);
}

// A target that is not a contact becomes the user without any look-up. For a contact, transform
// runs on success alone, so a ContactNotFound refusal passes through with its id.
Result<IndividualId, error::Error> WorkspaceReader::resolve_individual(
    const commands::individual::IndividualTarget& target) const {
    const auto* contact =
        orvella::get_if<commands::individual::IndividualTarget::Contact>(&target.value);
    if (!contact) {
        return IndividualId::user();
    }
    return resolve_contact(contact->id).transform([](const ContactId& id) {
        return IndividualId::contact(id);
    });
}

// The end plan carries its removal part in a field, so impact_of, which hands the whole plan to
// removal_impact, does not fit here.
Result<work::action::ActionRemovalImpact, error::Error> WorkspaceReader::action_end_impact(
    const ActionId& id) const {
    auto plan = work::action::action_end_plan(*document_, id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return work::action::removal_impact(plan->removal);
}

Result<work::action::ActionRemovalImpact, error::Error> WorkspaceReader::action_delete_impact(
    const ActionId& id) const {
    return impact_of(work::action::action_delete_plan(*document_, id));
}

Result<work::action::ActionRemovalImpact, error::Error>
WorkspaceReader::action_delete_with_completed_history_impact(const ActionId& id) const {
    return impact_of(work::action::action_delete_with_completed_history_plan(*document_, id));
}

// The answer depends on the plan that also removes completed history, not on the plain delete
// plan. A refused plan comes back as an error and must not be read as false.
Result<bool, error::Error> WorkspaceReader::action_delete_requires_next_action(
    const ActionId& id) const {
    auto plan = work::action::action_delete_with_completed_history_plan(*document_, id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return work::action::delete_requires_next_action(*document_, id, *plan);
}

// With a cached document the plan uses the links the index already holds. The index obtained
// inside the expression is kept until the whole statement ends, so the links stay valid during the
// call.
Result<people::contact::ContactDeleteImpact, error::Error> WorkspaceReader::contact_delete_impact(
    const ContactId& id) const {
    auto plan = cached_ != nullptr ? people::contact::contact_delete_plan(
                                         *document_, cached_->work_index()->links, id)
                                   : people::contact::contact_delete_plan(*document_, id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return people::contact::delete_impact(*plan);
}

// Both branches need the links: the cached index supplies them, otherwise they are built from the
// document for this one call.
Result<people::contact::ContactDeactivateImpact, error::Error>
WorkspaceReader::contact_deactivate_impact(const ContactId& id) const {
    return cached_ != nullptr ? people::contact::contact_deactivate_impact(
                                    *document_, cached_->work_index()->links, id)
                              : people::contact::contact_deactivate_impact(
                                    *document_, work::WorkLinks::of(*document_), id);
}

// Existence is tested before the lifecycle, so an unknown id gives ContactNotFound and a known
// active contact gives ContactAlreadyActive. The impact is a fixed count of one task, not one
// counted from the document.
Result<people::contact::ContactActivateImpact, error::Error>
WorkspaceReader::contact_activate_impact(const ContactId& id) const {
    const auto* found = contact(id);
    if (found == nullptr) {
        return error::refuse(error::Error::ContactNotFound{id});
    }
    if (found->lifecycle == ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactAlreadyActive{id});
    }
    return people::contact::ContactActivateImpact{.tasks = 1};
}

// The tests on single records come first and the completion test last, since without a cached
// document that last one may read the tasks.
bool WorkspaceReader::occurrence_is_active(const OccurrenceId& id) const {
    const auto* found = occurrence(id);
    if (found == nullptr || found->state != OccurrenceState::Scheduled) {
        return false;
    }
    // A user target gives null here and skips the contact checks, so the user needs no record and
    // no lifecycle.
    if (const auto* target = orvella::get_if<IndividualId::Contact>(&found->target.value)) {
        const auto* person = contact(target->id);
        if (person == nullptr || person->lifecycle != ContactLifecycle::Active) {
            return false;
        }
    }
    return !occurrence_completed_at(id).has_value();
}

// The activity test must stay first: it proves that the occurrence exists, and the dereference
// that follows relies on this.
bool WorkspaceReader::occurrence_can_skip(const OccurrenceId& id,
                                          temporal::date::Date today) const {
    if (!occurrence_is_active(id)) {
        return false;
    }
    const auto* owner = action(occurrence(id)->action_id);
    if (owner == nullptr) {
        return false;
    }
    // Any other kind of schedule gives null, and the answer is then false without looking at
    // today.
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&owner->schedule.value);
    return repeating != nullptr && !work::recurrence_is_ended(repeating->recurrence, today);
}

std::vector<std::pair<ContactGroup, std::vector<ContactId>>> WorkspaceReader::grouped_contacts()
    const {
    // Sorted with the records at hand, rather than looking both up for every comparison.
    using Listed = std::pair<const ContactId*, const ContactDocument*>;
    // The enumerator's numeric value is the slot, so each value must be below four. Filling and
    // reading use the same cast, so the slots need not follow display order; the loop over
    // kGroupOrder sets that.
    std::array<std::vector<Listed>, kGroupOrder.size()> listed;
    for (const auto& [contact_id, person] : document_->contacts) {
        listed[static_cast<std::size_t>(person.group)].emplace_back(&contact_id, &person);
    }
    std::vector<std::pair<ContactGroup, std::vector<ContactId>>> groups;
    // A group without contacts still gets its pair, with an empty list, so the result has four
    // pairs even for an empty document.
    for (const ContactGroup group : kGroupOrder) {
        auto& members = listed[static_cast<std::size_t>(group)];
        // The pairs hold the id first, but compare_contacts takes the record first, hence second
        // before first. The id as last key makes the result independent of the order in which the
        // map was walked.
        std::stable_sort(
            members.begin(), members.end(), [](const Listed& left, const Listed& right) {
                return compare_contacts(*left.second, *left.first, *right.second, *right.first) < 0;
            });
        std::vector<ContactId> ids;
        ids.reserve(members.size());
        for (const Listed& member : members) {
            ids.push_back(*member.first);
        }
        groups.emplace_back(group, std::move(ids));
    }
    return groups;
}

std::vector<std::string> WorkspaceReader::other_group_names(ContactGroup group) const {
    std::vector<std::string> names;
    for (const ContactGroup other : kGroupOrder) {
        if (other == group) {
            continue;
        }
        const std::string& stored = group_name(*document_, other);
        // The default stands in for an exactly empty name; one made of spaces is returned as
        // stored. For Partner, with align_name "Family" and the others empty, the result is
        // "Family", "Guide", "Network".
        names.emplace_back(stored.empty() ? std::string(default_group_name(other)) : stored);
    }
    return names;
}

// Text that Context::from_str does not accept gives an empty string, so a caller cannot tell it
// from an empty summary.
std::string WorkspaceReader::group_context_summary(ContactGroup group) const {
    const auto trimmed = primitives::text::trim_white_space(group_context(*document_, group));
    const auto context = people::context::Context::from_str(trimmed);
    return context ? context->summary() : std::string();
}

std::optional<std::string> WorkspaceReader::user_context() const {
    const auto trimmed = primitives::text::trim_white_space(document_->user_context);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

// A user context of spaces counts as absent, so it gives false even with contacts present. The
// contacts are not checked for lifecycle: a single inactive one is enough.
bool WorkspaceReader::can_complete_onboarding() const {
    return user_context().has_value() && !document_->contacts.empty();
}

// Gathers the two sets the overload below needs, by walking the tasks and by asking for the
// completed occurrences, and leaves the decision to it.
std::vector<ContactId> WorkspaceReader::active_contacts_missing_next_step() const {
    work::IdSet<ContactId> scheduled;
    for (const auto& [task_id, task] : document_->tasks) {
        const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value);
        // The null test guards the read of the individual. Tasks of another kind and schedule
        // tasks of the user both end as null and are skipped.
        const auto* contact =
            schedule == nullptr
                ? nullptr
                : orvella::get_if<IndividualId::Contact>(&schedule->individual.value);
        if (contact != nullptr && !task.completed_at) {
            scheduled.insert(contact->id);
        }
    }
    return active_contacts_missing_next_step(work::completed_occurrence_ids(*document_), scheduled);
}

// Both sets must describe this same document. For example, an active contact with one scheduled
// occurrence is left out of the result, but once that occurrence is in `completed`, and with no
// open schedule task, the contact is listed.
std::vector<ContactId> WorkspaceReader::active_contacts_missing_next_step(
    const work::IdSet<OccurrenceId>& completed,
    const work::IdSet<ContactId>& scheduled_contacts) const {
    // One walk over the occurrences, rather than one per contact.
    work::IdSet<ContactId> with_open_occurrence;
    with_open_occurrence.reserve(document_->contacts.size());
    for (const auto& [occurrence_id, occurrence] : document_->occurrences) {
        const auto* contact = orvella::get_if<IndividualId::Contact>(&occurrence.target.value);
        // The state alone does not settle whether work is open: an occurrence can still be marked
        // Scheduled while its id is in `completed`, so both are tested.
        if (contact != nullptr && occurrence.state == OccurrenceState::Scheduled &&
            !completed.contains(occurrence_id)) {
            with_open_occurrence.insert(contact->id);
        }
    }
    std::vector<ContactId> missing;
    for (const auto& [contact_id, person] : document_->contacts) {
        if (person.lifecycle == ContactLifecycle::Active &&
            !scheduled_contacts.contains(contact_id) &&
            !with_open_occurrence.contains(contact_id)) {
            missing.push_back(contact_id);
        }
    }
    // The sort keeps the map's walking order from showing in the result.
    std::sort(missing.begin(), missing.end());
    return missing;
}

}  // namespace orvella::domain::workspace
