#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"

#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::workspace_activity::activity_commits {

Result<std::optional<documents::work::schedule::Schedule>, screens::tasks::ActionEditFailure>
resolve_schedule_edit(const domain::workspace::WorkspaceReader& reader,
                      const documents::id::OccurrenceId& occurrence_id,
                      std::optional<temporal::date::Date> date,
                      const screens::tasks::ScheduleEdit& edit) {
    using documents::work::schedule::Schedule;
    using Failure = screens::tasks::ActionEditFailure;
    using Edit = screens::tasks::ScheduleEdit;
    if (orvella::holds_alternative<Edit::NoChange>(edit.value)) {
        return std::optional<Schedule>();
    }
    const auto* occurrence = reader.occurrence(occurrence_id);
    if (occurrence == nullptr) {
        return Unexpected(Failure{Failure::MissingOccurrence{}});
    }
    const auto day = date.value_or(occurrence->date);
    if (orvella::holds_alternative<Edit::OneTime>(edit.value)) {
        return std::optional<Schedule>(Schedule{Schedule::OneTime{day}});
    }
    const auto& repeating = orvella::get<Edit::Repeating>(edit.value);
    const documents::work::schedule::Recurrence* stored = nullptr;
    if (const auto* action = reader.action(occurrence->action_id)) {
        if (const auto* series = orvella::get_if<Schedule::Repeating>(&action->schedule.value)) {
            stored = &series->recurrence;
        }
    }
    const auto starting = repeating.starting  ? *repeating.starting
                          : stored != nullptr ? stored->starting
                                              : day;
    const auto* repeats = repeating.repeats   ? &*repeating.repeats
                          : stored != nullptr ? &stored->repeats
                                              : nullptr;
    if (repeats == nullptr) {
        return Unexpected(Failure{Failure::MissingRepeats{}});
    }
    auto parsed = temporal::recurrence::RecurrenceSchedule::parse(*repeats, starting);
    if (!parsed) {
        return Unexpected(Failure{
            Failure::UnparsableRecurrence{*repeats, temporal::error::to_string(parsed.error())}});
    }
    const auto ending = repeating.ending    ? *repeating.ending
                        : stored != nullptr ? stored->ending
                                            : std::nullopt;
    return std::optional<Schedule>(
        Schedule{Schedule::Repeating{{starting, parsed->into_string(starting), ending}}});
}

}  // namespace orvella::workspace_activity::activity_commits
