// The details pane of the selected row: the row found by the selection among this render's
// sections, its header, and for a journal task its date commands and its journal entry, being
// written (the form and its Complete command) or read once completed.
#pragma once

#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::live_journal_form {
class LiveJournalForm;
}  // namespace orvella::workspace_activity::screens::live_journal_form

namespace orvella::workspace_activity::screens::tasks {
struct TasksCommandInput;
struct TasksSelection;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

// None without a selection or when no row of `summaries` matches it.
std::optional<TaskDetailsViewModel> task_details_view_model(
    const domain::workspace::WorkspaceReader& reader,
    const tasks::TaskSummariesViewModel& summaries,
    const ::orvella::workspace_activity::screens::tasks::TasksSelection* selection,
    const ::orvella::workspace_activity::screens::tasks::TasksCommandInput* input,
    const ::orvella::workspace_activity::screens::live_journal_form::LiveJournalForm* journal,
    temporal::date::Date today, localization::Locale locale);

// The entry's texts, sentiment and, while its next step is missing, the next-action form.
JournalEntryFormViewModel journal_entry_form_view_model(
    const entries::EntrySummaryViewModel& entry,
    const ::orvella::workspace_activity::screens::live_journal_form::LiveJournalForm* journal,
    const ::orvella::workspace_activity::screens::tasks::TasksCommandInput* input,
    temporal::date::Date today, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details
