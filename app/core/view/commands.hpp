// The menu command tree. Its groups (application, navigation, screen, task, help) arrive with
// the menus; until then it holds the lock-recovery notice alone.
#pragma once

#include <optional>

#include "app/core/view/lock_recovery.hpp"

namespace orvella::view::commands {

struct CommandsViewModel {
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery;
    friend bool operator==(const CommandsViewModel&, const CommandsViewModel&) = default;
};

}  // namespace orvella::view::commands
