/*
 * Turns the schedule part of an action edit into the schedule to store, reading the workspace but
 * not writing it. `resolve_schedule_edit` chooses by the kind of edit: no change gives an empty
 * optional, a one-time edit a dated schedule, and a repeating edit goes on to
 * `repeating_schedule`, which fills the gaps and parses the rule. Refusals come back as failure
 * values.
 */
#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"

#include "lib/temporal/recurrence/schedule.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::activity_commits {

namespace {

using documents::work::schedule::Schedule;
using Failure = screens::tasks::ActionEditFailure;
using Edit = screens::tasks::ScheduleEdit;
using Resolved = Result<std::optional<Schedule>, Failure>;

// What a repeating edit leaves unsaid comes from the action's stored series, else from the day.
Resolved repeating_schedule(const domain::workspace::WorkspaceReader& reader,
                            const documents::id::ActionId& action_id, temporal::date::Date day,
                            const Edit::Repeating& repeating) {
    // Stays null when the action is missing or not repeating. Neither is an error here, since the
    // edit may supply everything itself.
    const documents::work::schedule::Recurrence* stored = nullptr;
    if (const auto* action = reader.action(action_id)) {
        if (const auto* series = orvella::get_if<Schedule::Repeating>(&action->schedule.value)) {
            stored = &series->recurrence;
        }
    }
    // A series started on 2026-01-05 and edited from its 2026-03-02 occurrence keeps 2026-01-05;
    // the day counts only when there is no series.
    const auto starting = repeating.starting  ? *repeating.starting
                          : stored != nullptr ? stored->starting
                                              : day;
    // The rule has no last resort, so making a one-time action repeat without giving one is
    // refused.
    const auto* repeats = repeating.repeats   ? &*repeating.repeats
                          : stored != nullptr ? &stored->repeats
                                              : nullptr;
    if (repeats == nullptr) {
        return Unexpected(Failure{Failure::MissingRepeats{}});
    }
    // Parsing needs the start date, so that is settled first. A rule taken from the stored series
    // is parsed again as well.
    auto parsed = temporal::recurrence::RecurrenceSchedule::parse(*repeats, starting);
    if (!parsed) {
        return Unexpected(Failure{
            Failure::UnparsableRecurrence{*repeats, temporal::error::to_string(parsed.error())}});
    }
    // The outer optional says whether the edit mentions the ending, the inner one whether there is
    // any.
    const auto ending = repeating.ending    ? *repeating.ending
                        : stored != nullptr ? stored->ending
                                            : std::nullopt;
    return std::optional<Schedule>(
        Schedule{Schedule::Repeating{{starting, parsed->into_string(starting), ending}}});
}

}  // namespace

Resolved resolve_schedule_edit(const domain::workspace::WorkspaceReader& reader,
                               const documents::id::OccurrenceId& occurrence_id,
                               std::optional<temporal::date::Date> date, const Edit& edit) {
    return orvella::visit(
        Overloaded{
            [](const Edit::NoChange&) -> Resolved { return std::optional<Schedule>(); },
            [&](const Edit::OneTime&) -> Resolved {
                // The occurrence must exist even when a date is given.
                const auto* occurrence = reader.occurrence(occurrence_id);
                if (occurrence == nullptr) {
                    return Unexpected(Failure{Failure::MissingOccurrence{}});
                }
                return std::optional<Schedule>(
                    Schedule{Schedule::OneTime{date.value_or(occurrence->date)}});
            },
            [&](const Edit::Repeating& repeating) -> Resolved {
                const auto* occurrence = reader.occurrence(occurrence_id);
                if (occurrence == nullptr) {
                    return Unexpected(Failure{Failure::MissingOccurrence{}});
                }
                return repeating_schedule(reader, occurrence->action_id,
                                          date.value_or(occurrence->date), repeating);
            },
        },
        edit.value);
}

}  // namespace orvella::workspace_activity::activity_commits
