// The tasks section's sort control: the direction in force and the command that reverses it.
#pragma once

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// Ascending reads "Show Newest First" and sends the descending sort; descending the reverse.
TasksSortControlViewModel tasks_sort_control_view_model(
    ::orvella::workspace_activity::screens::tasks::TasksSortDirection direction,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
