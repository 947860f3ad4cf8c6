// A signed-in device through a server outage of two minutes, against the local server: what its
// window says of the connection while the server is down, and that its event stream comes back
// without a restart once the server does, so an admission request reaches it within seconds; and
// a device downloading its workspace while the server is down, whose opening screen says the
// server cannot be reached and offers Sign Out, and opens once the server answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using view::authenticated::cloud_session::ConnectionStatusViewModel;

ConnectionStatusViewModel connection(ScriptedShell& shell) {
    return session_of(shell.view())->session;
}

// Moves the device's clock on a second at a time, as a running application, until `done` holds;
// the seconds it took, or none when `limit` passed first.
std::optional<std::chrono::seconds> seconds_until(ScriptedShell& shell,
                                                  const std::function<bool()>& done,
                                                  std::chrono::seconds limit) {
    for (std::chrono::seconds waited{0}; waited <= limit; waited += 1s) {
        if (done()) {
            return waited;
        }
        shell.advance(1s);
    }
    return std::nullopt;
}

TEST(Outage, TheEventStreamReturnsAfterTwoMinutesDownAndBringsAnAdmissionRequestWithinSeconds) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    ASSERT_TRUE(opens_workspace(first));
    ASSERT_TRUE(first.run_until([](const view::ViewModel& view) {
        return session_of(view)->session == ConnectionStatusViewModel::Online;
    }));
    ASSERT_TRUE(first.streaming());

    server.stop();
    first.settle();
    // At once the window says the connection is being re-established, and once the counted
    // reconnect attempts are spent (1 + 2 + 4 + 8 + 16 seconds, each jittered over its upper
    // half), that the device is offline.
    EXPECT_EQ(connection(first), ConnectionStatusViewModel::Reconnecting);
    const auto offline = seconds_until(
        first, [&] { return connection(first) == ConnectionStatusViewModel::Offline; }, 60s);
    ASSERT_TRUE(offline.has_value());
    EXPECT_GE(*offline, 15s);
    EXPECT_LE(*offline, 33s);
    for (auto down = *offline; down < 120s; down += 5s) {
        first.advance(5s);
        ASSERT_EQ(connection(first), ConnectionStatusViewModel::Offline);
    }

    // Back after two minutes: the device reconnects on its own and says so.
    server.resume();
    const auto reconnected = seconds_until(
        first,
        [&] {
            first.settle();
            return first.streaming() && connection(first) == ConnectionStatusViewModel::Online;
        },
        10s);
    ASSERT_TRUE(reconnected.has_value()) << "the event stream never came back";

    // A new device asks to be admitted; the stream's poke shows its request on the first device
    // without the clock moving on.
    ScriptedShell second(server, device(2));
    join_as_pending(second, server);
    using view::authenticated::active::ready::workflow::admit::AdmitStageViewModel;
    EXPECT_TRUE((workflow_shows<AccountWorkflow::Admit, AdmitStageViewModel::Review>(first)))
        << "the request never reached the first device";
    EXPECT_LE(*reconnected, 10s);
}

// The opening screen while it waits on a server it cannot reach; none while it shows another.
const view::authenticated::active::ActiveViewModel::Unreachable* unreachable_opening(
    const view::ViewModel& view) {
    using Kind = view::authenticated::AuthenticatedViewModelKind;
    using Active = view::authenticated::active::ActiveViewModel;
    const auto* session = session_of(view);
    const auto* active =
        session == nullptr ? nullptr : orvella::get_if<Kind::Active>(&session->kind.value);
    return active == nullptr ? nullptr
                             : orvella::get_if<Active::Unreachable>(&active->active.value);
}

TEST(Outage, AFirstDownloadWhileTheServerIsDownSaysSoOffersSignOutAndOpensOnceItAnswers) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    // Started again with nothing of the workspace stored, as after Download Again: the workspace
    // comes from the server, which is down.
    onboard_then_forget_the_workspace(shell, server);
    server.stop();
    shell.send(send::launch(server));
    const auto said = seconds_until(
        shell, [&] { return unreachable_opening(shell.view()) != nullptr; }, 10s);
    ASSERT_TRUE(said.has_value()) << "the opening never said the server cannot be reached";
    const auto shown = shell.view();
    const auto* waiting = unreachable_opening(shown);
    EXPECT_EQ(waiting->message,
              "Orvella cannot reach the server. Your workspace opens as soon as the server "
              "answers, or you can sign out.");
    EXPECT_EQ(waiting->sign_out, view::authenticated::logout_command("en"));
    EXPECT_TRUE(waiting->sign_out.enabled);
    // It keeps saying so while the server stays down.
    for (int round = 0; round < 6; ++round) {
        shell.advance(5s);
        ASSERT_NE(unreachable_opening(shell.view()), nullptr) << "after " << round * 5 << " s";
    }

    server.resume();
    const auto opened = seconds_until(
        shell, [&] { return workspace_of(shell.view()) != nullptr; }, 40s);
    ASSERT_TRUE(opened.has_value()) << "the workspace never opened once the server answered";
    EXPECT_THAT(listed_names(shell), ::testing::Contains("Grace Hopper"));
}

}  // namespace
}  // namespace orvella::e2e
