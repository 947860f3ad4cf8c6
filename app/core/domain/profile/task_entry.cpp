/*
 * Turns a stored journal entry into the profile a reader sees: its text, its completion time and
 * what comes next. The entry's own next action, when it has one, is read twice, once as the choice
 * recorded and once as a state with linked ids. Without one, the state is worked out from the
 * action's schedule and the individual's planned occurrences. Everything is read from the document
 * and its work index and nothing is kept between calls. The two must agree, because ids taken from
 * the index are looked up in the document with `at`.
 */
#include "app/core/domain/profile/task_entry.hpp"

#include <algorithm>

#include "app/core/domain/work/materialization.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::domain::profile {

namespace {

using documents::work::entry::NextActionDocument;
using documents::work::occurrence::OccurrenceDocument;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::workspace::WorkspaceDocument;
using State = TaskEntryNextActionStateProfile;
using Hydrated = TaskEntryHydratedNextActionProfile;

// Empty for a schedule that does not repeat, so the result can go straight into an optional field;
// a caller that dereferences it must already know the schedule repeats.
std::optional<Recurrence> recurrence_of(const Schedule& schedule) {
    if (const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule.value)) {
        return repeating->recurrence;
    }
    return std::nullopt;
}

// A draft carries its own name and schedule, while a created action or an upcoming occurrence is
// looked up by id. If the lookup finds nothing, the id is still reported and the other fields keep
// their initial values, so a dangling reference does not fail the whole profile.
TaskEntryNextActionProfile recorded_next_action(const WorkspaceDocument& document,
                                                const NextActionDocument& next) {
    return orvella::visit(
        orvella::Overloaded{
            [](const NextActionDocument::NewActionDraft& draft) {
                return TaskEntryNextActionProfile{TaskEntryNextActionProfile::NewActionDraft{
                    draft.draft.name, anchor_date(draft.draft.schedule)}};
            },
            [&](const NextActionDocument::NewAction& created) {
                TaskEntryNextActionProfile::NewAction profile{created.action_id, {}, {}};
                if (const auto action = document.actions.find(created.action_id);
                    action != document.actions.end()) {
                    profile.name = action->second.name;
                    profile.date = anchor_date(action->second.schedule);
                }
                return TaskEntryNextActionProfile{profile};
            },
            [](const NextActionDocument::Defer& defer) {
                return TaskEntryNextActionProfile{TaskEntryNextActionProfile::Defer{defer.date}};
            },
            [&](const NextActionDocument::ExistingUpcoming& upcoming) {
                TaskEntryNextActionProfile::ExistingUpcoming profile{
                    upcoming.occurrence_id, {}, {}, {}};
                if (const auto occurrence = document.occurrences.find(upcoming.occurrence_id);
                    occurrence != document.occurrences.end()) {
                    profile.name = occurrence->second.name;
                    profile.date = occurrence->second.date;
                    profile.action_id = occurrence->second.action_id;
                }
                return TaskEntryNextActionProfile{profile};
            },
        },
        next.value);
}

// Describes the action itself, so the date is the schedule's anchor even when the occurrence
// linked below falls on another day. A missing action gives a default value that does not carry
// `action_id` either.
Hydrated hydrated_action(const WorkspaceDocument& document,
                         const work_index::WorkspaceWorkIndex& index, const ActionId& action_id) {
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return {};
    }
    Hydrated hydrated{.name = action->second.name,
                      .recurrence = recurrence_of(action->second.schedule),
                      .date = anchor_date(action->second.schedule),
                      .action_id = action_id,
                      .occurrence_id = std::nullopt,
                      .journal_task_id = std::nullopt,
                      .entry_id = std::nullopt};
    const auto occurrences = index.occurrences_for_action(action_id);
    if (!occurrences.empty()) {
        // The least id, not the earliest date: this makes the choice independent of the order in
        // which the index lists the occurrences. The task and entry ids below belong to this same
        // occurrence.
        const OccurrenceId smallest = *std::min_element(occurrences.begin(), occurrences.end());
        hydrated.occurrence_id = smallest;
        hydrated.journal_task_id = index.journal_task_id_for_occurrence(smallest);
        hydrated.entry_id = index.entry_id_for_occurrence(smallest);
    }
    return hydrated;
}

