// The rows of the task lists, built from the tasks projection: a journal task's row with its
// dates, occurrence, journal entry and commands, a schedule task's row, and the sections of rows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::temporal::timezone {
class Timezone;
}  // namespace orvella::temporal::timezone

namespace orvella::domain::profile {
struct TaskProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {
struct TasksSelection;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

// What every row of one list is built with.
struct RowContext {
    // Set when a group's or a contact's screen shows the rows: opening one then navigates.
    bool scoped = false;
    const avatar::WorkspaceAvatarStatuses& avatars;
    localization::Locale locale;
    temporal::date::Date today;
    const temporal::timezone::Timezone& time_zone;
};

// "Open in Tasks": selects the task in place on the tasks screen, navigates there elsewhere.
Command open_task_command(bool scoped,
                          const ::orvella::workspace_activity::screens::tasks::TasksSelection& task,
                          localization::Locale locale);
// "Edit action" of the occurrence's action.
Command edit_action_command(const documents::id::OccurrenceId& occurrence,
                            localization::Locale locale);

// The ISO text, month and day, and the day relative to today.
TaskDueDateViewModel task_due_date_view_model(temporal::date::Date date, temporal::date::Date today,
                                              localization::Locale locale);

// A journal profile's row; the reader, when given, offers the skip command. The profile must hold
// its journal entry.
Result<JournalTaskSummaryViewModel, temporal::error::Error>
journal_task_summary_view_model_from_snapshot(const domain::workspace::WorkspaceReader* reader,
                                              const RowContext& context,
                                              const domain::profile::TaskProfile& task);
Result<ScheduleTaskSummaryViewModel, temporal::error::Error>
schedule_task_summary_view_model_from_snapshot(const RowContext& context,
                                               const domain::profile::TaskProfile& task);

// One task's row; none for a journal task without its entry, which lists no row.
Result<std::optional<TaskSummaryViewModel>, temporal::error::Error> task_summary_view_model(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    const domain::profile::TaskProfile& task);

// The rows of `tasks` in order, a journal task without its entry left out; the first date that
// cannot be placed ends the list with its error.
Result<std::vector<TaskSummaryViewModel>, temporal::error::Error> task_summary_view_models(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    const std::vector<const domain::profile::TaskProfile*>& tasks);

// Adds the section when it has rows (without the empty texts) or empty texts (with both).
void push_task_summary_section(std::vector<TaskSummarySectionViewModel>& sections,
                               TaskSummarySectionKindViewModel kind, std::string title,
                               std::vector<TaskSummaryViewModel> rows,
                               std::optional<std::pair<std::string, std::string>> empty_texts);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
