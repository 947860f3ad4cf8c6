// A device whose current-session.toml no longer reads while changes wait unsent in its outbox,
// against the local server: the start finds the client folder whose session ran last, resumes
// that client instead of signing in as a new one, and the waiting changes reach the server. Two
// client folders nothing tells apart are not guessed between: the device signs in as a new
// client, which cannot read what the earlier one stored, and the window says so without calling
// it damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::layout::LocalClientScope;

// The session file is the scenario, not the passphrase: every identity the device protects, and
// opens again after each restart, is stretched cheaply. At the full factor each case's sign-up,
// reprotection and restarts took minutes of a sanitized run's key derivations.
class DamagedSession : public ::testing::Test {
    const encryption::testing::ScopedScryptWorkFactor cheap_identities_{10};
};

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

// What else the account's clients folder holds beside the client whose session was spoilt.
using Beside = void (*)(ScriptedShell& shell, const LocalClientScope& scope);

// Five contacts saved while the server is down wait in the outbox of the signed-in client, whose
// workspace holds Grace Hopper; `beside` lays out the account's other client folders and the
// session file is spoilt before the next start: the same client resumes without a sign-in, and
// every contact reaches the server and stays on the device.
void resumes_with_unsent_contacts(LocalServer& server, ScriptedShell& shell, const Damage& damage,
                                  Beside beside) {
    const auto scope = stored_scope(shell);
    const auto sent = requests(shell, server).size();
    server.stop();
    const std::vector<std::string> added{"Katherine", "Dorothy", "Mary", "Annie", "Evelyn"};
    for (const auto& first_name : added) {
        send_each(shell, send::add_contact(first_name, "Johnson"));
    }
    shell.advance(std::chrono::minutes(1));
    ASSERT_TRUE(waits_to_send(shell));
    shell.restart();
    protect_identity_cheaply(shell);
    beside(shell, scope);
    const auto intact = shell.disk.at(current_session_path());
    const auto spoilt = damage.spoil(intact);
    shell.disk.put(current_session_path(), spoilt);
    // Beside a file an earlier start set aside, the new one is kept under the next free name.
    const auto kept_as =
        current_session_path() +
        (shell.disk.has(current_session_path() + ".damaged") ? ".damaged.2" : ".damaged");
    server.resume();

    shell.send(send::launch(server));
    ASSERT_TRUE(shell.run_until([&shell](const view::ViewModel& view) {
        return workspace_of(view) != nullptr && !waits_to_send(shell);
    }));
    // The same client resumed: no sign-in, and the rebuilt file names it again while the spoilt
    // one is kept aside.
    auto after = requests(shell, server);
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(sent));
    EXPECT_THAT(after, ::testing::Not(::testing::Contains("POST v2/auth/verify")));
    EXPECT_EQ(stored_scope(shell), scope);
    EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::Active);
    EXPECT_EQ(shell.disk.at(kept_as), spoilt);
    const std::vector<std::string> expected{"Grace Hopper", "Katherine Johnson", "Dorothy Johnson",
                                            "Mary Johnson", "Annie Johnson",     "Evelyn Johnson"};
    EXPECT_THAT(contact_names(server_workspace(shell, server)),
                ::testing::UnorderedElementsAreArray(expected));
    EXPECT_THAT(contact_names(stored_workspace(shell)),
                ::testing::UnorderedElementsAreArray(expected));
}

// As above, for the one device of a newly registered account.
void resumes_with_unsent_contacts(const Damage& damage, Beside beside) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    resumes_with_unsent_contacts(server, shell, damage, beside);
}

TEST_F(DamagedSession, TheOneClientFolderIsResumedAndItsUnsentContactsReachTheServer) {
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        resumes_with_unsent_contacts(damage, [](ScriptedShell&, const LocalClientScope&) {});
    }
}

// Copies the client folder of `scope` to one of `client`, its cloud snapshot received `offset`
// from the original's; with `identity` false the copy keeps its identity as one still waiting
// for approval does.
void copy_client_folder(ScriptedShell& shell, const LocalClientScope& scope, const char* client,
                        std::chrono::seconds offset, bool identity) {
    auto other = scope;
    other.client = api::id::ClientPublicId::from_str(client).value();
    const auto folder = scope.client_directory().path().value + "/";
    for (const auto& path : shell.disk.paths()) {
        if (!path.starts_with(folder)) {
            continue;
        }
        auto copy = other.client_directory().path().value + "/" + path.substr(folder.size());
        if (!identity && copy == other.identity_file_path().path().value) {
            copy = other.pending_identity_file_path().path().value;
        }
        shell.disk.put(copy, shell.disk.at(path));
    }
    const auto cloud_path = other.cloud_file_path().path().value;
    auto cloud =
        effects::storage::files::CloudFile::from_payload({shell.disk.at(cloud_path)}).value();
    cloud.received_at.seconds = static_cast<std::uint64_t>(
        static_cast<std::int64_t>(cloud.received_at.seconds) + offset.count());
    shell.disk.put(cloud_path, cloud.to_payload().value().bytes);
}