// `entry_id` and `entry` matter only to a deferral, which holds a date but takes its individual
// from the entry's occurrence.
State recorded_state(const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
                     const EntryId& entry_id, const documents::work::entry::EntryDocument& entry,
                     const NextActionDocument& next) {
    return orvella::visit(
        orvella::Overloaded{
            [](const NextActionDocument::NewActionDraft& draft) {
                return State{
                    State::NewActionDraft{draft.draft.name, anchor_date(draft.draft.schedule)}};
            },
            [&](const NextActionDocument::NewAction& created) {
                return State{State::NewAction{hydrated_action(document, index, created.action_id)}};
            },
            [&](const NextActionDocument::Defer& defer) {
                State::Deferred deferred{defer.date, entry_id, std::nullopt};
                if (const auto occurrence = document.occurrences.find(entry.occurrence_id);
                    occurrence != document.occurrences.end()) {
                    const auto tasks =
                        index.schedule_task_ids_for(occurrence->second.target, defer.date);
                    // Linked only when the match is unambiguous. With no schedule task for that
                    // individual on the day, or with two, the id stays empty and the deferral
                    // still shows its date.
                    if (tasks.size() == 1) {
                        deferred.schedule_task_id = tasks.front();
                    }
                }
                return State{deferred};
            },
            [&](const NextActionDocument::ExistingUpcoming& upcoming) {
                return State{State::AlreadyDefined{
                    Hydrated::for_occurrence(document, index, upcoming.occurrence_id)}};
            },
        },
        next.value);
}

// Scheduled occurrences of the action after the date, the least by (date, id).
std::optional<OccurrenceId> next_occurrence_for_action_after(
    const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
    const ActionId& action_id, temporal::date::Date after) {
    // Returning the first match gives the least one only while the index lists an action's
    // occurrences by date and then id. With `after` at 10 May and scheduled occurrences on 3, 10
    // and 24 May plus a completed one on 17 May, the result is the one on 24 May.
    for (const OccurrenceId& id : index.occurrences_for_action(action_id)) {
        const auto& occurrence = document.occurrences.at(id);
        if (occurrence.state == OccurrenceState::Scheduled && occurrence.date > after) {
            return id;
        }
    }
    return std::nullopt;
}

// Later work already planned for the same individual, the least by (date, name, id).
std::optional<OccurrenceId> already_defined_occurrence(const WorkspaceDocument& document,
                                                       const work_index::WorkspaceWorkIndex& index,
                                                       const OccurrenceDocument& occurrence) {
    const auto planned = index.planned_occurrences_by_target.find(occurrence.target);
    if (planned == index.planned_occurrences_by_target.end()) {
        return std::nullopt;
    }
    // Sorted by date first: the first one dated after the entry's occurrence is the least, and
    // it cannot be the entry's own occurrence, which is dated on that day.
    const auto& candidates = planned->second;
    // A binary search for the end of the run dated on or before the entry's occurrence. For
    // candidates on 3, 10, 10 and 17 May and an occurrence on 10 May, the first three satisfy the
    // predicate and `later` points at 17 May.
    const auto later =
        std::partition_point(candidates.begin(), candidates.end(), [&](const OccurrenceId& id) {
            return document.occurrences.at(id).date <= occurrence.date;
        });
    if (later == candidates.end()) {
        return std::nullopt;
    }
    return *later;
}

