// Key equivalents by action, and the navigation menu's digits by a group's icon.
#include "app/desktop/OrvellaKit/Menus/key_equivalents.hpp"

#include <gtest/gtest.h>

#include "app/core/model/event.hpp"

namespace orvella::kit::menus {
namespace {

using view::components::command::Command;
using view::components::command::CommandAction;
using view::icon::AppIcon;

// Turns an absent key sequence into "none", so rows with and without a shortcut go through the
// same comparison. PortableText writes the keys alike on every platform and in every language,
// which lets the tables below hold plain text.
std::string keys_text(const std::optional<QKeySequence>& keys) {
    return keys ? keys->toString(QKeySequence::PortableText).toStdString() : "none";
}

TEST(MenuKeyEquivalents, ByAction) {
    // An action may share its keys with another: EditContact and EditEntry both give Ctrl+E.
    // NavigateTasks gives "none" here although its menu item has Ctrl+1, because the digits come
    // from navigation_key_sequence and not from this lookup.
    const std::pair<CommandAction, const char*> rows[] = {
        {CommandAction::AddContact, "Ctrl+T"},      {CommandAction::ManageAccount, "Ctrl+9"},
        {CommandAction::AddAction, "Ctrl+Shift+A"}, {CommandAction::EditContact, "Ctrl+E"},
        {CommandAction::EditEntry, "Ctrl+E"},       {CommandAction::RecordInteraction, "Ctrl+J"},
        {CommandAction::EditAction, "Ctrl+Alt+E"},  {CommandAction::DeleteTask, "Ctrl+Shift+Esc"},
        {CommandAction::Cancel, "Ctrl+Esc"},        {CommandAction::CompleteTask, "Ctrl+Return"},
        {CommandAction::SaveGroup, "Ctrl+S"},       {CommandAction::Back, "Ctrl+["},
        {CommandAction::Logout, "Ctrl+Shift+Q"},    {CommandAction::LockWorkspace, "none"},
        {CommandAction::NavigateTasks, "none"},     {CommandAction::ConfirmAccountDeletion, "none"},
    };
    for (const auto& [action, keys] : rows) {
        // The action's number is added to the message so that a failure tells which row it came
        // from.
        EXPECT_EQ(keys_text(menu_key_sequence(action)), keys) << static_cast<int>(action);
    }
}

TEST(MenuKeyEquivalents, NavigationFollowsTheGroupIcon) {
    struct Row {
        CommandAction action;
        std::optional<AppIcon> icon;
        const char* keys;
    };
    // For NavigateGroup the icon picks the digit, from Guide with 2 to Network with 5; another
    // icon, or none, gives no keys. An icon alone is not enough: NavigateContact with Account and
    // SaveContact with Guide stay without keys. NavigateUser gets Ctrl+6 with no icon.
    const Row rows[] = {
        {CommandAction::NavigateTasks, AppIcon::Account, "Ctrl+1"},
        {CommandAction::NavigateGroup, AppIcon::Guide, "Ctrl+2"},
        {CommandAction::NavigateGroup, AppIcon::Partner, "Ctrl+3"},
        {CommandAction::NavigateGroup, AppIcon::Align, "Ctrl+4"},
        {CommandAction::NavigateGroup, AppIcon::Network, "Ctrl+5"},
        {CommandAction::NavigateGroup, AppIcon::Lock, "none"},
        {CommandAction::NavigateGroup, std::nullopt, "none"},
        {CommandAction::NavigateUser, std::nullopt, "Ctrl+6"},
        {CommandAction::NavigateContact, AppIcon::Account, "none"},
        {CommandAction::SaveContact, AppIcon::Guide, "none"},
    };
    for (const auto& row : rows) {
        // Only the icon and the action vary between rows; the label, the event and the enabled
        // flag are fixed filler.
        const Command command{"x", row.icon, row.action, model::Event{}, true};
        EXPECT_EQ(keys_text(navigation_key_sequence(command)), row.keys)
            << static_cast<int>(row.action);
    }
}

}  // namespace
}  // namespace orvella::kit::menus
