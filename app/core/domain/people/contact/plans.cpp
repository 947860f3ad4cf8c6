/*
 * Works out and applies what happens to a contact's records when it is deactivated, activated
 * again or deleted. Closing out and deleting both follow work::WorkLinks, an index gathered once,
 * to find the contact's actions, occurrences, tasks and entries. Closing out changes the document
 * as it goes, so ContactWork filters that index against what the document still holds, and a
 * refusal can arrive after some records are gone. Deletion is split instead: contact_delete_plan
 * only reads and makes the refusals, then apply_contact_delete_plan removes what the plan lists.
 * Activation closes out leftover work before it creates the new next step.
 */
#include "app/core/domain/people/contact/plans.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::domain::people::contact {

namespace {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::contact::ContactLifecycle;
using documents::people::individual::IndividualId;
using documents::work::entry::NextActionDocument;
using documents::work::occurrence::OccurrenceState;
using documents::work::task::TaskReference;

// Ascending, each id once.
template <class Id>
std::vector<Id> sorted(std::vector<Id> ids) {
    // std::unique drops only neighbouring duplicates, so the sort has to come first: c, a, c
    // becomes a, c, c and then a, c.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Adds without wrapping: the counter stops at the largest value.
void add(std::uint64_t& counter, std::uint64_t amount) {
    // The room left is compared before adding, because the sum itself could wrap. With the counter
    // at max - 1 and an amount of 5, 5 is greater than 1, so the counter becomes max.
    counter = amount > std::numeric_limits<std::uint64_t>::max() - counter
                  ? std::numeric_limits<std::uint64_t>::max()
                  : counter + amount;
}

// False as well when the target is some other kind of individual, since get_if then gives null.
bool targets(const IndividualId& target, const ContactId& contact_id) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&target.value);
    return contact != nullptr && contact->id == contact_id;
}

// The ids of a list of links gathered before the close-outs that the document still holds.
// Close-outs only remove records, skip occurrences and bound recurrences, none of which moves a
// record in the links, so what is still held is listed where it was.
template <class Id, class Records>
std::vector<Id> still_held(std::span<const Id> ids, const Records& records) {
    // For links a, b, c where b has been removed, the result is a, c. The result is a new vector,
    // so a caller can remove records while walking it.
    std::vector<Id> held;
    held.reserve(ids.size());
    for (const Id& id : ids) {
        if (records.contains(id)) {
            held.push_back(id);
        }
    }
    return held;
}

