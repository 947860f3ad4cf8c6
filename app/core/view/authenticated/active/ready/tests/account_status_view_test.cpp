// The account status built from client snapshots, and the labels of plain values, in English and
// German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/tests/account_fixtures.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::account_status {
namespace {

using namespace testing;
using localization::Locale;

// For a pending or joined client the result equals a default-constructed view model, so callers
// get an empty value and no partly filled one.
TEST(AccountStatusView, WithoutAdmissionThereIsNoAccount) {
    for (const auto state : {ClientAccessState::Pending, ClientAccessState::Joined}) {
        EXPECT_EQ(
            account_status_view_model(model::testing::sample_snapshot(state), Locale::English),
            AccountStatusViewModel{});
    }
}

// The devices of the account are flattened into one entry per client, in device order and then
// client order. Two devices with two and one clients give three entries: 1 and 2 from the desk,
// then 4 from the phone. Unlike the list on the account screen, this one keeps this client and
// pending ones.
TEST(AccountStatusView, ListsEveryClientInTheAccountsOrder) {
    const ClientSnapshot snapshot = with_account(account(
        {account_device('1', "Desk",
                        {own_client(ClientAccessState::Active),
                         account_client('2', ShellType::Web, ClientAccessState::Pending)}),
         account_device('3', "Phone",
                        {account_client('4', ShellType::Android, ClientAccessState::Joined)})}));
    const auto status = account_status_view_model(snapshot, Locale::German);
    const std::string own = api::id::to_string(snapshot.client().id);
    EXPECT_EQ(status.current_client_id, own);
    EXPECT_EQ(status.current_device_id, api::id::to_string(snapshot.client().device.id));
    // A wrong count ends the test before the indexing below could run past the end.
    ASSERT_EQ(status.devices.size(), 3U);
    EXPECT_EQ(status.devices[0].client_id, own);
    EXPECT_TRUE(status.devices[0].is_current);
    EXPECT_EQ(status.devices[0].device_name, "Desk");
    // A shell is kept as its enum value together with its plain text, and both must agree.
    EXPECT_EQ(status.devices[0].shell, (ShellTypeValue{ShellType::Linux, "linux"}));
    // The pending client is listed, with its plain state, never translated.
    EXPECT_EQ(status.devices[1].client_id, "00000000-0000-4000-8000-000000000002");
    // Clients 1 and 2 share a device, so the device id ends in d1 while the client id ends in 2.
    // Mixing up the two ids would show here.
    EXPECT_EQ(status.devices[1].device_id, "00000000-0000-4000-8000-0000000000d1");
    EXPECT_EQ(status.devices[1].status,
              (ClientAccessStateValue{ClientAccessState::Pending, "pending"}));
    EXPECT_FALSE(status.devices[1].is_current);
    EXPECT_EQ(status.devices[2].device_name, "Phone");
    EXPECT_EQ(status.devices[2].shell, (ShellTypeValue{ShellType::Android, "android"}));
    // The instant is kept next to its formatted label. The requested label below is built from a
    // different instant, so swapping the two times would fail.
    EXPECT_EQ(status.devices[2].last_seen_at, (temporal::time::Instant{1'773'133'200, 0}));
    EXPECT_EQ(status.devices[2].last_seen_label,
              components::date::instant_date_time_label_for_locale({1'773'133'200, 0}, "de"));
    EXPECT_EQ(status.devices[2].requested_label,
              components::date::instant_date_time_label_for_locale({1'773'046'800, 0}, "de"));
    EXPECT_EQ(status, account_status_view_model(snapshot, Locale::German));
}

// Each text is given to both label functions, though it is at most a platform or a state. A
// function returns a text it doesn't know unchanged: "pending" stays "pending" as a platform but
// becomes "Ausstehend" as a German state, and "tablet" passes through both.
TEST(AccountStatusView, PlainValuesAreLabelled) {
    // text is a view onto a string literal, which outlives the table. The last two fields are the
    // results expected from shell_value and account_status_value.
    struct Row {
        Locale locale;
        std::string_view text;
        std::string platform;
        std::string state;
    };
    for (const auto& row : std::vector<Row>{
             {Locale::English, "web", "Web", "web"},
             {Locale::English, "terminal", "Command Line", "terminal"},
             {Locale::German, "terminal", "Befehlszeile", "terminal"},
             {Locale::German, "android", "Android", "android"},
             {Locale::English, "apple", "Apple", "apple"},
             {Locale::German, "windows", "Windows", "windows"},
             {Locale::English, "linux", "Linux", "linux"},
             {Locale::English, "pending", "pending", "Pending"},
             {Locale::German, "pending", "pending", "Ausstehend"},
             {Locale::English, "joined", "joined", "Joined"},
             {Locale::German, "active", "active", "Aktiv"},
             {Locale::German, "tablet", "tablet", "tablet"},
         }) {
        SCOPED_TRACE(std::string(row.text));
        EXPECT_EQ(shell_value(row.locale, row.text), row.platform);
        EXPECT_EQ(account_status_value(row.locale, row.text), row.state);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::account_status
