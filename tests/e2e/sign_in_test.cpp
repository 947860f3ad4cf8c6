// Signing in against the local server through the core's byte interface: the first requests of a
// fresh device, a new account registered with its recovery key, and a second device of the
// account registered as a new client. After each, exactly what the device stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/encryption/recovery_key.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionStatus;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using view::scene::SceneViewModel;

// The request lists are matched exactly and in order, so a launch that already asked for a code,
// or probed twice, fails here.
TEST(SignIn, AFreshDeviceProbesTheServerAndIsSentACode) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    shell.send(send::launch(server));
    ASSERT_TRUE(reaches(shell, SceneViewModel::Authenticating));
    EXPECT_THAT(requests(shell, server), ElementsAre("GET healthz"));
    EXPECT_EQ(last_status(shell, server, "GET healthz"), 200);

    shell.send(send::email(ada_email));
    shell.send(send::sign_in());
    shell.settle();
    // The list runs from launch, so the first probe is expected again beside the one new request.
    // A second probe or a code asked for twice would break the match.
    EXPECT_THAT(requests(shell, server),
                ElementsAre("GET healthz", "POST v2/auth/request-verification"));
    EXPECT_LT(*last_status(shell, server, "POST v2/auth/request-verification"), 300);
    EXPECT_EQ(server.code("sign-in", ada_email).size(), 6u);
    // Asking for a code must leave no trace of a session: the device file is the whole disk and
    // the keychain stays empty until the code is verified.
    EXPECT_THAT(shell.disk.paths(), ElementsAre(device_path()));
    EXPECT_THAT(shell.keychain.keys(), IsEmpty());
}

TEST(SignIn, ANewAccountShowsItsRecoveryKeyAndReachesTheActiveKind) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    const auto key = register_account(shell, server, ada_email);
    // The key as shown on screen has to parse back into a recovery key. This checks its form, not
    // that it opens anything of the account.
    EXPECT_TRUE(encryption::recovery_key::RecoveryKeyPayload(key).into_recovery_key().has_value());
    // A superset match ignores order and extra requests: it proves that each of the four was sent,
    // not their sequence.
    EXPECT_THAT(requests(shell, server),
                IsSupersetOf({"POST v2/auth/verify", "POST v2/auth/register", "GET v2/client",
                              "GET v2/client/session"}));
    EXPECT_EQ(last_status(shell, server, "POST v2/auth/register"), 200);
    EXPECT_TRUE(shell.streaming());

    // The paths and keychain names below are built from the identifiers the device stored, so this
    // can only be read once registration is through.
    const auto scope = stored_scope(shell);
    EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::Active);
    // Once the workspace is open the device keeps its files beside the session's.
    ASSERT_TRUE(opens_workspace(shell));
    shell.settle();
    // The whole list is compared, order included, so one stray or missing file fails.
    EXPECT_EQ(shell.disk.paths(), opened_workspace_files(scope, 1));
    const auto cloud = cloud_file(shell, scope);
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(cloud->snapshot.access_state(), api::client::ClientAccessState::Active);
    // An exact match again: a saved "encryptionPassphrase" item would show up here as a third key.
    EXPECT_THAT(shell.keychain.keys(), ElementsAre(keychain_key(scope, "clientAccessState"),
                                                   keychain_key(scope, "clientToken")));
    // The access state is kept twice, in the cloud file's snapshot and as text in the keychain,
    // and the two must agree.
    EXPECT_EQ(shell.keychain.at(keychain_key(scope, "clientAccessState")), "active");
    EXPECT_TRUE(shell.keychain.at(keychain_key(scope, "clientToken")).starts_with("ct_"));
}

// The open workspace's sync state as the signed-in window shows it; none until it is open.
std::optional<
    view::authenticated::active::ready::workspace_conductor_sync_status::WorkspaceSyncViewModel>
open_workspace_sync(const view::ViewModel& view) {
    const auto* session = orvella::get_if<view::Stage::Authenticated>(&view.stage.value);
    if (session == nullptr) {
        return std::nullopt;
    }
    const auto* active = orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Active>(
        &session->session->kind.value);
    // Being signed in and active is not enough: a session still at Bootstrapping also gives none.
    if (active == nullptr ||
        !orvella::holds_alternative<view::authenticated::active::ActiveViewModel::Ready>(
            active->active.value)) {
        return std::nullopt;
    }
    // The sync state hangs on the session, not on Ready, so only the checks above tie it to an
    // open workspace.
    return session->session->sync;
}

TEST(SignIn, ANewAccountDownloadsItsWorkspaceAndOpensItReady) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    ASSERT_TRUE(shell.run_until(
        [](const view::ViewModel& view) { return open_workspace_sync(view).has_value(); }));
    const auto sync = open_workspace_sync(shell.view());
    ASSERT_TRUE(sync.has_value());
    EXPECT_EQ(sync->status, view::authenticated::active::ready::workspace_conductor_sync_status::
                                WorkspaceConductorSyncStatusViewModel::Synced);
    EXPECT_THAT(requests(shell, server), Contains("GET v2/workspace/versions"));
    const auto workspace = stored_scope(shell).workspace_directory();
    // Other files may lie beside these two; the accepted workspace and the ring file of generation
    // 1 must be there.
    EXPECT_THAT(shell.disk.paths(),
                IsSupersetOf({workspace.accepted_workspace().path().value,
                              workspace.ring_file(api::ring::RingGeneration(1)).path().value}));
}

TEST(SignIn, ASecondDeviceRegistersAsANewClientAndWaitsToBeAdmitted) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    server.advance(std::chrono::minutes(1));

    ScriptedShell second(server, device(2));
    sign_in(second, server, ada_email);
    // Any authenticated kind ends the wait, because this client is still pending and an active
    // session would be the wrong thing to wait for.
    ASSERT_TRUE(second.run_until([](const view::ViewModel& view) {
        return orvella::holds_alternative<view::Stage::Authenticated>(view.stage.value);
    }));
    EXPECT_THAT(requests(second, server), Contains("POST v2/auth/register"));

    const auto scope = stored_scope(second);
    // Same user but another client, so the two devices' scopes differ although they share the
    // account.
    EXPECT_EQ(scope.user, stored_scope(first).user);
    EXPECT_NE(scope.client, stored_scope(first).client);
    // The identity is already stored while the client waits, but an exact match leaves no room for
    // workspace files.
    EXPECT_THAT(second.disk.paths(), ElementsAre(scope.cloud_file_path().path().value,
                                                 scope.identity_file_path().path().value,
                                                 current_session_path(), device_path()));
    EXPECT_EQ(cloud_file(second, scope)->snapshot.access_state(),
              api::client::ClientAccessState::Pending);
    EXPECT_EQ(second.keychain.at(keychain_key(scope, "clientAccessState")), "pending");
    // The same two items as for an active client: waiting shows in the state's value, not in a
    // missing token.
    EXPECT_THAT(second.keychain.keys(), ElementsAre(keychain_key(scope, "clientAccessState"),
                                                    keychain_key(scope, "clientToken")));
}

}  // namespace
}  // namespace orvella::e2e
