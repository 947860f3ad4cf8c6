/*
 * Works out which occurrences, journal tasks and entries go when an action is ended or deleted, or
 * which refusal applies, and carries a finished plan out on the document. Planning starts from the
 * action's occurrences, follows the links to their tasks and entries, and looks for completed work
 * and for references from entries that would stay. Planning only reads; close_out_action and
 * apply_action_delete_plan write, and they do not check again whether the removal is allowed. A
 * plan should therefore be applied to the document it was made from, before other edits.
 */
#include "app/core/domain/work/action/plans.hpp"

#include <algorithm>

#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::domain::work::action {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::work::entry::NextActionDocument;
using documents::work::occurrence::OccurrenceState;

template <class Id>
bool listed(std::span<const Id> ids, const Id& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// What the links list for each occurrence, in the occurrences' order.
template <class Links>
auto linked_to(std::span<const OccurrenceId> occurrences, Links links_of) {
    using Id = typename decltype(links_of(occurrences.front()))::value_type;
    // The call that names the id type is unevaluated, so front() is never run on an empty span;
    // the loop then adds nothing.
    std::vector<std::remove_cv_t<Id>> ids;
    for (const OccurrenceId& occurrence_id : occurrences) {
        const auto linked = links_of(occurrence_id);
        // Ids are appended without a duplicate check: a journal task or an entry holds a single
        // occurrence id, so distinct occurrences do not share one.
        ids.insert(ids.end(), linked.begin(), linked.end());
    }
    return ids;
}

// Null both for a missing action and for a target that is not a contact. The pointer reaches into
// the document's action record, so it must not outlive a change to that action.
const IndividualId::Contact* contact_target(const WorkspaceDocument& document,
                                            const ActionId& action_id) {
    const auto found = document.actions.find(action_id);
    return found == document.actions.end()
               ? nullptr
               : orvella::get_if<IndividualId::Contact>(&found->second.target.value);
}

// An entry outside `own` whose next action is the created action or an upcoming occurrence
// among `occurrences`.
bool action_referenced_elsewhere(const WorkLinks& links, const ActionId& action_id,
                                 std::span<const OccurrenceId> occurrences,
                                 std::span<const EntryId> own) {
    const auto outside = [&own](const EntryId& entry_id) { return !listed(own, entry_id); };
    const auto naming = links.entries_naming_action(action_id);
    return std::any_of(naming.begin(), naming.end(), outside) ||
           occurrence_referenced_elsewhere(links, occurrences, own);
}

bool any_task_completed(const WorkspaceDocument& document, std::span<const TaskId> tasks) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& task_id) {
        const auto found = document.tasks.find(task_id);
        return found != document.tasks.end() && found->second.completed_at.has_value();
    });
}

ActionDeletePlan removal_of(const WorkLinks& links, std::vector<OccurrenceId> occurrences) {
    ActionDeletePlan plan;
    // Tasks and entries are gathered while `occurrences` still holds its ids; moving it into the
    // plan first would leave both lookups without their input.
    plan.tasks = task_ids_for_occurrences(links, occurrences);
    plan.entries = entry_ids_for_occurrences(links, occurrences);
    plan.occurrences = std::move(occurrences);
    return plan;
}

void remove_work(WorkspaceDocument& document, const ActionDeletePlan& plan) {
    // Tasks and entries point to occurrences by id, so they go first; at no step does a planned
    // record still in the document name an occurrence this call has removed.
    for (const TaskId& task_id : plan.tasks) {
        document.remove_task(task_id);
    }
    for (const EntryId& entry_id : plan.entries) {
        document.remove_entry(entry_id);
    }
    for (const OccurrenceId& occurrence_id : plan.occurrences) {
        document.remove_occurrence(occurrence_id);
    }
}