// A linear search, so the ids need no particular order.
template <class Id>
bool among(std::span<const Id> ids, const Id& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The contact's work as links gathered before the close-outs tell it, reading the document only
// for what the close-outs change.
class ContactWork {
  public:
    // Keeps pointers to the document and the links, so both must outlive this object. Since the
    // document isn't copied, each query sees the removals made up to that call.
    ContactWork(const WorkspaceDocument& document, const work::WorkLinks& links,
                const ContactId& contact_id)
        : document_(&document), links_(&links), individual_(IndividualId::contact(contact_id)) {}

    // Answered from the links alone, so it tells what was completed when they were gathered,
    // whatever the close-out has changed since.
    bool is_completed(const OccurrenceId& occurrence_id) const {
        return links_->is_completed(occurrence_id);
    }
    std::vector<OccurrenceId> occurrences() const {
        return still_held(links_->occurrences_of_target(individual_), document_->occurrences);
    }
    // Sorted by id.
    std::vector<ActionId> actions() const {
        // Sorting gives the close-out a fixed order of actions, and so a fixed choice of which
        // refusal is met first when several would apply.
        return sorted(still_held(links_->actions_of_target(individual_), document_->actions));
    }
    std::vector<OccurrenceId> occurrences_of(const ActionId& action_id) const {
        return still_held(links_->occurrences_of_action(action_id), document_->occurrences);
    }
    // Takes occurrence ids from the caller, so the same lookup serves a whole action, only the
    // part of it being removed, or the contact's full list.
    std::vector<TaskId> tasks_of(std::span<const OccurrenceId> occurrences) const {
        return held_of_each(occurrences, &work::WorkLinks::journal_tasks_of, document_->tasks);
    }
    std::vector<EntryId> entries_of(std::span<const OccurrenceId> occurrences) const {
        return held_of_each(occurrences, &work::WorkLinks::entries_of, document_->entries);
    }
    // Open schedule tasks for the contact and open journal tasks of its occurrences.
    std::vector<TaskId> open_tasks() const {
        // Two sources are joined: tasks that schedule something with the contact, and journal
        // tasks filed under its occurrences.
        auto tasks = still_held(links_->schedule_tasks_of(individual_), document_->tasks);
        const auto journal = tasks_of(occurrences());
        tasks.insert(tasks.end(), journal.begin(), journal.end());
        // Completed tasks are dropped from the list and so stay in the document. The lookup with
        // at() finds each id because both sources were already filtered to tasks still held.
        std::erase_if(tasks, [&](const TaskId& task_id) {
            return document_->tasks.at(task_id).completed_at.has_value();
        });
        return tasks;
    }
    // A completed occurrence's entry names the action or occurrence as its next step.
    bool chosen_by_completed_entry(const ActionId& action_id) const {
        // Together with the overload for occurrences, this decides what counts as history: work
        // that a completed entry points to must not be deleted.
        return any_completed(links_->entries_naming_action(action_id));
    }
    bool chosen_by_completed_entry(const OccurrenceId& occurrence_id) const {
        return any_completed(links_->entries_naming_occurrence(occurrence_id));
    }
    // An entry still held outside `own` names the action or one of the occurrences.
    bool named_elsewhere(const std::optional<ActionId>& action_id,
                         std::span<const OccurrenceId> occurrences,
                         std::span<const EntryId> own) const {
        // Entries in `own` are about to go with the work, so their references don't count. Entries
        // already removed don't count either, which is why the document is asked as well as the
        // links.
        const auto outside = [&](std::span<const EntryId> naming) {
            return std::any_of(naming.begin(), naming.end(), [&](const EntryId& entry_id) {
                return document_->entries.contains(entry_id) && !among(own, entry_id);
            });
        };
        // Without an action id only the occurrences are checked, which suits an action that stays
        // in the document.
        return (action_id && outside(links_->entries_naming_action(*action_id))) ||
               std::any_of(occurrences.begin(), occurrences.end(), [&](const OccurrenceId& id) {
                   return outside(links_->entries_naming_occurrence(id));
               });
    }

  private:
    // What the links list under each occurrence that the document still holds.
    template <class Id, class Records>
    std::vector<Id> held_of_each(
        std::span<const OccurrenceId> occurrences,
        std::span<const Id> (work::WorkLinks::*listed_under)(const OccurrenceId&) const,
        const Records& records) const {
        // Ids are appended occurrence by occurrence, in the order given, and are not sorted. The
        // member pointer selects which list of the links is read, so tasks and entries share this
        // loop.
        std::vector<Id> ids;
        for (const OccurrenceId& occurrence_id : occurrences) {
            const auto held = still_held((links_->*listed_under)(occurrence_id), records);
            ids.insert(ids.end(), held.begin(), held.end());
        }
        return ids;
    }

    bool any_completed(std::span<const EntryId> entries) const {
        // An entry that has been removed is passed over. Otherwise it counts as completed when the
        // occurrence it belongs to is completed.
        return std::any_of(entries.begin(), entries.end(), [&](const EntryId& entry_id) {
            const auto entry = document_->entries.find(entry_id);
            return entry != document_->entries.end() &&
                   links_->is_completed(entry->second.occurrence_id);
        });
    }

    // Neither pointer is owned. individual_ is the contact in the form under which the links file
    // work by target.
    const WorkspaceDocument* document_;
    const work::WorkLinks* links_;
    IndividualId individual_;
};

// Adds the counts of one action's removal to the running totals for the contact. Actions are not
// counted here, as the same step serves actions that are deleted and actions that are only ended.
void add_removal(ContactDeactivateImpact& impact, const work::action::ActionDeletePlan& plan) {
    const auto counts = work::action::removal_impact(plan);
    add(impact.occurrences, counts.occurrences);
    add(impact.tasks, counts.tasks);
    add(impact.entries, counts.entries);
}

// Deletes an action without history with its work, unless an entry outside it names it.
Result<void, error::Error> delete_action_without_history(WorkspaceDocument& document,
                                                         const ContactWork& work,
                                                         const ActionId& action_id,
                                                         ContactDeactivateImpact& impact) {
    // Only occurrences still held are taken, and the entries and tasks are looked up from them
    // before anything is removed.
    auto occurrences = work.occurrences_of(action_id);
    work::action::ActionDeletePlan plan{.occurrences = {},
                                        .tasks = work.tasks_of(occurrences),
                                        .entries = work.entries_of(occurrences)};
    // Moved in last because the lookups for tasks and entries read this list. Moving it in the
    // initializer would empty it before they ran.
    plan.occurrences = std::move(occurrences);
    // The caller has already ruled out references from completed entries, so a match here is an
    // entry still held on an incomplete occurrence outside this action.
    if (work.named_elsewhere(action_id, plan.occurrences, plan.entries)) {
        return error::refuse(error::Error::ActionReferencedAsNextAction{action_id});
    }
    work::action::apply_action_delete_plan(document, action_id, plan);
    // Counted only after the plan is applied, so a refused action adds nothing.
    add(impact.deleted_actions, 1);
    add_removal(impact, plan);
    return {};
}

// Ends an action with history: its open occurrences go, except those a completed entry chose
// as next step, which are skipped instead. Gives whether anything changed.
Result<bool, error::Error> close_out_action_with_history(WorkspaceDocument& document,
                                                         const work::WorkLinks& links,
                                                         const ContactWork& work,
                                                         const ActionId& action_id,
                                                         ContactDeactivateImpact& impact) {
    // Open occurrences are split in two. With one completed, one open and one open but chosen by a
    // completed entry, the first is left alone, the second goes to removed and the third to kept.
    std::vector<OccurrenceId> removed;
    std::vector<OccurrenceId> kept;
    for (const OccurrenceId& id : work.occurrences_of(action_id)) {
        // Only occurrences that are still scheduled and not completed are open. Those already
        // skipped stay as they are.
        if (document.occurrences.at(id).state != OccurrenceState::Scheduled ||
            work.is_completed(id)) {
            continue;
        }
        (work.chosen_by_completed_entry(id) ? kept : removed).push_back(id);
    }
    // `removed` is copied into the plan rather than moved, because the lookups beside it, the
    // reference check and the final result still read it.
    work::action::ActionEndPlan plan{.removal = {.occurrences = removed,
                                                 .tasks = work.tasks_of(removed),
                                                 .entries = work.entries_of(removed)},
                                     .ending = work::action::recurring_ending_after_removal(
                                         document, links, action_id, removed)};
    // A completed task under an open occurrence would be lost with it, so the whole close-out is
    // refused. This runs before the action is touched.
    for (const TaskId& task_id : plan.removal.tasks) {
        if (document.tasks.at(task_id).completed_at) {
            return error::refuse(error::Error::ActionDownstreamTaskCompleted{action_id});
        }
    }
    // The action id is left out on purpose: the action remains, so entries may go on naming it.
    // Only references to the occurrences being removed would be left dangling.
    if (work.named_elsewhere(std::nullopt, removed, plan.removal.entries)) {
        return error::refuse(error::Error::ActionEndOccurrenceReferenced{action_id});
    }
    const auto& schedule = document.actions.at(action_id).schedule.value;
    const auto* repeating = orvella::get_if<work::Schedule::Repeating>(&schedule);
    // Must be worked out before close_out_action runs, as it compares the ending stored now with
    // the planned one. An action that doesn't repeat, or a plan without an ending, gives false.
    const bool new_ending =
        plan.ending && repeating != nullptr && repeating->recurrence.ending != plan.ending;
    if (auto closed = work::action::close_out_action(document, action_id, plan); !closed) {
        return Unexpected(std::move(closed).error());
    }
    bool skipped = false;
    // The kept occurrences stay in the document, so the completed entries that chose them still
    // point to something, but they no longer count as scheduled.
    for (const OccurrenceId& id : kept) {
        if (!document.update_occurrence(id, {.state = OccurrenceState::Skipped})) {
            return error::refuse(error::Error::OccurrenceNotFound{id});
        }
        skipped = true;
    }
    add_removal(impact, plan.removal);
    // False when nothing was open and the ending is the same, as for an action that had already
    // ended. The caller then leaves it out of ended_actions.
    return !removed.empty() || skipped || new_ending;
}

Result<void, error::Error> ensure_exists(const WorkspaceDocument& document,
                                         const ContactId& contact_id) {
    if (!document.contacts.contains(contact_id)) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    return {};
}

}  // namespace

