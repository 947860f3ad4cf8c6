/*
 * Tells a wait on two devices when to give up: neither view has changed for longer than both the
 * clock budget, summed from the steps passed in, and the wall budget in real time.
 */
#include "tests/e2e/device_progress.hpp"

#include <algorithm>

namespace orvella::e2e {

DeviceProgress::DeviceProgress(const testing::support::ScriptedShell& one,
                               const testing::support::ScriptedShell& other,
                               std::chrono::nanoseconds clock_budget,
                               std::chrono::milliseconds wall_budget)
    : one_(one),
      other_(other),
      clock_budget_(clock_budget),
      wall_budget_(wall_budget),
      // The wait's start counts as a change: the budgets run from there at the earliest.
      changed_(std::chrono::steady_clock::now()) {}

std::chrono::steady_clock::time_point DeviceProgress::last_change() const {
    return std::max({changed_, one_.last_view_change(), other_.last_view_change()});
}

bool DeviceProgress::stalled(std::chrono::nanoseconds step) {
    const auto changed = last_change();
    // The call that sees a change drops its own step: with a 10 s budget and 4 s steps, the third
    // unchanged call after it, at 12 s, first exceeds the budget.
    unchanged_for_ = changed == changed_ ? unchanged_for_ + step : std::chrono::nanoseconds{};
    changed_ = changed;
    return unchanged_for_ > clock_budget_ &&
           std::chrono::steady_clock::now() - changed_ > wall_budget_;
}

}  // namespace orvella::e2e