// Shared by both kinds of delete. `history_goes_too` skips the two checks on completed work, but
// not the one for entries elsewhere that name the action, which would be left pointing at nothing.
// The first refusal found is the one returned.
Result<ActionDeletePlan, error::Error> delete_plan(const WorkspaceDocument& document,
                                                   const WorkLinks& links,
                                                   const ActionId& action_id,
                                                   bool history_goes_too) {
    if (!document.actions.contains(action_id)) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    ActionDeletePlan plan = removal_of(links, occurrence_ids_for_action(links, action_id));
    if (!history_goes_too) {
        // One completed occurrence is enough to refuse the whole delete, however many open ones
        // there are.
        if (std::any_of(plan.occurrences.begin(), plan.occurrences.end(),
                        [&](const OccurrenceId& id) { return links.is_completed(id); })) {
            return error::refuse(error::Error::ActionHasCompletedHistory{action_id});
        }
        if (any_task_completed(document, plan.tasks)) {
            return error::refuse(error::Error::ActionDownstreamTaskCompleted{action_id});
        }
    }
    if (action_referenced_elsewhere(links, action_id, plan.occurrences, plan.entries)) {
        return error::refuse(error::Error::ActionReferencedAsNextAction{action_id});
    }
    return plan;
}

}  // namespace

ActionRemovalImpact removal_impact(const ActionDeletePlan& plan) {
    return {plan.occurrences.size(), plan.tasks.size(), plan.entries.size()};
}

std::vector<OccurrenceId> occurrence_ids_for_action(const WorkLinks& links,
                                                    const ActionId& action_id) {
    const auto ids = links.occurrences_of_action(action_id);
    return {ids.begin(), ids.end()};
}

std::vector<OccurrenceId> occurrence_ids_for_action(const WorkspaceDocument& document,
                                                    const ActionId& action_id) {
    std::vector<OccurrenceId> ids;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.action_id == action_id) {
            ids.push_back(occurrence_id);
        }
    }
    return ids;
}

std::vector<OccurrenceId> open_occurrence_ids_for_action(const WorkspaceDocument& document,
                                                         const WorkLinks& links,
                                                         const ActionId& action_id) {
    std::vector<OccurrenceId> ids;
    for (const OccurrenceId& occurrence_id : links.occurrences_of_action(action_id)) {
        // Open means scheduled and without completed work; the state alone does not tell, so the
        // links are asked as well. `at` needs each linked occurrence to be present, so the links
        // must be in step with the document.
        if (document.occurrences.at(occurrence_id).state == OccurrenceState::Scheduled &&
            !links.is_completed(occurrence_id)) {
            ids.push_back(occurrence_id);
        }
    }
    return ids;
}

std::vector<OccurrenceId> open_occurrence_ids_for_action(const WorkspaceDocument& document,
                                                         const ActionId& action_id) {
    // The completed set is gathered once before the walk, so each occurrence costs a lookup
    // instead of a search of its own.
    const auto completed = completed_occurrence_ids(document);
    std::vector<OccurrenceId> ids;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.action_id == action_id && occurrence.state == OccurrenceState::Scheduled &&
            !completed.contains(occurrence_id)) {
            ids.push_back(occurrence_id);
        }
    }
    return ids;
}

std::vector<TaskId> task_ids_for_occurrences(const WorkLinks& links,
                                             std::span<const OccurrenceId> occurrences) {
    return linked_to(occurrences, [&links](const OccurrenceId& occurrence) {
        return links.journal_tasks_of(occurrence);
    });
}

std::vector<EntryId> entry_ids_for_occurrences(const WorkLinks& links,
                                               std::span<const OccurrenceId> occurrences) {
    return linked_to(occurrences, [&links](const OccurrenceId& occurrence) {
        return links.entries_of(occurrence);
    });
}

bool occurrence_referenced_elsewhere(const WorkLinks& links, std::span<const OccurrenceId> targets,
                                     std::span<const EntryId> own) {
    // No targets means nothing can be named, hence false. With `own` holding entry 1, a target
    // named by entry 1 is passed over, while entry 3 naming the same target gives true.
    return std::any_of(targets.begin(), targets.end(), [&](const OccurrenceId& target) {
        const auto naming = links.entries_naming_occurrence(target);
        return std::any_of(naming.begin(), naming.end(),
                           [&own](const EntryId& entry_id) { return !listed(own, entry_id); });
    });
}

