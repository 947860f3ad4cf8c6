// What each menu of the menu bar lists, in order, with its items' identifiers: pure functions of
// the core's menu command tree.
#pragma once

#include <vector>

#include "app/core/view/commands.hpp"
#include "app/desktop/OrvellaKit/Menus/menu_section.hpp"

namespace orvella::kit::menus {

// The group the application menu puts before its Quit item; the log-out item always ends it.
std::vector<MenuEntry> application_entries(
    const view::commands::ApplicationCommandsViewModel& model);
std::vector<MenuEntry> navigation_entries(const view::commands::NavigationCommandsViewModel& model);
std::vector<MenuEntry> screen_entries(const view::commands::ScreenCommandsViewModel& model);
std::vector<MenuEntry> help_entries(const view::commands::HelpCommandsViewModel& model);

QString screen_title(const view::commands::ScreenCommandsViewModel& model);

}  // namespace orvella::kit::menus
