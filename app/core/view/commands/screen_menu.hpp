// The menus that follow the screen shown in the active workspace: the screen's own commands, and
// the commands of the task or action the tasks screen shows. Every item is a copy of a command
// the screen already shows.
#pragma once

#include <optional>

#include "app/core/view/commands/menus.hpp"
#include "app/core/view/commands/task_menu.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
struct ActiveWorkspaceViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::commands {

// Absent on the account screen, while a workflow is open, and when the screen offers no command.
std::optional<ScreenCommandsViewModel> screen_commands(
    const authenticated::active::ready::workspace_activity::active::ActiveWorkspaceViewModel&
        workspace);

// Present on the tasks list and a single task whenever the tasks screen titles a task menu; an
// open workflow does not hide it.
std::optional<TaskCommandsViewModel> task_commands(
    const authenticated::active::ready::workspace_activity::active::ActiveWorkspaceViewModel&
        workspace);

}  // namespace orvella::view::commands
