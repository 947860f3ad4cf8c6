// The menu command tree built after the stage: it copies the commands the screens show and adds
// those that exist only in the menu bar.
#pragma once

#include <optional>
#include <string_view>

#include "app/core/view/commands.hpp"
#include "app/core/view/stage.hpp"

namespace orvella::model {
class Model;
}  // namespace orvella::model

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::commands {

// What the application menu reads of the model beyond the stage.
struct AccountMenuFacts {
    // Signed in, the workspace ready and no account workflow open.
    bool lock_available = false;
    // The signed-in session holds a passphrase that is not empty.
    bool passphrase_set = false;
};

AccountMenuFacts account_menu_facts(const model::Model& model);

HelpCommandsViewModel help_commands(std::string_view locale);

// Present exactly for a signed-in stage; a stage showing a ready workspace adds the sidebar's
// add-contact and account commands.
std::optional<ApplicationCommandsViewModel> application_commands(const Stage& stage,
                                                                 const AccountMenuFacts& facts,
                                                                 std::string_view locale);

// While start-up replays an interrupted credential change (`lock_recovery` present) the tree is
// that notice and the help menu alone. The navigation, screen and task menus follow a ready
// workspace past onboarding; `open_workspace` reads the contacts of the navigation menu, none
// while the model's workspace is not ready.
CommandsViewModel commands_view_model(
    const Stage& stage, const AccountMenuFacts& facts, std::string_view locale,
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery,
    const domain::workspace::WorkspaceReader* open_workspace = nullptr);

// The tree for the model: its menu facts and its open workspace.
CommandsViewModel commands_view_model(
    const Stage& stage, const model::Model& model, std::string_view locale,
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery);

}  // namespace orvella::view::commands
