// Recovering an account on a fresh device with its recovery key, against the local server
// through the core's byte interface, and exactly what the device stored afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/devices.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionStatus;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using view::scene::SceneViewModel;

TEST(Recovery, AFreshDeviceRecoversTheAccountWithItsRecoveryKey) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    const auto key = register_account(first, server, ada_email);
    const auto lost = stored_scope(first);

    ScriptedShell fresh(server, device(2));
    fresh.send(send::launch(server));
    ASSERT_TRUE(reaches(fresh, SceneViewModel::Authenticating));
    fresh.send(send::email(ada_email));
    fresh.send(send::recover());
    fresh.settle();
    fresh.send(send::recovery_code(server.code("recover", ada_email)));
    fresh.settle();
    fresh.send(send::recovery_key(key));
    fresh.send(send::submit_recovery_key());
    ASSERT_TRUE(reaches(fresh, SceneViewModel::Active));
    EXPECT_THAT(requests(fresh, server),
                IsSupersetOf({"POST v2/auth/recover/request-verification",
                              "POST v2/auth/recover/verify-email", "POST v2/auth/recover/verify",
                              "GET v2/client"}));

    const auto scope = stored_scope(fresh);
    EXPECT_EQ(scope.user, lost.user);
    EXPECT_NE(scope.client, lost.client);
    EXPECT_EQ(current_session(fresh)->status, CurrentSessionStatus::Active);
    EXPECT_EQ(cloud_file(fresh, scope)->snapshot.access_state(),
              api::client::ClientAccessState::Active);
    // Once the workspace is open the device keeps its files beside the session's; the recovery
    // moved the account's ring on.
    ASSERT_TRUE(opens_workspace(fresh));
    fresh.settle();
    EXPECT_EQ(fresh.disk.paths(), opened_workspace_files(scope, 2));
    EXPECT_THAT(fresh.keychain.keys(), ElementsAre(keychain_key(scope, "clientAccessState"),
                                                   keychain_key(scope, "clientToken")));
    EXPECT_EQ(fresh.keychain.at(keychain_key(scope, "clientAccessState")), "active");
}

}  // namespace
}  // namespace orvella::e2e
