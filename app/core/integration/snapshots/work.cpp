/*
 * Turns one task profile into the snapshots of an occurrence, a task, an action and a journal
 * entry, copying values out of the profile. Much depends on the task's journal details: without
 * them the task snapshot is still made, with its journal parts empty, while the other three come
 * back empty. Completion instants become calendar days in the time zone passed in, and a failed
 * conversion is returned as an error instead of a snapshot. The occurrence snapshot is built in
 * one place and reused by the other three.
 */
#include "app/core/integration/snapshots/work.hpp"

namespace orvella::integration::snapshots {

namespace {

using domain::profile::TaskEntryHydratedNextActionProfile;
using domain::profile::TaskEntryNextActionStateProfile;
using domain::profile::TaskProfile;
using domain::profile::TaskProfileDetails;

WorkTarget target_of(const TaskProfile& task) {
    WorkTarget target{task.individual.display_name, std::nullopt};
    // A task for an individual that is not a contact keeps its display name but leaves contact_id
    // empty.
    if (const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
            &task.individual_id.value)) {
        target.contact_id = contact->id;
    }
    return target;
}

// The pointer leads into task and is null for other kinds of details; it must not outlive the
// profile.
const TaskProfileDetails::Journal* journal_of(const TaskProfile& task) {
    return orvella::get_if<TaskProfileDetails::Journal>(&task.details.value);
}

// A missing instant is a success with an empty date, not an error. The day depends on the zone:
// 23:30 UTC on 1 March is already 2 March at UTC+1.
Result<std::optional<temporal::date::Date>, temporal::error::Error> day_of(
    const std::optional<temporal::time::Instant>& instant,
    const temporal::timezone::Timezone& time_zone) {
    if (!instant) {
        return std::optional<temporal::date::Date>{};
    }
    return time_zone.date_at(*instant).transform(
        [](temporal::date::Date day) { return std::optional(day); });
}

entry::NextWorkSnapshot work_of(const TaskEntryHydratedNextActionProfile& work) {
    return {work.action_id, work.occurrence_id, work.journal_task_id, work.name, work.date};
}

}  // namespace

std::optional<task::OccurrenceSnapshot> task::OccurrenceSnapshot::from_task(
    const TaskProfile& task) {
    const auto* journal = journal_of(task);
    if (journal == nullptr) {
        return std::nullopt;
    }
    const auto& occurrence = journal->occurrence;
    return OccurrenceSnapshot{journal->occurrence_id,
                              journal->action_id,
                              occurrence.name,
                              occurrence.date,
                              documents::work::occurrence::shown_state(
                                  occurrence.state, occurrence.completed_at.has_value()),
                              occurrence.kind,
                              occurrence.owner,
                              target_of(task)};
}

Result<task::TaskSnapshot, temporal::error::Error> task::TaskSnapshot::from_task(
    const TaskProfile& task, const temporal::timezone::Timezone& time_zone) {
    // Taken from the task's own completion time; EntrySnapshot uses the entry's, so the two days
    // can differ.
    auto completed_on = day_of(task.completed_at, time_zone);
    if (!completed_on) {
        return Unexpected(completed_on.error());
    }
    const auto* journal = journal_of(task);
    return TaskSnapshot{task.task_id,
                        target_of(task),
                        OccurrenceSnapshot::from_task(task),
                        journal != nullptr ? journal->entry_id : std::nullopt,
                        task.due,
                        *completed_on};
}

std::optional<action::ActionSnapshot> action::ActionSnapshot::from_task(const TaskProfile& task) {
    const auto* journal = journal_of(task);
    if (journal == nullptr) {
        return std::nullopt;
    }
    const auto& action = journal->action;
    std::optional<RecurrenceSnapshot> recurrence;
    if (action.recurrence) {
        recurrence = RecurrenceSnapshot{action.recurrence->repeats, action.recurrence->starting,
                                        action.recurrence->ending};
    }
    // The dereference relies on the journal check above: OccurrenceSnapshot::from_task returns
    // nothing only when journal_of finds none.
    return ActionSnapshot{
        action.action_id,      action.name,     action.kind,
        action.owner,          target_of(task), *task::OccurrenceSnapshot::from_task(task),
        std::move(recurrence), task.task_id,    task.due};
}

entry::EntryNextActionSnapshot entry::EntryNextActionSnapshot::from(
    const TaskEntryNextActionStateProfile& state) {
    using State = TaskEntryNextActionStateProfile;
    return orvella::visit(
        [](const auto& value) -> EntryNextActionSnapshot {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, State::Missing>) {
                return {Missing{}};
            } else if constexpr (std::is_same_v<T, State::NotRequired>) {
                return {NotRequired{}};
            } else if constexpr (std::is_same_v<T, State::NewActionDraft>) {
                return {NewActionDraft{value.name, value.date}};
            } else if constexpr (std::is_same_v<T, State::NewAction>) {
                return {NewAction{work_of(value.action)}};
            } else if constexpr (std::is_same_v<T, State::Deferred>) {
                return {Deferred{value.date}};
            } else if constexpr (std::is_same_v<T, State::AlreadyDefined>) {
                return {AlreadyDefined{work_of(value.occurrence)}};
            } else {
                // The last branch takes whatever alternative is left, so one added to the state
                // lands here and compiles only if it has a matching next_occurrence. With no next
                // occurrence a Recurrence is still returned, holding an empty optional.
                return {Recurrence{value.next_occurrence
                                       ? std::optional(work_of(*value.next_occurrence))
                                       : std::nullopt}};
            }
        },
        state.value);
}

Result<std::optional<entry::EntrySnapshot>, temporal::error::Error> entry::EntrySnapshot::from_task(
    const TaskProfile& task, const temporal::timezone::Timezone& time_zone) {
    const auto* journal = journal_of(task);
    // A task with no journal or no entry is an ordinary empty result; only a failed date
    // conversion yields an error.
    if (journal == nullptr || !journal->entry) {
        return std::optional<EntrySnapshot>{};
    }
    const auto& record = *journal->entry;
    auto completed_on = day_of(record.completed_at, time_zone);
    if (!completed_on) {
        return Unexpected(completed_on.error());
    }
    std::optional<EntryNextActionSnapshot> next_action;
    // Two levels are in play: completed_on is the Result, already known to have succeeded, and
    // *completed_on is the day, empty while the entry has no completion time. A completed entry
    // therefore carries no next action, whatever its next_action_state holds.
    if (!*completed_on) {
        next_action = EntryNextActionSnapshot::from(record.next_action_state);
    }
    return std::optional(EntrySnapshot{record.entry_id, task.task_id,
                                       *task::OccurrenceSnapshot::from_task(task),
                                       record.observations, record.sentiment, record.comments,
                                       std::move(next_action), *completed_on});
}

}  // namespace orvella::integration::snapshots
