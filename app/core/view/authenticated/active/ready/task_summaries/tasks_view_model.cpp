/*
 * Builds the tasks screen in its empty state and reads a task's id out of either kind of task
 * details.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_sort_control.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// Leaves the list, the selection and the action details at their defaults, so `commands_title` and
// `selected_task_id` are both absent.
TasksViewModel TasksViewModel::empty(localization::Locale locale) {
    TasksViewModel model;
    model.title = components::catalog_text("active.tasks.title", locale);
    model.user_context_label =
        components::catalog_text("active.workspace.user_context_label", locale);
    // A default sort control already says ascending, but its reverse command would be blank; the
    // builder supplies it.
    model.tasks_section.sort = tasks_sort_control_view_model(
        ::orvella::workspace_activity::screens::tasks::TasksSortDirection::Ascending, locale);
    model.task_details = {TaskDetailsSectionViewModel::Unavailable{
        components::catalog_text("active.tasks.select_task", locale)}};
    model.empty_message = components::catalog_text("active.tasks.empty", locale);
    return model;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

// Returns a reference into the held details, which must outlive its use.
const std::string& TaskDetailsViewModel::task_id() const {
    if (const auto* journal = get_if<Journal>(&value)) {
        return journal->details->task.id;
    }
    // Whatever is not a Journal is read as a Schedule, so a third case would need its own branch.
    return get<Schedule>(value).details->task.id;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details