// The order of the checks is the precedence: a schedule that goes on wins over other planned work,
// which wins over the occurrence being completed. A missing action only skips the first check.
State worked_out_state(const WorkspaceDocument& document,
                       const work_index::WorkspaceWorkIndex& index,
                       const documents::work::entry::EntryDocument& entry) {
    const auto occurrence = document.occurrences.find(entry.occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return State{State::Missing{}};
    }
    const OccurrenceDocument& at = occurrence->second;
    if (const auto action = document.actions.find(at.action_id); action != document.actions.end()) {
        const auto next =
            work::schedule_next_recurring_occurrence_after(action->second.schedule, at.date);
        // The first test asks whether the call gave a value, the second whether that value holds a
        // date; failing either falls through to planned work. The date itself is not used further.
        if (next && *next) {
            std::optional<Hydrated> hydrated;
            // May find nothing although the schedule goes on, when no later occurrence is in the
            // document as scheduled. The state is still a recurrence, with `hydrated` empty.
            if (const auto id =
                    next_occurrence_for_action_after(document, index, at.action_id, at.date)) {
                hydrated = Hydrated::for_occurrence(document, index, *id);
            }
            // The dereference relies on a next date being given only for a repeating schedule.
            return State{State::Recurrence{*recurrence_of(action->second.schedule), hydrated}};
        }
    }
    if (const auto id = already_defined_occurrence(document, index, at)) {
        return State{State::AlreadyDefined{Hydrated::for_occurrence(document, index, *id)}};
    }
    // Reached only when nothing later was found: a completed occurrence then needs no next action,
    // an uncompleted one reports it as missing.
    if (index.completed_at(entry.occurrence_id)) {
        return State{State::NotRequired{}};
    }
    return State{State::Missing{}};
}

}  // namespace

// For a repeating schedule this is the start of the recurrence, whatever has been completed since:
// one starting on 3 May stays at 3 May. Any schedule that is not one-time is read as repeating, so
// a further kind would need its own branch.
temporal::date::Date anchor_date(const Schedule& schedule) {
    if (const auto* one_time = orvella::get_if<Schedule::OneTime>(&schedule.value)) {
        return one_time->date;
    }
    return orvella::get<Schedule::Repeating>(schedule.value).recurrence.starting;
}

// Name and date are the occurrence's own, unlike `hydrated_action`, which takes them from the
// action. A missing action costs only the recurrence; a missing occurrence gives a default value
// without even its id.
Hydrated Hydrated::for_occurrence(const WorkspaceDocument& document,
                                  const work_index::WorkspaceWorkIndex& index,
                                  const OccurrenceId& occurrence_id) {
    const auto occurrence = document.occurrences.find(occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return {};
    }
    const auto& at = occurrence->second;
    const auto action = document.actions.find(at.action_id);
    return {.name = at.name,
            .recurrence = action == document.actions.end() ? std::nullopt
                                                           : recurrence_of(action->second.schedule),
            .date = at.date,
            .action_id = at.action_id,
            .occurrence_id = occurrence_id,
            .journal_task_id = index.journal_task_id_for_occurrence(occurrence_id),
            .entry_id = index.entry_id_for_occurrence(occurrence_id)};
}

TaskEntryProfile TaskEntryProfile::from_document(
    const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
    const EntryId& entry_id, const documents::work::entry::EntryDocument& entry) {
    // Completion is looked up by occurrence, since the index records it there rather than on the
    // entry.
    TaskEntryProfile profile{.completed_at = index.completed_at(entry.occurrence_id),
                             .observations = std::optional<std::string>(entry.observations),
                             .comments = std::optional<std::string>(entry.comments),
                             .next_action = std::nullopt,
                             .next_action_state = {},
                             .entry_id = entry_id,
                             .occurrence_id = entry.occurrence_id,
                             .sentiment = entry.sentiment};
    if (entry.next_action) {
        profile.next_action = recorded_next_action(document, *entry.next_action);
        profile.next_action_state =
            recorded_state(document, index, entry_id, entry, *entry.next_action);
    } else {
        // `next_action` stays empty here, which tells a reader that the state was inferred and not
        // recorded.
        profile.next_action_state = worked_out_state(document, index, entry);
    }
    return profile;
}

}  // namespace orvella::domain::profile
