// The short names the tasks screen's views use for the core's view models, and the readings the
// shell takes of a task summary whichever kind it is.
#pragma once

#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"

namespace orvella::kit::tasks {

namespace task_models = view::authenticated::active::ready::task_summaries;

using TasksModel = task_models::screen::TasksViewModel;
using TaskSummaryModel = task_models::tasks::TaskSummaryViewModel;
using ScheduleSummaryModel = task_models::tasks::ScheduleTaskSummaryViewModel;
using JournalSummaryModel = task_models::tasks::JournalTaskSummaryViewModel;
using SectionModel = task_models::tasks::TaskSummarySectionViewModel;
using SectionKind = task_models::tasks::TaskSummarySectionKindViewModel;
using SummariesModel = task_models::tasks::TaskSummariesViewModel;
using FilterControlModel = task_models::screen::TasksFilterControlViewModel;
using SortControlModel = task_models::screen::TasksSortControlViewModel;
using DetailsSectionModel = task_models::screen::TaskDetailsSectionViewModel;
using DetailsModel = task_models::task_details::TaskDetailsViewModel;
using ScheduleDetailsModel = task_models::task_details::ScheduleTaskDetailsViewModel;
using JournalDetailsModel = task_models::task_details::JournalTaskDetailsViewModel;
using HeaderModel = task_models::task_details::TaskHeaderViewModel;
using DateCommandModel = task_models::task_details::TaskDateCommandViewModel;
using EntryDetailsModel = task_models::task_details::JournalEntryDetailsViewModel;
using CompletedEntryModel = task_models::task_details::CompletedJournalEntryViewModel;
using EntryEditingModel = task_models::task_details::JournalEntryEditingViewModel;
using ActionDetailsModel = task_models::action_details::ActionDetailsViewModel;
using view::components::command::Command;

// The journal summary of a task, none for a schedule task.
inline const JournalSummaryModel* journal_summary(const TaskSummaryModel& task) {
    const auto* journal = orvella::get_if<TaskSummaryModel::Journal>(&task.value);
    return journal != nullptr ? &*journal->task : nullptr;
}
inline const ScheduleSummaryModel* schedule_summary(const TaskSummaryModel& task) {
    const auto* schedule = orvella::get_if<TaskSummaryModel::Schedule>(&task.value);
    return schedule != nullptr ? &*schedule->task : nullptr;
}

// The row's identifier: the summary's own `id` for either kind.
const std::string& task_identifier(const TaskSummaryModel& task);
const std::string& task_title(const TaskSummaryModel& task);
const std::string& task_target_name(const TaskSummaryModel& task);
const task_models::tasks::TaskDateViewModel& task_date(const TaskSummaryModel& task);
view::icon::AppIcon task_icon(const TaskSummaryModel& task);
view::color::AppColor task_color(const TaskSummaryModel& task);
const Command& task_open(const TaskSummaryModel& task);
// How a journal task's action repeats; none for a one-time action or a schedule task.
const std::string* task_recurrence(const TaskSummaryModel& task);

// True when no section holds a task, or there are no sections.
bool summaries_empty(const SummariesModel& summaries);
// The first task of that identifier, sections and their tasks in order; none when none has it.
const TaskSummaryModel* find_task(const SummariesModel& summaries, const std::string& id);

// "due", "upcoming", "completed".
std::string_view section_name(SectionKind kind);
// "tasks.row.<section>.<task>.<entry or ->": a journal task by its task's identifier and its
// entry's, a schedule task by its own.
std::string task_row_identifier(SectionKind section, const TaskSummaryModel& task);

}  // namespace orvella::kit::tasks
