// The one schedule of delayed retries in the core: exponential back-off with a ceiling and a
// bounded number of attempts. It only computes delays; the retrying state sets the timer.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvella::state_machine::retry {

// Whole seconds and the nanoseconds below one second.
struct Duration {
    static constexpr std::uint32_t nanos_per_second = 1'000'000'000;

    std::uint64_t seconds = 0;
    std::uint32_t nanos = 0;

    static constexpr Duration largest() {
        return Duration{std::numeric_limits<std::uint64_t>::max(), nanos_per_second - 1};
    }

    friend auto operator<=>(const Duration&, const Duration&) = default;
};

struct Attempt {
    Duration delay;
    // 1 for the first attempt after construction or reset.
    std::uint32_t number = 0;

    friend bool operator==(const Attempt&, const Attempt&) = default;
};

class RetryPolicy {
  public:
    RetryPolicy(Duration initial_delay, Duration maximum_delay, std::uint32_t maximum_attempts);

    // The next attempt's delay and number, doubling the delay for the one after (up to the
    // maximum delay); nothing, and no change, once the attempts are used up.
    std::optional<Attempt> next_attempt();

    // Back to the first attempt with the initial delay; called when the retried work succeeds.
    void reset();

  private:
    Duration current_delay_;
    Duration initial_delay_;
    Duration maximum_delay_;
    std::uint32_t attempts_ = 0;
    std::uint32_t maximum_attempts_;
};

}  // namespace orvella::state_machine::retry
