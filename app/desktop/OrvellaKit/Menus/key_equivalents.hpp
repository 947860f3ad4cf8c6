// The key equivalents of menu items: one per command action, and the navigation menu's digits,
// which follow a group's icon rather than its position.
#pragma once

#include <QKeySequence>
#include <optional>

#include "app/core/view/components/command.hpp"

namespace orvella::kit::menus {

std::optional<QKeySequence> menu_key_sequence(view::components::command::CommandAction action);

// Only the navigation menu adds these to its items.
std::optional<QKeySequence> navigation_key_sequence(
    const view::components::command::Command& command);

}  // namespace orvella::kit::menus
