// The navigation menu of an opened workspace past onboarding: back, the tasks screen, each group,
// the user and every contact. Its items are built from the sidebar's labels and icons and send
// the active workspace's select-root event; back is the screen's own back command.
#pragma once

#include <string_view>
#include <vector>

#include "app/core/view/commands/menus.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::sidebar {
struct SidebarViewModel;
}  // namespace orvella::view::authenticated::active::ready::sidebar

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
struct ActiveWorkspaceViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::commands {

// Every built item is enabled exactly when the sidebar offers an enabled add-contact command,
// that is while no workflow is open.
bool navigation_enabled(const authenticated::active::ready::sidebar::SidebarViewModel& sidebar);

// One item per group tile of the sidebar, in its order.
std::vector<Command> navigation_commands(
    const authenticated::active::ready::sidebar::SidebarViewModel& sidebar, bool enabled);

// Every contact of the open workspace, by last name, first name and identifier, compared as
// stored, byte by byte; none without an open workspace. Over the open document each item of the
// last render is handed out again while its contact's name is unchanged.
SharedCommands contact_navigation_commands(const domain::workspace::WorkspaceReader* reader,
                                           bool enabled);

NavigationCommandsViewModel navigation_menu(
    const authenticated::active::ready::sidebar::SidebarViewModel& sidebar,
    const authenticated::active::ready::workspace_activity::active::ActiveWorkspaceViewModel&
        workspace,
    const domain::workspace::WorkspaceReader* reader, std::string_view locale);

}  // namespace orvella::view::commands
