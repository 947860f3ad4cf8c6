/*
 * Builds the sort control from the direction in force: the first field of the result tells the
 * present order, while the label and the event of its command both describe the order a press
 * would bring.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_sort_control.hpp"

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

using ::orvella::workspace_activity::screens::tasks::TasksSectionEvent;
using ::orvella::workspace_activity::screens::tasks::TasksSortDirection;

TasksSortControlViewModel tasks_sort_control_view_model(TasksSortDirection direction,
                                                        localization::Locale locale) {
    // A value other than Ascending counts as descending; this one flag keeps label, event and
    // shown direction in step.
    const bool ascending = direction == TasksSortDirection::Ascending;
    const auto reversed =
        ascending ? TasksSortDirection::Descending : TasksSortDirection::Ascending;
    // The command carries its event ready-made, so nothing is sorted here, and it stays available
    // in both directions.
    return {ascending ? TasksSortDirectionViewModel::Ascending
                      : TasksSortDirectionViewModel::Descending,
            {components::catalog_text(ascending ? "active.tasks.sort.show_newest_first"
                                                : "active.tasks.sort.show_oldest_first",
                                      locale),
             icon::AppIcon::Sort, components::command::CommandAction::SortTasks,
             tasks_section_root_event(TasksSectionEvent{TasksSectionEvent::Sort{reversed}}), true}};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
