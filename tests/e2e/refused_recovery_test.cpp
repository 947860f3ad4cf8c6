// A recovery started on a device whose client is still active, after it signed out: the server
// refuses it and sends the person back to sign in, and signing in then resumes the device's own
// client, straight to the workspace, whether the application kept running or was started again
// on the refusal's screen. The device's identity, client and keychain stay as they were. A second
// data folder on the same machine is the same device to the server but holds no client of it:
// refused alike, it signs in as a new client that waits for approval.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/recovery/workflow.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using ::testing::Contains;
using ::testing::Not;
using view::authenticating::AuthenticatingStageViewModel;
using view::authenticating::recovery::RecoveryStageViewModel;

// The recovery's failure screen; none while the window shows another.
const RecoveryStageViewModel::Failed* recovery_failure(const view::ViewModel& view) {
    const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
    if (stage == nullptr) {
        return nullptr;
    }
    const auto* recovery =
        orvella::get_if<AuthenticatingStageViewModel::Recovery>(&stage->activity->stage.value);
    return recovery == nullptr
               ? nullptr
               : orvella::get_if<RecoveryStageViewModel::Failed>(&recovery->workflow->stage.value);
}

// Asks the e-mail page to recover the account with a code from the server; the refusal, or none
// when the recovery was not refused.
std::optional<RecoveryStageViewModel::Failed> recovery_refused(ScriptedShell& shell,
                                                               LocalServer& server) {
    // A new code for the address may be asked for only some time after the last one.
    server.advance(std::chrono::minutes(1));
    shell.send(send::email(ada_email));
    shell.send(send::recover());
    shell.settle();
    shell.send(send::recovery_code(server.code("recover", ada_email)));
    if (!shell.run_until(
            [](const view::ViewModel& view) { return recovery_failure(view) != nullptr; })) {
        return std::nullopt;
    }
    return *recovery_failure(shell.view());
}

// Signs in from the e-mail page with a code from the server and settles until the workspace opens
// or the device waits for approval.
bool signs_in_again(ScriptedShell& shell, LocalServer& server) {
    server.advance(std::chrono::minutes(1));
    shell.send(send::email(ada_email));
    shell.send(send::sign_in());
    shell.settle();
    shell.send(send::code(server.code("sign-in", ada_email)));
    return shell.run_until([](const view::ViewModel& view) {
        return workspace_of(view) != nullptr || waits_for_approval(view);
    });
}

TEST(RefusedRecovery, SigningInAfterItResumesTheDevicesActiveClient) {
    const struct {
        const char* name;
        // Started again on the refusal's screen rather than going back to sign in from it.
        bool restarted;
    } cases[] = {{"back to sign in", false}, {"started again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server;
        ScriptedShell shell(server, device(1));
        register_account(shell, server, ada_email);
        ASSERT_TRUE(opens_workspace(shell));
        const auto scope = stored_scope(shell);
        const auto identity = shell.disk.at(scope.identity_file_path().path().value);
        shell.send(send::log_out());
        ASSERT_TRUE(asks_for_email(shell));

        const auto refused = recovery_refused(shell, server);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->message,
                  "Recovery is for a lost or unavailable device. Go back to the sign-in screen "
                  "and sign in instead.");
        if (c.restarted) {
            shell.restart();
            shell.send(send::launch(server));
        } else {
            shell.send(refused->retry.event);
        }
        ASSERT_TRUE(asks_for_email(shell));
        const auto sent = requests(shell, server).size();
        ASSERT_TRUE(signs_in_again(shell, server));
        EXPECT_FALSE(waits_for_approval(shell.view()));
        EXPECT_NE(workspace_of(shell.view()), nullptr);
        const auto after = requests(shell, server);
        EXPECT_THAT(std::vector(after.begin() + static_cast<std::ptrdiff_t>(sent), after.end()),
                    Not(Contains("POST v2/auth/register")));
        EXPECT_EQ(stored_scope(shell), scope);
        EXPECT_EQ(shell.disk.at(scope.identity_file_path().path().value), identity);
        EXPECT_EQ(shell.keychain.at(keychain_key(scope, "clientAccessState")), "active");
    }
}

TEST(RefusedRecovery, AnotherDataFolderOfTheDeviceSignsInAsANewClient) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    ASSERT_TRUE(opens_workspace(first));
    const auto active = stored_scope(first);

    ScriptedShell other_folder(server, device(1));
    other_folder.send(send::launch(server));
    ASSERT_TRUE(asks_for_email(other_folder));
    const auto refused = recovery_refused(other_folder, server);
    ASSERT_TRUE(refused.has_value());
    other_folder.send(refused->retry.event);
    ASSERT_TRUE(asks_for_email(other_folder));
    ASSERT_TRUE(signs_in_again(other_folder, server));
    EXPECT_TRUE(waits_for_approval(other_folder.view()));
    EXPECT_THAT(requests(other_folder, server), Contains("POST v2/auth/register"));
    EXPECT_NE(stored_scope(other_folder).client, active.client);
    EXPECT_EQ(stored_scope(first), active);
}

}  // namespace
}  // namespace orvella::e2e
