// Whether two devices still get on as a test moves their clocks on: a changed view on either one
// counts. They stalled once neither view changed for more than a budget of the test's clock and
// more than one of real time. The test's clock alone runs far ahead of a slow build's core (a
// sanitizer's, a loaded machine's), still deriving a key while minutes pass; real time alone would
// fail a wait that the clock makes long (a retry after minutes) when the steps themselves run
// slowly.
#pragma once

#include <chrono>

#include "tests/support/scripted_shell.hpp"

namespace orvella::e2e {

class DeviceProgress {
  public:
    DeviceProgress(const testing::support::ScriptedShell& one,
                   const testing::support::ScriptedShell& other,
                   std::chrono::nanoseconds clock_budget, std::chrono::milliseconds wall_budget);

    // Counts a step that moved the clocks on by `step`; whether the devices stalled by now.
    bool stalled(std::chrono::nanoseconds step);

  private:
    std::chrono::steady_clock::time_point last_change() const;

    const testing::support::ScriptedShell& one_;
    const testing::support::ScriptedShell& other_;
    std::chrono::nanoseconds clock_budget_;
    std::chrono::milliseconds wall_budget_;
    std::chrono::steady_clock::time_point changed_;
    std::chrono::nanoseconds unchanged_for_{};
};

}  // namespace orvella::e2e