// The counts fill the result by position, so actions, occurrences, tasks and entries must keep the
// order of its fields.
ContactDeleteImpact delete_impact(const ContactDeletePlan& plan) {
    return {plan.actions.size(), plan.occurrences.size(), plan.tasks.size(), plan.entries.size()};
}

Result<ContactDeactivateImpact, error::Error> close_out_contact_work(WorkspaceDocument& document,
                                                                     const work::WorkLinks& links,
                                                                     const ContactId& contact_id) {
    // Runs in three steps whose order matters: incomplete entries, then actions, then open tasks.
    // A refusal in the second step leaves earlier removals in place, so the caller must not keep a
    // document after an error.
    ContactDeactivateImpact impact;
    const ContactWork work(document, links, contact_id);
    std::vector<EntryId> incomplete;
    for (const OccurrenceId& occurrence_id : work.occurrences()) {
        // The span wraps a single occurrence, so its entries can be sorted into preserved or
        // incomplete as a group.
        const auto entries = work.entries_of(std::span(&occurrence_id, 1));
        if (work.is_completed(occurrence_id)) {
            add(impact.completed_entries_preserved, entries.size());
        } else {
            incomplete.insert(incomplete.end(), entries.begin(), entries.end());
        }
    }
    // These go before the actions are looked at. An incomplete entry of the contact may name
    // another of its actions, and would otherwise make the reference check refuse that action's
    // removal. Later lookups no longer find these entries, so they aren't counted twice.
    for (const EntryId& entry_id : incomplete) {
        document.remove_entry(entry_id);
    }
    add(impact.entries, incomplete.size());

    for (const ActionId& action_id : work.actions()) {
        const auto occurrences = work.occurrences_of(action_id);
        // An action has history when a completed entry names it, or when one of its occurrences is
        // completed or named by a completed entry. One such link is enough to end the action
        // instead of deleting it.
        const bool has_history =
            work.chosen_by_completed_entry(action_id) ||
            std::any_of(occurrences.begin(), occurrences.end(), [&](const OccurrenceId& id) {
                return work.is_completed(id) || work.chosen_by_completed_entry(id);
            });
        if (!has_history) {
            if (auto deleted = delete_action_without_history(document, work, action_id, impact);
                !deleted) {
                return Unexpected(std::move(deleted).error());
            }
            continue;
        }
        auto changed = close_out_action_with_history(document, links, work, action_id, impact);
        if (!changed) {
            return Unexpected(std::move(changed).error());
        }
        if (*changed) {
            add(impact.ended_actions, 1);
        }
    }

    // Gathered after the actions are closed, so tasks already removed with them are neither listed
    // nor counted again. What is left includes schedule tasks and open journal tasks on
    // occurrences that were preserved.
    const auto open_tasks = work.open_tasks();
    for (const TaskId& task_id : open_tasks) {
        document.remove_task(task_id);
    }
    add(impact.tasks, open_tasks.size());
    return impact;
}

