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

// Present exactly for a signed-in stage.
std::optional<ApplicationCommandsViewModel> application_commands(const Stage& stage,
                                                                 const AccountMenuFacts& facts,
                                                                 std::string_view locale);

// While start-up replays an interrupted credential change (`lock_recovery` present) the tree is
// that notice and the help menu alone.
CommandsViewModel commands_view_model(
    const Stage& stage, const AccountMenuFacts& facts, std::string_view locale,
    std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery);

}  // namespace orvella::view::commands
