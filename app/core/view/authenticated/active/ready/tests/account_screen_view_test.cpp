// The account screen built from the account and this client, in English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/tests/account_fixtures.hpp"
#include "app/core/view/components/date/date_format.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::authenticated::account_status {
namespace {

using namespace testing;
using components::command::CommandAction;
using localization::Locale;
namespace session = model::initialized::authenticated;

// One row of the table in the next test. has_passphrase and workflow_open are inputs to the
// screen; lock, change_passphrase and rotate say whether that optional command must hold a value.
// The name is there for the failure trace.
struct ScreenCase {
    std::string name;
    Locale locale;
    bool has_passphrase;
    bool workflow_open;
    bool lock;
    bool change_passphrase;
    bool rotate;
};

// Locking and rotating the key depend on no workflow being open, while changing the passphrase
// also needs one to exist. So the row with has_passphrase false and workflow_open false still
// expects lock and rotate but no change command, and the row with an open workflow expects none of
// the three.
TEST(AccountScreenView, ActionsFollowThePassphraseAndTheOpenWorkflow) {
    const AccountSnapshot own_only =
        account({account_device('1', "Desk", {own_client(ClientAccessState::Active)})});
    for (const auto& row : std::vector<ScreenCase>{
             {"everything", Locale::English, true, false, true, true, true},
             {"no passphrase", Locale::English, false, false, true, false, true},
             {"workflow open", Locale::German, true, true, false, false, false},
         }) {
        SCOPED_TRACE(row.name);
        const auto screen = account_screen_view_model(
            active_snapshot(), own_only, row.has_passphrase, row.workflow_open, row.locale);
        const auto& actions = screen.account_actions;
        EXPECT_EQ(actions.lock.has_value(), row.lock);
        EXPECT_EQ(actions.change_passphrase.has_value(), row.change_passphrase);
        EXPECT_EQ(actions.rotate_recovery_key.has_value(), row.rotate);
        // Signing out is a plain member and not an optional, so it is checked in each row, also
        // while a workflow is open. The German row proves that the label follows the locale.
        EXPECT_EQ(actions.logout.label, row.locale == Locale::English ? "Sign Out" : "Abmelden");
        EXPECT_EQ(actions.logout.action, CommandAction::Logout);
        // The whole nested event is compared, so a logout wrapped in another outer case would fail
        // even if its innermost part were right.
        EXPECT_EQ(*actions.logout.event,
                  (model::Event{model::Event::Initialized{
                      {model::initialized::InitializedEvent::Authenticated{
                          session::AuthenticatedEvent{session::AuthenticatedEvent::Logout{}}}}}}));
        // Deleting stays offered while another account workflow is open.
        EXPECT_TRUE(screen.danger_area.delete_account.enabled);
        EXPECT_EQ(screen.danger_area.delete_account.action, CommandAction::DeleteAccount);
        // The account holds one device with this client alone, and this client is never listed
        // among the others.
        EXPECT_TRUE(screen.other_devices.empty());
    }
}

TEST(AccountScreenView, TextsInEnglishAndGerman) {
    const AccountSnapshot own_only =
        account({account_device('1', "Desk", {own_client(ClientAccessState::Active)})});
    // The flags true and false repeat the row "everything" above, the combination in which the
    // three optional commands have a value. The dereferences below rely on that.
    const auto english =
        account_screen_view_model(active_snapshot(), own_only, true, false, Locale::English);
    EXPECT_EQ(english.title, "Account");
    EXPECT_EQ(english.other_devices_section_title, "Other Clients");
    EXPECT_EQ(english.no_other_devices_message, "No other clients");
    EXPECT_EQ(english.account_actions.heading, "Account Actions");
    ASSERT_TRUE(english.account_actions.lock.has_value());
    EXPECT_EQ(english.account_actions.lock->label, "Lock Orvella");
    EXPECT_EQ(english.account_actions.lock->icon, icon::AppIcon::Lock);
    EXPECT_EQ(english.account_actions.rotate_recovery_key->label, "Rotate Recovery Key");
    EXPECT_EQ(english.account_actions.change_passphrase->label, "Change Passphrase…");
    EXPECT_EQ(english.danger_area.heading, "Delete Account");
    const auto german =
        account_screen_view_model(active_snapshot(), own_only, true, false, Locale::German);
    EXPECT_EQ(german.title, "Konto");
    EXPECT_EQ(german.no_other_devices_message, "Keine anderen Clients");
    EXPECT_EQ(german.account_actions.heading, "Kontoaktionen");
    EXPECT_EQ(german.account_actions.rotate_recovery_key->label,
              "Wiederherstellungsschlüssel erneuern");
    // The status is translated from the Active state of this client's entry, while the device name
    // and the platform name read the same in German.
    EXPECT_EQ(german.this_device.status, "Aktiv");
    EXPECT_EQ(german.this_device.name, "Desk");
    EXPECT_EQ(german.this_device.platform, "Linux");
    EXPECT_EQ(german.this_device.icon, icon::AppIcon::Device);
    // Building the screen again from equal input must give an equal value, which compares the
    // nested commands and events too and not just the texts.
    EXPECT_EQ(german,
              account_screen_view_model(active_snapshot(), own_only, true, false, Locale::German));
}

// Four clients on two devices go in and two rows come out. Client 1 is this client and client 2 is
// pending, so both are skipped, which leaves clients 4 and 5 of the laptop in the order of the
// account.
TEST(AccountScreenView, OtherDevicesSkipThisClientAndPendingOnes) {
    const AccountSnapshot two_devices = account(
        {account_device('1', "Desk",
                        {own_client(ClientAccessState::Joined),
                         account_client('2', ShellType::Web, ClientAccessState::Pending)}),
         account_device('3', "Laptop",
                        {account_client('4', ShellType::Android, ClientAccessState::Active),
                         account_client('5', ShellType::Terminal, ClientAccessState::Joined)})});
    const auto screen =
        account_screen_view_model(active_snapshot(), two_devices, true, false, Locale::German);
    // The snapshot itself is active, yet the expected text is the one for Joined: the status is
    // read from this client's entry in the account and not from the snapshot's own state.
    EXPECT_EQ(screen.this_device.status, "Beigetreten") << "the state of this client's entry";
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(screen.other_devices.size(), 2U);
    const auto& android = screen.other_devices[0];
    // The row is identified by the client and not by its device: the digit '4' given to
    // account_client ends the id, whereas the device was made with '3'.
    EXPECT_EQ(android.id, "00000000-0000-4000-8000-000000000004");
    EXPECT_EQ(android.name, "Laptop");
    EXPECT_EQ(android.platform, "Android");
    EXPECT_EQ(android.status, "Aktiv");
    EXPECT_EQ(android.revoke_confirmation, "Client auf Laptop widerrufen?");
    EXPECT_EQ(android.revoke.action, CommandAction::RevokeDevice);
    EXPECT_EQ(android.revoke.icon, icon::AppIcon::Delete);
    EXPECT_TRUE(android.revoke.enabled);
    // The event must carry the id of the row it sits in, otherwise confirming would revoke a
    // different client from the one named in the question.
    EXPECT_EQ(*android.revoke.event,
              (model::Event{model::Event::Initialized{
                  {model::initialized::InitializedEvent::Authenticated{session::AuthenticatedEvent{
                      session::AuthenticatedEvent::RevokeClient{android.id}}}}}}));
    // The expected label comes from the shared date formatter with "de", so this checks which
    // instant and locale are used and leaves the exact date format to the formatter.
    EXPECT_EQ(android.last_seen,
              components::date::instant_date_time_label_for_locale({1'773'133'200, 0}, "de"));
    // Both rows carry the device name "Laptop" because the two clients share that device; the
    // platform is what tells them apart.
    EXPECT_EQ(screen.other_devices[1].name, "Laptop");
    EXPECT_EQ(screen.other_devices[1].platform, "Befehlszeile");
    EXPECT_EQ(revoke_confirmation("Laptop", Locale::English), "Revoke client on Laptop?");
}

// With no entry for this client in the account, the status falls back to the text for Active. The
// one listed client is Joined, so "Active" can't have been taken from it by mistake.
TEST(AccountScreenView, ThisClientMissingFromTheAccountShowsAsActive) {
    const auto screen = account_screen_view_model(
        active_snapshot(),
        account({account_device('3', "Laptop",
                                {account_client('4', ShellType::Web, ClientAccessState::Joined)})}),
        false, false, Locale::English);
    EXPECT_EQ(screen.this_device.status, "Active");
    ASSERT_EQ(screen.other_devices.size(), 1U);
    EXPECT_EQ(screen.other_devices[0].platform, "Web");
    EXPECT_EQ(screen.other_devices[0].status, "Joined");
}

// The second argument of view_account_command becomes the enabled flag: false gives a disabled
// command that still has its label, icon and event, and true enables it.
TEST(AccountScreenView, OpenAccountCommand) {
    const auto command = view_account_command(Locale::English, false);
    EXPECT_EQ(command.label, "Manage Account");
    EXPECT_EQ(command.icon, icon::AppIcon::Account);
    EXPECT_EQ(command.action, CommandAction::ManageAccount);
    EXPECT_FALSE(command.enabled);
    using workspace_activity::screens::WorkspaceDestination;
    // The command must open the account through the same root selection event that
    // select_root_event builds for the Account destination.
    EXPECT_EQ(command.event, active::ready::select_root_event(
                                 WorkspaceDestination{WorkspaceDestination::Account{}}));
    EXPECT_TRUE(view_account_command(Locale::German, true).enabled);
}

}  // namespace
}  // namespace orvella::view::authenticated::account_status