// Folders of other clients of the account beside the one whose session ran last, as signing in
// again leaves them: the session is rebuilt for the client the unsent changes were made in.
TEST_F(DamagedSession, TheClientThatRanLastIsResumedBesideTheAccountsOtherClientFolders) {
    struct Case {
        const char* name;
        Beside beside;
    };
    const Case cases[] = {
        {"a newer client still waiting for approval",
         [](ScriptedShell& shell, const LocalClientScope& scope) {
             copy_client_folder(shell, scope, "ffffffff-ffff-4fff-bfff-ffffffffffff",
                                std::chrono::hours(1), false);
         }},
        {"an earlier client listed first",
         [](ScriptedShell& shell, const LocalClientScope& scope) {
             copy_client_folder(shell, scope, "00000000-0000-4000-8000-000000000000",
                                -std::chrono::hours(24), true);
         }},
        {"an earlier client listed last",
         [](ScriptedShell& shell, const LocalClientScope& scope) {
             copy_client_folder(shell, scope, "ffffffff-ffff-4fff-bfff-ffffffffffff",
                                -std::chrono::seconds(1), true);
         }},
        {"an earlier client on either side and one waiting",
         [](ScriptedShell& shell, const LocalClientScope& scope) {
             copy_client_folder(shell, scope, "00000000-0000-4000-8000-000000000000",
                                -std::chrono::hours(2), true);
             copy_client_folder(shell, scope, "ffffffff-ffff-4fff-bfff-ffffffffffff",
                                -std::chrono::hours(1), true);
             copy_client_folder(shell, scope, "88888888-8888-4888-8888-888888888888",
                                std::chrono::hours(1), false);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        resumes_with_unsent_contacts(damages[0], item.beside);
    }
}

// The first device, whose session file was spoilt with two client folders nothing tells apart,
// signs in as a new client and is admitted by the second: the screen it then fails on, as the new
// client cannot read what the earlier one stored; none when it never fails.
std::optional<view::authenticated::failed::FailedActivityViewModel> signs_in_as_a_new_client(
    TwoDevices& devices, LocalServer& server) {
    using view::authenticated::active::ready::workflow::admit::AdmitStageViewModel;
    using Admit = AccountWorkflow::Admit;
    auto& shell = devices.first;
    join_as_pending(shell, server);
    // The second device polls for the request's poke once the least time between two polls for
    // pokes has passed since its last.
    devices.second.advance(std::chrono::seconds(1));
    const auto review = workflow_shows<Admit, AdmitStageViewModel::Review>(devices.second);
    if (!review) {
        return std::nullopt;
    }
    devices.second.send(review->client.approve.event);
    const auto completed = workflow_shows<Admit, AdmitStageViewModel::Completed>(devices.second);
    if (!completed) {
        return std::nullopt;
    }
    devices.second.send(completed->action.event);
    if (!run_both_until(shell, devices.second,
                        [](const auto& view) { return failed_screen(view) != nullptr; })) {
        return std::nullopt;
    }
    return failed_screen(shell.view())->activity;
}

// Downloading again after the new client's sign-in leaves two client folders, the earlier and the
// new one whose session runs from then on: a later spoilt session file resumes the new one.
TEST_F(DamagedSession, AClientSignedInAnewIsResumedBesideTheOneBeforeIt) {
    LocalServer server;
    TwoDevices devices(server);
    auto& shell = devices.first;
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    ASSERT_TRUE(
        shell.run_until([&shell](const view::ViewModel&) { return !waits_to_send(shell); }));
    shell.restart();
    protect_identity_cheaply(shell);
    const auto before = stored_scope(shell);
    copy_client_folder(shell, before, "33333333-3333-4333-8333-333333333333",
                       std::chrono::seconds(0), true);
    shell.disk.put_text(current_session_path(), "userPublicId = \"");
    shell.advance(std::chrono::minutes(1));
    const auto screen = signs_in_as_a_new_client(devices, server);
    ASSERT_TRUE(screen.has_value());
    shell.send(screen->restart.event);
    ASSERT_TRUE(opens_workspace(shell));
    ASSERT_NE(stored_scope(shell).client, before.client);
    resumes_with_unsent_contacts(server, shell, damages[1],
                                 [](ScriptedShell&, const LocalClientScope&) {});
}

TEST_F(DamagedSession, TwoClientFoldersAreNotGuessedBetweenAndAKeyMismatchIsNotDamage) {
    LocalServer server;
    TwoDevices devices(server);
    auto& shell = devices.first;
    server.stop();
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    shell.advance(std::chrono::minutes(1));
    ASSERT_TRUE(waits_to_send(shell));
    shell.restart();
    protect_identity_cheaply(shell);

    // A second client folder of the account that nothing tells apart from the first, its snapshot
    // received at the same time, and a spoilt session.
    const auto scope = stored_scope(shell);
    copy_client_folder(shell, scope, "33333333-3333-4333-8333-333333333333",
                       std::chrono::seconds(0), true);
    shell.disk.put_text(current_session_path(), "userPublicId = \"");
    const auto workspace = scope.workspace_directory();
    const auto accepted = workspace.accepted_workspace().path().value;
    const auto pending = workspace.pending_upload(api::ring::RingGeneration(2)).path().value;
    const auto stored = shell.disk.at(accepted);
    const auto unsent = shell.disk.at(pending);
    server.resume();

    // Signed in as a new client and admitted by the other device.
    const auto screen = signs_in_as_a_new_client(devices, server);
    ASSERT_TRUE(screen.has_value());
    EXPECT_NE(stored_scope(shell).client, scope.client);
    EXPECT_EQ(screen->reason,
              "Your workspace on this device is encrypted with keys this device does not hold, so "
              "it cannot be opened. Download it again from the server, or sign out. The copy on "
              "this device is kept.");
    ASSERT_EQ(screen->restart.label, "Download Again");

    // The download keeps what the other client stored, its unsent change too, named for what it
    // is: intact, but encrypted to the other client's keys.
    shell.send(screen->restart.event);
    ASSERT_TRUE(opens_workspace(shell));
    EXPECT_EQ(shell.disk.at(accepted + ".other-keys"), stored);
    EXPECT_EQ(shell.disk.at(pending + ".other-keys"), unsent);
    EXPECT_FALSE(shell.disk.has(accepted + ".damaged"));
}

}  // namespace
}  // namespace orvella::e2e