bool occurrence_referenced_elsewhere(const WorkspaceDocument& document,
                                     std::span<const OccurrenceId> targets,
                                     std::span<const EntryId> own) {
    for (const auto& [entry_id, entry] : document.entries) {
        if (!entry.next_action || listed(own, entry_id)) {
            continue;
        }
        const auto* upcoming =
            orvella::get_if<NextActionDocument::ExistingUpcoming>(&entry.next_action->value);
        if (upcoming != nullptr && listed(targets, upcoming->occurrence_id)) {
            return true;
        }
    }
    return false;
}

std::optional<temporal::date::Date> recurring_ending_after_removal(
    const WorkspaceDocument& document, const WorkLinks& links, const ActionId& action_id,
    std::span<const OccurrenceId> removed) {
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return std::nullopt;
    }
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&action->second.schedule.value);
    if (repeating == nullptr) {
        return std::nullopt;
    }
    std::optional<temporal::date::Date> latest;
    // Each kept occurrence takes part, whatever its state. With occurrences on 1, 8 and 15 March
    // and the last one removed, the result is the 8th, whatever order the links list them in.
    for (const OccurrenceId& occurrence_id : links.occurrences_of_action(action_id)) {
        const auto date = document.occurrences.at(occurrence_id).date;
        if (!listed(removed, occurrence_id) && (!latest || date > *latest)) {
            latest = date;
        }
    }
    // With nothing kept, the starting date bounds the series at its own start instead of leaving
    // it open-ended.
    return latest ? latest : repeating->recurrence.starting;
}

std::optional<temporal::date::Date> recurring_ending_after_removal(
    const WorkspaceDocument& document, const ActionId& action_id,
    std::span<const OccurrenceId> removed) {
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return std::nullopt;
    }
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&action->second.schedule.value);
    if (repeating == nullptr) {
        return std::nullopt;
    }
    std::optional<temporal::date::Date> latest;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.action_id == action_id && !listed(removed, occurrence_id) &&
            (!latest || occurrence.date > *latest)) {
            latest = occurrence.date;
        }
    }
    return latest ? latest : repeating->recurrence.starting;
}

// Checks run from the action itself to its history and then to what the removal would touch, and
// the first failure decides the error. Nothing is changed here; the result is meant for
// close_out_action.
Result<ActionEndPlan, error::Error> action_end_plan(const WorkspaceDocument& document,
                                                    const WorkLinks& links,
                                                    const ActionId& action_id) {
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&action->second.schedule.value);
    if (repeating == nullptr) {
        return error::refuse(error::Error::ActionNotRecurring{action_id});
    }
    // A set ending refuses even when it still lies ahead, so this route only bounds a series that
    // has no ending yet.
    if (repeating->recurrence.ending) {
        return error::refuse(error::Error::ActionAlreadyEnded{action_id});
    }
    const auto all = links.occurrences_of_action(action_id);
    // Requires at least one completed occurrence. Completed ones are not open, so they are not in
    // the removal below, and the ending worked out later is therefore the date of a kept
    // occurrence, not the fallback to the starting date.
    if (std::none_of(all.begin(), all.end(),
                     [&](const OccurrenceId& id) { return links.is_completed(id); })) {
        return error::refuse(error::Error::ActionWithoutCompletedHistory{action_id});
    }
    // Only open occurrences are taken; completed ones and those in a state other than scheduled
    // stay, with their tasks and entries.
    ActionDeletePlan removal =
        removal_of(links, open_occurrence_ids_for_action(document, links, action_id));
    if (any_task_completed(document, removal.tasks)) {
        return error::refuse(error::Error::ActionDownstreamTaskCompleted{action_id});
    }
    // The narrower check is enough here: the action record stays, so an entry that names the
    // action itself keeps a valid reference.
    if (occurrence_referenced_elsewhere(links, removal.occurrences, removal.entries)) {
        return error::refuse(error::Error::ActionEndOccurrenceReferenced{action_id});
    }
    // Applies to contact targets only. The open occurrences are left out of the search as if
    // already gone, so the contact must have another open next step. Here the lack of one refuses
    // the plan, where delete_requires_next_action merely reports it.
    if (const auto* contact = orvella::get_if<IndividualId::Contact>(&action->second.target.value);
        contact != nullptr && !has_open_next_step_excluding_occurrences(
                                  document, links, action->second.target, removal.occurrences)) {
        return error::refuse(error::Error::ActionIsOnlyNextAction{action_id});
    }
    auto ending = recurring_ending_after_removal(document, links, action_id, removal.occurrences);
    return ActionEndPlan{std::move(removal), ending};
}

