// The list part of the tasks screen: its scope, filters and search box as typed, the date-range
// pickers while they are edited, the sort direction, the selected item and the date picker of
// the occurrence behind it; how it is built (plainly or from a navigation destination), how its
// selection is kept and how it answers each one-step filter change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_destination.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"

namespace orvella::workspace_activity::screens::tasks {

using task_selection::context::TasksContext;

enum class DateBound { Start, End };

struct OccurrencePicker {
    documents::id::OccurrenceId occurrence_id;
    forms::forms::date::date_picker::DatePicker picker;
};

struct TasksSection {
    forms::forms::text::content::TextContent search_input;
    TasksSectionFilters filters;
    std::optional<std::pair<forms::forms::date::date_picker::DatePicker,
                            forms::forms::date::date_picker::DatePicker>>
        date_editor;
    std::optional<OccurrencePicker> occurrence_picker;
    TasksSectionScope scope{TasksSectionScope::Everyone{}};
    std::optional<TasksSelection> selection;
    TasksSortDirection sort_direction = TasksSortDirection::Ascending;
    bool opens_selected_task_on_arrival = false;
    // Shared by copies of the section; everything in it is keyed by what it was derived from.
    std::shared_ptr<TaskListMemo> memo = std::make_shared<TaskListMemo>();

    // Everyone's open tasks, ascending; the first one selected when `select_first`. A `memo`
    // given (one a dropped section kept) lists them instead of a new one.
    static TasksSection from_workspace(const TasksContext& context, bool select_first,
                                       std::shared_ptr<TaskListMemo> memo = nullptr);
    static TasksSection from_workspace_with_destination(
        const TasksContext& context, const TasksDestination& destination, bool user_directed,
        std::shared_ptr<TaskListMemo> memo = nullptr);

    // The listed tasks in order; nothing (and a warning) when a date cannot be placed. Valid
    // until the next call on this section or a copy of it.
    const std::vector<ListedTask>& visible_tasks(const TasksContext& context) const;
    // Keeps a selection that names a listed task; otherwise the first listed task or none.
    void reconcile_selection(const TasksContext& context, bool select_first);
    void set_selection(TasksSelection chosen, const domain::workspace::WorkspaceReader& reader);

    std::pair<forms::forms::date::date_picker::DatePicker,
              forms::forms::date::date_picker::DatePicker>
    date_pickers(temporal::date::Date today) const;
    void edit_date_bound(const forms::forms::date::date_picker::DatePickerEvent& event,
                         DateBound bound, temporal::date::Date today);

    // One filter change; the caller reconciles the selection afterwards.
    void apply_filter(TasksSectionFilter filter, temporal::date::Date today);
};

// The occurrence behind a selection, if it resolves to one.
std::optional<documents::id::OccurrenceId> occurrence_id_for_selection(
    const TasksSelection& selection, const domain::workspace::WorkspaceReader& reader);

}  // namespace orvella::workspace_activity::screens::tasks