Result<ContactDeactivateImpact, error::Error> close_out_contact_work(WorkspaceDocument& document,
                                                                     const ContactId& contact_id) {
    // Gathers the links from the document as it is now. Callers that already hold links for the
    // same state can use the other overload and avoid that work.
    return close_out_contact_work(document, work::WorkLinks::of(document), contact_id);
}

Result<ContactDeactivateImpact, error::Error> deactivate_contact(WorkspaceDocument& document,
                                                                 const ContactId& contact_id) {
    return deactivate_contact(document, work::WorkLinks::of(document), contact_id);
}

Result<ContactDeactivateImpact, error::Error> deactivate_contact(WorkspaceDocument& document,
                                                                 const work::WorkLinks& links,
                                                                 const ContactId& contact_id) {
    const auto contact = document.contacts.find(contact_id);
    if (contact == document.contacts.end()) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    // Checked before any work is touched, so deactivating twice is refused and changes nothing.
    if (contact->second.lifecycle != ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactAlreadyInactive{contact_id});
    }
    auto impact = close_out_contact_work(document, links, contact_id);
    if (!impact) {
        return impact;
    }
    // The lifecycle changes last, so a refused close-out never leaves the contact marked inactive.
    if (!document.update_contact(contact_id, {.lifecycle = ContactLifecycle::Inactive})) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    return impact;
}

