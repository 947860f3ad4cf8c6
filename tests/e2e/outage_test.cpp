// A signed-in device through a server outage of two minutes, against the local server: what its
// window says of the connection while the server is down, and that its event stream comes back
// without a restart once the server does, so an admission request reaches it within seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"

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

}  // namespace
}  // namespace orvella::e2e
