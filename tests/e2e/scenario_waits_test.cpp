// How long the waits of the scenarios last on the real core: they end after a stretch without
// progress, and what only shows that the device is connected (the event stream's keepalives) is
// no progress; a changed view is, and the clock moved on alone is not.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/core/view/wire.hpp"
#include "server/policy.hpp"
#include "tests/e2e/device_progress.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto stall = 600ms;

bool never(const view::ViewModel&) {
    return false;
}

TEST(ScenarioWaits, EndAfterAStretchWithoutProgressThoughTheStreamKeepsSendingKeepalives) {
    devserver::Policy policy;
    // Often within the stall, rarely enough for each settling to see its quiet period.
    policy.keepalive_interval = stall / 4;
    LocalServer server(policy);
    ScriptedShell shell(server, device(1));
    shell.set_quiet_period(stall / 12);
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    ASSERT_TRUE(shell.streaming());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(shell.run_until(never, stall));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, stall);
    EXPECT_LT(waited, 20 * stall) << "the keepalives kept the wait going";
}

TEST(ScenarioWaits, TwoDevicesStallOnlyOnceNeitherViewChangedForBothBudgets) {
    const temporal::time::Instant noon{1'773'144'000, 0};  // 2026-03-10T12:00:00Z
    ScriptedShell one(noon);
    ScriptedShell other(noon);
    DeviceProgress progress(one, other, 10s, stall);
    // The clock's budget spent within a moment: real time has not run out.
    EXPECT_FALSE(progress.stalled(11s));
    std::this_thread::sleep_for(stall + 50ms);
    EXPECT_TRUE(progress.stalled(0s)) << "both budgets ran out with no change";

    // A changed view starts both budgets again.
    other.send(send::launch_production("https://api.orvella.test"));
    other.settle();
    EXPECT_FALSE(progress.stalled(11s));
    std::this_thread::sleep_for(stall + 50ms);
    EXPECT_FALSE(progress.stalled(5s)) << "real time ran out, the clock's budget did not";
    EXPECT_TRUE(progress.stalled(6s));
}

}  // namespace
}  // namespace orvella::e2e