Result<ContactActivateImpact, error::Error> activate_contact(WorkspaceDocument& document,
                                                             const work::WorkLinks& links,
                                                             const ContactId& contact_id,
                                                             const ContactNextStep& next_step,
                                                             temporal::date::Date today) {
    const auto contact = document.contacts.find(contact_id);
    if (contact == document.contacts.end()) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    if (contact->second.lifecycle == ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactAlreadyActive{contact_id});
    }
    // Clears work that still targets the inactive contact, so it starts again with just the new
    // next step. The counts from this close-out are dropped and don't appear in the result.
    if (auto closed = close_out_contact_work(document, links, contact_id); !closed) {
        return Unexpected(std::move(closed).error());
    }
    // Must come before create_next_artifact, which begins by requiring an active target.
    if (!document.update_contact(contact_id, {.lifecycle = ContactLifecycle::Active})) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    if (auto created = create_next_artifact(document, contact_id, next_step, today); !created) {
        return Unexpected(std::move(created).error());
    }
    return ContactActivateImpact{.tasks = 1};
}

Result<CreatedNextArtifact, error::Error> create_next_artifact(WorkspaceDocument& document,
                                                               const ContactId& contact_id,
                                                               const ContactNextStep& next_step,
                                                               temporal::date::Date today,
                                                               const work::CurrentLinks* work) {
    const IndividualId individual = IndividualId::contact(contact_id);
    // Both kinds of next step pass this check before anything is inserted.
    if (auto active = work::action::create::ensure_active_target(document, individual); !active) {
        return Unexpected(std::move(active).error());
    }
    // Planning on a date creates only a schedule task due that day. No action exists yet, so the
    // result carries the task's id.
    if (const auto* plan_on = orvella::get_if<ContactNextStep::PlanOn>(&next_step.value)) {
        const TaskId task_id = TaskId::generate();
        document.insert_task(task_id, {.kind = {TaskReference::Schedule{individual}},
                                       .created = today,
                                       .due = plan_on->date,
                                       .completed_at = std::nullopt});
        return CreatedNextArtifact(task_id);
    }
    // Whatever is not PlanOn is read as Schedule, so a further kind of next step would need its
    // own branch above.
    const auto& event = orvella::get<ContactNextStep::Schedule>(next_step.value);
    auto created = work::action::create::create_action(
        document,
        {.name = event.name,
         .schedule = {work::Schedule::OneTime{event.date}},
         .target = individual,
         .kind = documents::work::action_kind::ActionKind::Event,
         .owner = documents::work::action_kind::Owner::Mine},
        today, work);
    if (!created) {
        return Unexpected(std::move(created).error());
    }
    return CreatedNextArtifact(*created);
}

