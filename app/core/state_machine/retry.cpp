/*
 * Hands out delays that double up to a maximum until the attempts run out. With 1 s at first and 5
 * s at most, the delays are 1, 2, 4, 5 and 5 s.
 */
#include "app/core/state_machine/retry.hpp"

#include <algorithm>

namespace orvella::state_machine::retry {
namespace {

// Exact doubling, carrying nanoseconds into seconds; saturates at the largest duration.
Duration doubled(Duration delay) {
    const std::uint64_t nanos = std::uint64_t{delay.nanos} * 2;
    std::uint64_t seconds = 0;
    // 1.6 s doubles to 2 s and 1,200,000,000 ns, which carries to 3.2 s. Without saturation an
    // overflow would wrap to a short delay, and `std::min` in `next_attempt` would prefer it to
    // the maximum.
    if (__builtin_mul_overflow(delay.seconds, std::uint64_t{2}, &seconds) ||
        __builtin_add_overflow(seconds, nanos / Duration::nanos_per_second, &seconds)) {
        return Duration::largest();
    }
    return Duration{seconds, static_cast<std::uint32_t>(nanos % Duration::nanos_per_second)};
}

}  // namespace

RetryPolicy::RetryPolicy(Duration initial_delay, Duration maximum_delay,
                         std::uint32_t maximum_attempts)
    : current_delay_(initial_delay),
      initial_delay_(initial_delay),
      maximum_delay_(maximum_delay),
      maximum_attempts_(maximum_attempts) {}

std::optional<Attempt> RetryPolicy::next_attempt() {
    if (attempts_ >= maximum_attempts_) {
        return std::nullopt;
    }
    ++attempts_;
    const Duration delay = current_delay_;
    current_delay_ = std::min(doubled(current_delay_), maximum_delay_);
    return Attempt{delay, attempts_};
}

void RetryPolicy::reset() {
    attempts_ = 0;
    current_delay_ = initial_delay_;
}

}  // namespace orvella::state_machine::retry
