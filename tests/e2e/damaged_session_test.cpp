// A device whose current-session.toml no longer reads while changes wait unsent in its outbox,
// against the local server: the start finds the one client folder the device keeps, resumes that
// client instead of signing in as a new one, and the waiting changes reach the server. With two
// client folders nothing is guessed: the device signs in as a new client, which cannot read what
// the earlier one stored, and the window says so without calling it damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionStatus;

struct Damage {
    const char* name;
    std::vector<std::uint8_t> (*spoil)(const std::vector<std::uint8_t>& intact);
};

const Damage damages[] = {
    {"garbled",
     [](const std::vector<std::uint8_t>& intact) {
         auto spoilt = intact;
         for (auto& byte : spoilt) {
             byte = static_cast<std::uint8_t>(byte ^ 0x5a);
         }
         return spoilt;
     }},
    {"truncated",
     [](const std::vector<std::uint8_t>& intact) {
         return std::vector<std::uint8_t>(intact.begin(), intact.begin() + 20);
     }},
    {"empty", [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; }},
};

TEST(DamagedSession, TheOneClientFolderIsResumedAndItsUnsentContactsReachTheServer) {
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        register_account(shell, server, ada_email);
        ASSERT_TRUE(opens_workspace(shell));
        send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
        const auto scope = stored_scope(shell);
        const auto sent = requests(shell, server).size();

        // Five contacts saved while the server is down wait in the outbox; then the session file
        // is spoilt before the next start.
        server.stop();
        const std::vector<std::string> added{"Katherine", "Dorothy", "Mary", "Annie", "Evelyn"};
        for (const auto& first_name : added) {
            send_each(shell, send::add_contact(first_name, "Johnson"));
        }
        shell.advance(std::chrono::minutes(1));
        ASSERT_TRUE(waits_to_send(shell));
        shell.restart();
        protect_identity_cheaply(shell);
        const auto intact = shell.disk.at(current_session_path());
        const auto spoilt = damage.spoil(intact);
        shell.disk.put(current_session_path(), spoilt);
        server.resume();

        shell.send(send::launch(server));
        ASSERT_TRUE(shell.run_until([&shell](const view::ViewModel& view) {
            return workspace_of(view) != nullptr && !waits_to_send(shell);
        }));
        // The same client resumed: no sign-in, and the rebuilt file names it again while the
        // spoilt one is kept aside.
        auto after = requests(shell, server);
        after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(sent));
        EXPECT_THAT(after, ::testing::Not(::testing::Contains("POST v2/auth/verify")));
        EXPECT_EQ(stored_scope(shell), scope);
        EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::Active);
        EXPECT_EQ(shell.disk.at(current_session_path() + ".damaged"), spoilt);
        const std::vector<std::string> expected{"Grace Hopper",    "Katherine Johnson",
                                                "Dorothy Johnson", "Mary Johnson",
                                                "Annie Johnson",   "Evelyn Johnson"};
        EXPECT_THAT(contact_names(server_workspace(shell, server)),
                    ::testing::UnorderedElementsAreArray(expected));
        EXPECT_THAT(contact_names(stored_workspace(shell)),
                    ::testing::UnorderedElementsAreArray(expected));
    }
}

TEST(DamagedSession, TwoClientFoldersAreNotGuessedBetweenAndAKeyMismatchIsNotDamage) {
    using view::authenticated::active::ready::workflow::admit::AdmitStageViewModel;
    using Admit = AccountWorkflow::Admit;
    LocalServer server;
    TwoDevices devices(server);
    auto& shell = devices.first;
    server.stop();
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    shell.advance(std::chrono::minutes(1));
    ASSERT_TRUE(waits_to_send(shell));
    shell.restart();
    protect_identity_cheaply(shell);

    // A second client folder of the account, as an earlier sign-in leaves, and a spoilt session.
    const auto scope = stored_scope(shell);
    auto other = scope;
    other.client =
        api::id::ClientPublicId::from_str("33333333-3333-4333-8333-333333333333").value();
    const auto folder = scope.client_directory().path().value + "/";
    for (const auto& path : shell.disk.paths()) {
        if (path.starts_with(folder)) {
            shell.disk.put(other.client_directory().path().value + "/" + path.substr(folder.size()),
                           shell.disk.at(path));
        }
    }
    shell.disk.put_text(current_session_path(), "userPublicId = \"");
    const auto workspace = scope.workspace_directory();
    const auto accepted = workspace.accepted_workspace().path().value;
    const auto pending = workspace.pending_upload(api::ring::RingGeneration(2)).path().value;
    const auto stored = shell.disk.at(accepted);
    const auto unsent = shell.disk.at(pending);
    server.resume();

    // Signed in as a new client and admitted by the other device.
    join_as_pending(shell, server);
    EXPECT_NE(stored_scope(shell).client, scope.client);
    const auto review = workflow_shows<Admit, AdmitStageViewModel::Review>(devices.second);
    ASSERT_TRUE(review.has_value());
    devices.second.send(review->client.approve.event);
    const auto completed = workflow_shows<Admit, AdmitStageViewModel::Completed>(devices.second);
    ASSERT_TRUE(completed.has_value());
    devices.second.send(completed->action.event);

    ASSERT_TRUE(run_both_until(shell, devices.second,
                               [](const auto& view) { return failed_screen(view) != nullptr; }));
    const auto screen = failed_screen(shell.view())->activity;
    EXPECT_EQ(screen.reason,
              "Orvella could not open what it keeps on this device. Try again, or sign in again to "
              "download your workspace from the server.");
    ASSERT_EQ(screen.restart.label, "Download Again");

    // The download keeps what the other client stored, its unsent change too.
    shell.send(screen.restart.event);
    ASSERT_TRUE(opens_workspace(shell));
    EXPECT_EQ(shell.disk.at(accepted + ".damaged"), stored);
    EXPECT_EQ(shell.disk.at(pending + ".damaged"), unsent);
}

}  // namespace
}  // namespace orvella::e2e