Result<ContactDeletePlan, error::Error> contact_delete_plan(const WorkspaceDocument& document,
                                                            const work::WorkLinks& links,
                                                            const ContactId& contact_id) {
    if (auto exists = ensure_exists(document, contact_id); !exists) {
        return Unexpected(std::move(exists).error());
    }
    const IndividualId individual = IndividualId::contact(contact_id);
    ContactDeletePlan plan;
    // The links are read without filtering by the document, so they must describe its current
    // state.
    const auto actions = links.actions_of_target(individual);
    plan.actions = sorted(std::vector<ActionId>(actions.begin(), actions.end()));
    const auto targeting = links.occurrences_of_target(individual);
    plan.occurrences.assign(targeting.begin(), targeting.end());
    // An occurrence can be reached both through its target and through its action. Both lists are
    // joined, and the sort below drops the repeats.
    for (const ActionId& action_id : plan.actions) {
        const auto of_action = links.occurrences_of_action(action_id);
        plan.occurrences.insert(plan.occurrences.end(), of_action.begin(), of_action.end());
    }
    // The ascending order is also needed by the binary search in `outside`.
    plan.occurrences = sorted(plan.occurrences);
    // One completed occurrence is enough to refuse the whole deletion.
    if (std::any_of(plan.occurrences.begin(), plan.occurrences.end(),
                    [&](const OccurrenceId& id) { return links.is_completed(id); })) {
        return error::refuse(error::Error::ContactHasCompletedHistory{contact_id});
    }
    const auto schedule_tasks = links.schedule_tasks_of(individual);
    plan.tasks.assign(schedule_tasks.begin(), schedule_tasks.end());
    for (const OccurrenceId& occurrence_id : plan.occurrences) {
        const auto journal = links.journal_tasks_of(occurrence_id);
        plan.tasks.insert(plan.tasks.end(), journal.begin(), journal.end());
        const auto entries = links.entries_of(occurrence_id);
        plan.entries.insert(plan.entries.end(), entries.begin(), entries.end());
    }
    plan.tasks = sorted(plan.tasks);
    plan.entries = sorted(plan.entries);
    // An entry outside the contact's work whose next action is some of that work.
    const auto outside = [&](const EntryId& entry_id) {
        const auto entry = document.entries.find(entry_id);
        return entry != document.entries.end() &&
               !std::binary_search(plan.occurrences.begin(), plan.occurrences.end(),
                                   entry->second.occurrence_id);
    };
    const auto any_outside = [&](std::span<const EntryId> entries) {
        return std::any_of(entries.begin(), entries.end(), outside);
    };
    bool referenced =
        std::any_of(
            plan.actions.begin(), plan.actions.end(),
            [&](const ActionId& id) { return any_outside(links.entries_naming_action(id)); }) ||
        std::any_of(plan.occurrences.begin(), plan.occurrences.end(), [&](const OccurrenceId& id) {
            return any_outside(links.entries_naming_occurrence(id));
        });
    // A draft names the contact as its target rather than an existing action or occurrence, so the
    // lookups by id above can't find it and the entries are scanned. The scan stops at the first
    // match and is skipped if a reference is already known.
    for (auto entry = document.entries.begin(); !referenced && entry != document.entries.end();
         ++entry) {
        if (!entry->second.next_action) {
            continue;
        }
        const auto* draft =
            orvella::get_if<NextActionDocument::NewActionDraft>(&entry->second.next_action->value);
        referenced =
            draft != nullptr && targets(draft->draft.target, contact_id) && outside(entry->first);
    }
    if (referenced) {
        return error::refuse(error::Error::ContactNextActionReferenced{contact_id});
    }
    return plan;
}

Result<ContactDeletePlan, error::Error> contact_delete_plan(const WorkspaceDocument& document,
                                                            const ContactId& contact_id) {
    return contact_delete_plan(document, work::WorkLinks::of(document), contact_id);
}

// Makes no checks of its own, so the plan must come from contact_delete_plan for this contact and
// this state of the document. With remove_contact false, the work goes and the contact stays.
void apply_contact_delete_plan(WorkspaceDocument& document, const ContactId& contact_id,
                               const ContactDeletePlan& plan, bool remove_contact) {
    // Records go from the dependent ones upwards: tasks and entries, then the occurrences they
    // belong to, then the actions, and the contact last.
    for (const TaskId& task_id : plan.tasks) {
        document.remove_task(task_id);
    }
    for (const EntryId& entry_id : plan.entries) {
        document.remove_entry(entry_id);
    }
    for (const OccurrenceId& occurrence_id : plan.occurrences) {
        document.remove_occurrence(occurrence_id);
    }
    for (const ActionId& action_id : plan.actions) {
        document.remove_action(action_id);
    }
    if (remove_contact) {
        document.remove_contact(contact_id);
    }
}

}  // namespace orvella::domain::people::contact