Result<ActionEndPlan, error::Error> action_end_plan(const WorkspaceDocument& document,
                                                    const ActionId& action_id) {
    // The temporary links last until the call returns, which is long enough because the plan owns
    // its id lists and its date.
    return action_end_plan(document, WorkLinks::of(document), action_id);
}

Result<void, error::Error> close_out_action(WorkspaceDocument& document, const ActionId& action_id,
                                            const ActionEndPlan& plan) {
    // The recurrence is bounded before anything is removed, so a refusal here leaves the tasks,
    // entries and occurrences in place. Without an ending the action is not looked up, and only
    // the removal happens.
    if (plan.ending) {
        const auto action = document.actions.find(action_id);
        if (action == document.actions.end()) {
            return error::refuse(error::Error::ActionNotFound{action_id});
        }
        if (const auto* repeating =
                orvella::get_if<Schedule::Repeating>(&action->second.schedule.value)) {
            Recurrence bounded = repeating->recurrence;
            bounded.ending = plan.ending;
            if (!document.update_action(
                    action_id, {.schedule = Schedule{Schedule::Repeating{std::move(bounded)}}})) {
                return error::refuse(error::Error::ActionNotFound{action_id});
            }
        }
    }
    remove_work(document, plan.removal);
    return {};
}

Result<ActionDeletePlan, error::Error> action_delete_plan(const WorkspaceDocument& document,
                                                          const WorkLinks& links,
                                                          const ActionId& action_id) {
    return delete_plan(document, links, action_id, false);
}

Result<ActionDeletePlan, error::Error> action_delete_plan(const WorkspaceDocument& document,
                                                          const ActionId& action_id) {
    return delete_plan(document, WorkLinks::of(document), action_id, false);
}

Result<ActionDeletePlan, error::Error> action_delete_with_completed_history_plan(
    const WorkspaceDocument& document, const WorkLinks& links, const ActionId& action_id) {
    return delete_plan(document, links, action_id, true);
}

Result<ActionDeletePlan, error::Error> action_delete_with_completed_history_plan(
    const WorkspaceDocument& document, const ActionId& action_id) {
    return delete_plan(document, WorkLinks::of(document), action_id, true);
}

void apply_action_delete_plan(WorkspaceDocument& document, const ActionId& action_id,
                              const ActionDeletePlan& plan) {
    // The work goes before the action, so no planned occurrence is left naming an action that is
    // already gone.
    remove_work(document, plan);
    document.remove_action(action_id);
}

bool delete_requires_next_action(const WorkspaceDocument& document, const WorkLinks& links,
                                 const ActionId& action_id, const ActionDeletePlan& plan) {
    const auto* contact = contact_target(document, action_id);
    if (contact == nullptr) {
        return false;
    }
    // A contact that is missing or not active gives false. The search leaves out the plan's
    // occurrences, as though the delete had happened, so true means an active contact would be
    // left without an open next step.
    const auto found = document.contacts.find(contact->id);
    return found != document.contacts.end() &&
           found->second.lifecycle == ContactLifecycle::Active &&
           !has_open_next_step_excluding_occurrences(document, links, IndividualId{*contact},
                                                     plan.occurrences);
}

bool delete_requires_next_action(const WorkspaceDocument& document, const ActionId& action_id,
                                 const ActionDeletePlan& plan) {
    return delete_requires_next_action(document, WorkLinks::of(document), action_id, plan);
}

}  // namespace orvella::domain::work::action
