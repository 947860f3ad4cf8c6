#include "app/core/domain/people/contact/plans.hpp"

#include <algorithm>
#include <limits>
#include <span>
#include <unordered_set>

#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/delete.hpp"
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
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void add(std::uint64_t& counter, std::uint64_t amount) {
    counter = amount > std::numeric_limits<std::uint64_t>::max() - counter
                  ? std::numeric_limits<std::uint64_t>::max()
                  : counter + amount;
}

bool targets(const IndividualId& target, const ContactId& contact_id) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&target.value);
    return contact != nullptr && contact->id == contact_id;
}

std::vector<ActionId> action_ids_for_contact(const WorkspaceDocument& document,
                                             const ContactId& contact_id) {
    std::vector<ActionId> ids;
    for (const auto& [action_id, action] : document.actions) {
        if (targets(action.target, contact_id)) {
            ids.push_back(action_id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Open schedule tasks for the contact and open journal tasks of its occurrences.
std::vector<TaskId> open_task_ids_for_contact(const WorkspaceDocument& document,
                                              const ContactId& contact_id) {
    std::vector<TaskId> ids;
    for (const auto& [task_id, task] : document.tasks) {
        if (task.completed_at) {
            continue;
        }
        if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value)) {
            if (targets(schedule->individual, contact_id)) {
                ids.push_back(task_id);
            }
            continue;
        }
        const auto& journal = orvella::get<TaskReference::Journal>(task.kind.value);
        const auto occurrence = document.occurrences.find(journal.occurrence_id);
        if (occurrence != document.occurrences.end() &&
            targets(occurrence->second.target, contact_id)) {
            ids.push_back(task_id);
        }
    }
    return ids;
}

// Upcoming occurrences chosen as next step by entries whose occurrence is completed, and the
// actions such entries created.
struct CompletedReferences {
    std::unordered_set<OccurrenceId> occurrences;
    std::unordered_set<ActionId> actions;
};

CompletedReferences completed_entry_references(const WorkspaceDocument& document,
                                               const work::IdSet<OccurrenceId>& completed) {
    CompletedReferences references;
    for (const auto& [entry_id, entry] : document.entries) {
        if (!entry.next_action || !completed.contains(entry.occurrence_id)) {
            continue;
        }
        if (const auto* upcoming =
                orvella::get_if<NextActionDocument::ExistingUpcoming>(&entry.next_action->value)) {
            references.occurrences.insert(upcoming->occurrence_id);
        } else if (const auto* created =
                       orvella::get_if<NextActionDocument::NewAction>(&entry.next_action->value)) {
            references.actions.insert(created->action_id);
        }
    }
    return references;
}

// Ends an action with history: its open occurrences go, except those a completed entry chose
// as next step, which are skipped instead. Gives whether anything changed.
Result<bool, error::Error> close_out_action_with_history(WorkspaceDocument& document,
                                                         const ActionId& action_id,
                                                         const CompletedReferences& references,
                                                         ContactDeactivateImpact& impact) {
    std::vector<OccurrenceId> removed;
    std::vector<OccurrenceId> kept;
    for (const OccurrenceId& id :
         work::action::open_occurrence_ids_for_action(document, action_id)) {
        (references.occurrences.contains(id) ? kept : removed).push_back(id);
    }
    work::action::ActionEndPlan plan{
        .removal = {.occurrences = removed,
                    .tasks = work::action::task_ids_for_occurrences(document, removed),
                    .entries = work::action::entry_ids_for_occurrences(document, removed)},
        .ending = work::action::recurring_ending_after_removal(document, action_id, removed)};
    for (const TaskId& task_id : plan.removal.tasks) {
        if (document.tasks.at(task_id).completed_at) {
            return error::refuse(error::Error::ActionDownstreamTaskCompleted{action_id});
        }
    }
    if (work::action::occurrence_referenced_elsewhere(document, removed, plan.removal.entries)) {
        return error::refuse(error::Error::ActionEndOccurrenceReferenced{action_id});
    }
    const auto& schedule = document.actions.at(action_id).schedule.value;
    const auto* repeating = orvella::get_if<work::Schedule::Repeating>(&schedule);
    const bool new_ending =
        plan.ending && repeating != nullptr && repeating->recurrence.ending != plan.ending;
    if (auto closed = work::action::close_out_action(document, action_id, plan); !closed) {
        return Unexpected(std::move(closed).error());
    }
    bool skipped = false;
    for (const OccurrenceId& id : kept) {
        const auto occurrence = document.occurrences.find(id);
        if (occurrence == document.occurrences.end()) {
            return error::refuse(error::Error::OccurrenceNotFound{id});
        }
        if (occurrence->second.state == OccurrenceState::Scheduled) {
            if (!document.update_occurrence(id, {.state = OccurrenceState::Skipped})) {
                return error::refuse(error::Error::OccurrenceNotFound{id});
            }
            skipped = true;
        }
    }
    const auto counts = work::action::removal_impact(plan.removal);
    add(impact.occurrences, counts.occurrences);
    add(impact.tasks, counts.tasks);
    add(impact.entries, counts.entries);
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

ContactDeleteImpact delete_impact(const ContactDeletePlan& plan) {
    return {plan.actions.size(), plan.occurrences.size(), plan.tasks.size(), plan.entries.size()};
}

Result<ContactDeactivateImpact, error::Error> close_out_contact_work(WorkspaceDocument& document,
                                                                     const ContactId& contact_id) {
    ContactDeactivateImpact impact;
    const auto completed = work::completed_occurrence_ids(document);
    std::vector<EntryId> incomplete;
    for (const auto& [entry_id, entry] : document.entries) {
        const auto occurrence = document.occurrences.find(entry.occurrence_id);
        if (occurrence == document.occurrences.end() ||
            !targets(occurrence->second.target, contact_id)) {
            continue;
        }
        if (completed.contains(entry.occurrence_id)) {
            add(impact.completed_entries_preserved, 1);
        } else {
            incomplete.push_back(entry_id);
        }
    }
    for (const EntryId& entry_id : incomplete) {
        document.remove_entry(entry_id);
    }
    add(impact.entries, incomplete.size());

    const CompletedReferences references = completed_entry_references(document, completed);
    for (const ActionId& action_id : action_ids_for_contact(document, contact_id)) {
        const auto occurrences = work::action::occurrence_ids_for_action(document, action_id);
        const bool has_history =
            references.actions.contains(action_id) ||
            std::any_of(occurrences.begin(), occurrences.end(), [&](const OccurrenceId& id) {
                return completed.contains(id) || references.occurrences.contains(id);
            });
        if (!has_history) {
            auto removed =
                work::action::deletion::delete_action_for_contact_deactivation(document, action_id);
            if (!removed) {
                return Unexpected(std::move(removed).error());
            }
            add(impact.deleted_actions, 1);
            add(impact.occurrences, removed->occurrences);
            add(impact.tasks, removed->tasks);
            add(impact.entries, removed->entries);
            continue;
        }
        auto changed = close_out_action_with_history(document, action_id, references, impact);
        if (!changed) {
            return Unexpected(std::move(changed).error());
        }
        if (*changed) {
            add(impact.ended_actions, 1);
        }
    }

    const auto open_tasks = open_task_ids_for_contact(document, contact_id);
    for (const TaskId& task_id : open_tasks) {
        document.remove_task(task_id);
    }
    add(impact.tasks, open_tasks.size());
    return impact;
}

Result<ContactDeactivateImpact, error::Error> deactivate_contact(WorkspaceDocument& document,
                                                                 const ContactId& contact_id) {
    const auto contact = document.contacts.find(contact_id);
    if (contact == document.contacts.end()) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    if (contact->second.lifecycle != ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactAlreadyInactive{contact_id});
    }
    auto impact = close_out_contact_work(document, contact_id);
    if (!impact) {
        return impact;
    }
    if (!document.update_contact(contact_id, {.lifecycle = ContactLifecycle::Inactive})) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    return impact;
}

Result<ContactActivateImpact, error::Error> activate_contact(WorkspaceDocument& document,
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
    if (auto closed = close_out_contact_work(document, contact_id); !closed) {
        return Unexpected(std::move(closed).error());
    }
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
    if (auto active = work::action::create::ensure_active_target(document, individual); !active) {
        return Unexpected(std::move(active).error());
    }
    if (const auto* plan_on = orvella::get_if<ContactNextStep::PlanOn>(&next_step.value)) {
        const TaskId task_id = TaskId::generate();
        document.insert_task(task_id, {.kind = {TaskReference::Schedule{individual}},
                                       .created = today,
                                       .due = plan_on->date,
                                       .completed_at = std::nullopt});
        return CreatedNextArtifact(task_id);
    }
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
    const auto actions = links.actions_of_target(individual);
    plan.actions = sorted(std::vector<ActionId>(actions.begin(), actions.end()));
    const auto targeting = links.occurrences_of_target(individual);
    plan.occurrences.assign(targeting.begin(), targeting.end());
    for (const ActionId& action_id : plan.actions) {
        const auto of_action = links.occurrences_of_action(action_id);
        plan.occurrences.insert(plan.occurrences.end(), of_action.begin(), of_action.end());
    }
    plan.occurrences = sorted(plan.occurrences);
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

void apply_contact_delete_plan(WorkspaceDocument& document, const ContactId& contact_id,
                               const ContactDeletePlan& plan, bool remove_contact) {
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
