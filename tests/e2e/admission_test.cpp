// A second device of the account admitted from the first against the local server, through the
// core's byte interface: what the admitting device shows at each step, the re-key that lets the
// new device read the workspace, and what each device stored afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using view::authenticated::active::ready::workflow::admit::AdmitStageViewModel;

template <class Stage>
std::optional<Stage> admission_shows(ScriptedShell& shell) {
    return workflow_shows<AccountWorkflow::Admit, Stage>(shell);
}

TEST(Admission, TheFirstDeviceAdmitsTheSecondWhichThenOpensTheReKeyedWorkspace) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    ASSERT_TRUE(opens_workspace(first));
    ScriptedShell second(server, device(2));
    join_as_pending(second, server);

    // The first device's poll after the poke lists the request: the sheet opens on its own.
    const auto review = admission_shows<AdmitStageViewModel::Review>(first);
    ASSERT_TRUE(review.has_value());
    auto view = first.view();
    const auto& heading = open_workflow<AccountWorkflow::Admit>(view)->workflow->heading;
    EXPECT_EQ(heading, "Approve a device");
    EXPECT_EQ(review->client.client_id, to_string(stored_scope(second).client));
    EXPECT_EQ(review->client.device_name, "Test Machine 2");
    EXPECT_EQ(review->client.shell_type, "linux");
    EXPECT_FALSE(review->client.remaining_label.has_value());
    EXPECT_FALSE(review->client.failure_message.has_value());
    EXPECT_TRUE(review->client.approve.enabled);
    EXPECT_TRUE(review->client.reject.enabled);

    first.send(review->client.approve.event);
    const auto completed = admission_shows<AdmitStageViewModel::Completed>(first);
    ASSERT_TRUE(completed.has_value());
    EXPECT_EQ(completed->title, "Test Machine 2 is ready");
    EXPECT_TRUE(completed->action.enabled);
    EXPECT_EQ(last_status(first, server, "POST v2/client/admit"), 200);
    // The re-key: a snapshot of the workspace encrypted to the ring that holds the new key.
    EXPECT_EQ(last_status(first, server, "POST v2/workspace/versions"), 200);

    first.send(completed->action.event);
    ASSERT_TRUE(shows_workspace_alone(first));
    ASSERT_TRUE(opens_workspace(second));
    EXPECT_THAT(requests(second, server), Contains("GET v2/workspace/versions"));

    const auto admitting = stored_scope(first);
    const auto admitted = stored_scope(second);
    EXPECT_EQ(first.disk.paths(), opened_workspace_files(admitting, 2));
    EXPECT_EQ(second.disk.paths(), opened_workspace_files(admitted, 2));
    EXPECT_EQ(cloud_file(second, admitted)->snapshot.access_state(),
              api::client::ClientAccessState::Active);
    EXPECT_EQ(second.keychain.at(keychain_key(admitted, "clientAccessState")), "active");
    EXPECT_THAT(second.keychain.keys(), ElementsAre(keychain_key(admitted, "clientAccessState"),
                                                    keychain_key(admitted, "clientToken")));
    EXPECT_EQ(first.keychain.keys(), client_keychain_keys(admitting));
    // Both sign-in windows list the two devices of the account, both active: the server told the
    // admitting device that its re-key activated the new one.
    for (auto* shell : {&first, &second}) {
        // The poll for the last poke waits for the least time between two polls for pokes.
        shell->advance(std::chrono::seconds(1));
        shell->settle();
        const auto shown = shell->view();
        std::vector<std::string> states;
        for (const auto& client : session_of(shown)->account_status.devices) {
            states.push_back(client.status.label);
        }
        EXPECT_THAT(states, ElementsAre("active", "active"));
    }
}

TEST(Admission, ARejectedDeviceForgetsTheClientAndAsksToSignInAgain) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    ASSERT_TRUE(opens_workspace(first));
    ScriptedShell second(server, device(2));
    join_as_pending(second, server);

    const auto review = admission_shows<AdmitStageViewModel::Review>(first);
    ASSERT_TRUE(review.has_value());
    first.send(review->client.reject.event);
    // The only request rejected, the sheet closes without a step of its own.
    ASSERT_TRUE(shows_workspace_alone(first));
    EXPECT_EQ(last_status(first, server, "POST v2/client/revoke"), 204);

    // The server ends the rejected client's stream; its next request is refused for good, so the
    // device forgets the client and starts over.
    ASSERT_TRUE(asks_for_email(second));
    EXPECT_EQ(second.disk.paths(), std::vector<std::string>{device_path()});
    EXPECT_THAT(second.keychain.keys(), IsEmpty());
    first.settle();
    EXPECT_EQ(first.disk.paths(), opened_workspace_files(stored_scope(first), 1));
    EXPECT_EQ(first.keychain.keys(), client_keychain_keys(stored_scope(first)));
    EXPECT_EQ(session_of(first.view())->account_status.devices.size(), 2u);
}

TEST(Admission, ADeviceThatSignsOutFromTheApprovalWaitWaitsAgainWhenItSignsInAgain) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    ASSERT_TRUE(opens_workspace(first));
    ScriptedShell second(server, device(2));
    join_as_pending(second, server);
    const auto pending = stored_scope(second);

    second.send(send::log_out());
    ASSERT_TRUE(asks_for_email(second));
    server.advance(std::chrono::minutes(1));
    second.send(send::email(ada_email));
    second.send(send::sign_in());
    second.settle();
    second.send(send::code(server.code("sign-in", ada_email)));
    ASSERT_TRUE(second.run_until([](const view::ViewModel& view) {
        const auto* session = session_of(view);
        return session != nullptr &&
               orvella::holds_alternative<
                   view::authenticated::AuthenticatedViewModelKind::Activating>(
                   session->kind.value);
    })) << "the device waits for approval again";
    EXPECT_EQ(stored_scope(second).user, pending.user);
    admit(first, second);
    EXPECT_TRUE(opens_workspace(second));
}

}  // namespace
}  // namespace orvella::e2e
