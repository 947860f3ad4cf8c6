// The menu command tree: what the menu bar offers at this moment. A section the state does not
// offer is absent; the help menu is always there.
#pragma once

#include <optional>
#include <string>

#include "app/core/view/commands/menus.hpp"
#include "app/core/view/commands/task_menu.hpp"
#include "app/core/view/lock_recovery.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::commands {

struct CommandsViewModel {
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery;
    std::optional<ApplicationCommandsViewModel> application;
    std::optional<NavigationCommandsViewModel> navigation;
    std::optional<ScreenCommandsViewModel> screen;
    std::optional<TaskCommandsViewModel> task;
    HelpCommandsViewModel help;
    // The label of the application menu's Quit item, which the desktop does not translate.
    std::string quit_label;
    friend bool operator==(const CommandsViewModel&, const CommandsViewModel&) = default;
};

}  // namespace orvella::view::commands

ORVELLA_WIRE_DECLARE(orvella::view::commands::CommandsViewModel);
