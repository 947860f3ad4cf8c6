// Whom an action added from the tasks screen is for: everyone active, preferring the individual
// of the selected item, else the individual the list is narrowed to, else the user.
#pragma once

#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "app/core/workspace_activity/workflows/recipients.hpp"

namespace orvella::workspace_activity::workflows::recipients {

RecipientContext for_tasks(const screens::tasks::TasksSection& section,
                           const domain::workspace::WorkspaceReader& reader);

}  // namespace orvella::workspace_activity::workflows::recipients
