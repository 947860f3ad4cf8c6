// The commands that move an open journal task in time: defer the task, reschedule its occurrence,
// each with a date picker whose choices send the edit, or skip the occurrence instead.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_command.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::workspace_activity::screens::tasks {
struct TasksCommandInput;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

// An ISO date, else a date text read against today (a word such as "tomorrow"); none otherwise.
std::optional<temporal::date::Date> read_task_date(const std::string& text,
                                                   temporal::date::Date today);

// None for a completed row, a skipped occurrence, or an id or date that does not read. The picker
// is the edit in progress when `input` edits this task's date, else a fresh one on the due date.
std::optional<TaskDateCommandViewModel> defer_task_date_command(
    const tasks::JournalTaskSummaryViewModel& row,
    const ::orvella::workspace_activity::screens::tasks::TasksCommandInput* input,
    temporal::date::Date today, localization::Locale locale);
// The same for the row's occurrence, on the occurrence's date.
std::optional<TaskDateCommandViewModel> reschedule_occurrence_date_command(
    const tasks::JournalTaskSummaryViewModel& row,
    const ::orvella::workspace_activity::screens::tasks::TasksCommandInput* input,
    temporal::date::Date today, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {

// "Skip Occurrence" while the occurrence can be skipped; none otherwise.
std::optional<components::command::Command> skip_occurrence_command(
    const documents::id::OccurrenceId& occurrence, bool can_skip, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details
