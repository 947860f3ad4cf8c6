// The account screen of an onboarded device against the local server, read from the view model
// as the shell decodes it: this device, the other device of the account with its revoke command,
// and the revoked device signed out while the screen shows no other device any more.
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"

#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/onboarded_devices.hpp"

namespace orvella::e2e {
namespace {

using view::authenticated::account_status::AccountScreenViewModel;
namespace workspace_activity = view::authenticated::active::ready::workspace_activity;

// The account screen as the opened workspace shows it; none while another screen is shown.
const AccountScreenViewModel* account_screen(const view::ViewModel& view) {
    const auto* workspace = workspace_of(view);
    const auto* active =
        workspace == nullptr
            ? nullptr
            : orvella::get_if<workspace_activity::WorkspaceActivityViewModel::Active>(
                  &workspace->activity.value);
    if (active == nullptr) {
        return nullptr;
    }
    const auto* account =
        orvella::get_if<workspace_activity::active::ActiveWorkspaceScreenViewModel::Account>(
            &active->workspace->screen.value);
    return account == nullptr ? nullptr : &*account->account;
}

TEST(AccountScreen, ListsTheOtherDeviceWhoseRevocationSignsItOut) {
    OnboardedDevices account;
    auto& first = account.first;
    const auto menu = first.view().commands.application;
    ASSERT_TRUE(menu.has_value() && menu->manage_account.has_value());
    ASSERT_TRUE(menu->manage_account->enabled);
    first.send(menu->manage_account->event);
    ASSERT_TRUE(first.run_until(
        [](const view::ViewModel& view) { return account_screen(view) != nullptr; }));

    const auto view = first.view();
    const auto shown = *account_screen(view);
    EXPECT_EQ(shown.title, "Account");
    EXPECT_EQ(shown.this_device.id, to_string(stored_scope(first).client));
    EXPECT_EQ(shown.this_device.name, "Test Machine 1");
    EXPECT_EQ(shown.this_device.platform, "Linux");
    EXPECT_EQ(shown.this_device.status, "Active");
    ASSERT_EQ(shown.other_devices.size(), 1u);
    const auto& other = shown.other_devices.front();
    EXPECT_EQ(other.id, to_string(stored_scope(account.second).client));
    EXPECT_EQ(other.name, "Test Machine 2");
    // The server activated the admitted client with the re-key and told this device so.
    EXPECT_EQ(other.status, "Active");
    EXPECT_EQ(other.revoke_confirmation, "Revoke client on Test Machine 2?");
    EXPECT_EQ(other.revoke.label, "Revoke Client");
    ASSERT_TRUE(other.revoke.enabled);
    EXPECT_TRUE(shown.account_actions.lock.has_value());
    EXPECT_TRUE(shown.account_actions.rotate_recovery_key.has_value());
    EXPECT_TRUE(shown.danger_area.delete_account.enabled);

    // The shell confirms first; its destructive button sends the row's revoke event.
    first.send(other.revoke.event);
    ASSERT_TRUE(first.run_until([](const view::ViewModel& current) {
        const auto* screen = account_screen(current);
        return screen != nullptr && screen->other_devices.empty();
    }));
    EXPECT_EQ(last_status(first, account.server, "POST v2/client/revoke"), 204);
    EXPECT_EQ(account_screen(first.view())->no_other_devices_message, "No other clients");
    EXPECT_TRUE(asks_for_email(account.second));
}

}  // namespace
}  // namespace orvella::e2e
