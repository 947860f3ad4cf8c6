/*
 * Reads a failed cloud request's CloudError and answers two questions: whether the task goes on,
 * and how long it waits before asking again. The predicates look only at which alternative the
 * error or its conflict holds. For the wait, retry_delay takes the server's Retry-After through
 * bounded_retry_after, or else spreads the scheduled delay with jittered. No state is kept between
 * calls; the attempt count lives in the RetryPolicy the caller holds.
 */
#include "app/core/workspace_sync/server_answer/server_answer.hpp"

#include <sodium.h>

#include <algorithm>
#include <limits>

namespace orvella::workspace_sync::server_answer {

namespace {

using effects::http::types::CloudError;
using state_machine::retry::Duration;

constexpr std::uint64_t nanos_per_second = Duration::nanos_per_second;
constexpr std::uint64_t shortest_jittered_nanos = 1'000'000;

}  // namespace

bool is_unknown_conflict(const CloudError& error) {
    const auto* conflict = orvella::get_if<CloudError::Conflict>(&error.value);
    return conflict != nullptr &&
           orvella::holds_alternative<effects::http::types::CloudConflict::Message>(
               conflict->conflict.value);
}

// Not the opposite of is_unknown_conflict: a storage quota conflict, for one, is in neither group,
// so both return false for it.
bool is_settled_conflict(const CloudError& error) {
    using effects::http::types::CloudConflict;
    const auto* refused = orvella::get_if<CloudError::Conflict>(&error.value);
    if (refused == nullptr) {
        return false;
    }
    const auto& conflict = refused->conflict.value;
    return orvella::holds_alternative<CloudConflict::RingGeneration>(conflict) ||
           orvella::holds_alternative<CloudConflict::WorkspaceBasisSuperseded>(conflict) ||
           orvella::holds_alternative<CloudConflict::SnapshotRequired>(conflict) ||
           orvella::holds_alternative<CloudConflict::RekeySnapshotRequired>(conflict) ||
           orvella::holds_alternative<CloudConflict::RekeyNotRequired>(conflict);
}

bool push_rides_out(const CloudError& error) {
    return is_transient(error) || is_unknown_conflict(error);
}

bool any_answer_ends_wait(const CloudError& error) {
    return orvella::holds_alternative<CloudError::TooManyRequests>(error.value) ||
           bounded_retry_after(error).has_value() || is_unknown_conflict(error);
}

state_machine::retry::RetryPolicy transient_retry_policy(std::uint32_t maximum_attempts) {
    return state_machine::retry::RetryPolicy({1, 0}, longest_transient_delay, maximum_attempts);
}

Duration jittered(Duration delay) {
    // Delays past a few hours only come from a bounded Retry-After, never from here; saturate.
    constexpr std::uint64_t most_seconds =
        std::numeric_limits<std::uint64_t>::max() / nanos_per_second / 2;
    // The cap on seconds leaves half the 64-bit range free, so neither the product nor the added
    // nanos can wrap.
    const std::uint64_t nanos =
        std::min(delay.seconds, most_seconds) * nanos_per_second + delay.nanos;
    const std::uint64_t half = nanos / 2;
    // randombytes_uniform draws below 2^32; spread in steps of whatever keeps the count in range.
    const std::uint64_t step = half / std::numeric_limits<std::uint32_t>::max() + 1;
    // For 30 s, half is 15,000,000,000 ns and step is 4, giving 3,750,000,000 steps. Since step is
    // rounded up, steps + 1 still fits 32 bits.
    const auto steps = static_cast<std::uint32_t>(half / step);
    const std::uint64_t spread = steps == 0 ? 0 : randombytes_uniform(steps + 1) * step;
    const std::uint64_t total = std::max(nanos - half + spread, shortest_jittered_nanos);
    return {total / nanos_per_second, static_cast<std::uint32_t>(total % nanos_per_second)};
}

std::optional<Duration> bounded_retry_after(const CloudError& error) {
    std::optional<std::uint64_t> seconds;
    if (const auto* limited = orvella::get_if<CloudError::TooManyRequests>(&error.value)) {
        seconds = limited->retry_after_seconds;
    } else if (const auto* server = orvella::get_if<CloudError::ServerError>(&error.value)) {
        seconds = server->retry_after_seconds;
    }
    if (!seconds) {
        return std::nullopt;
    }
    // A Retry-After of 0 becomes 1 s, so a server cannot cause an immediate retry loop.
    return Duration{std::clamp<std::uint64_t>(*seconds, 1, longest_retry_after.seconds), 0};
}

Duration retry_delay(Duration scheduled, const CloudError& error) {
    // The server's own wait is used exactly, without jitter, even when it is shorter than the
    // scheduled delay.
    return bounded_retry_after(error).value_or(jittered(scheduled));
}

}  // namespace orvella::workspace_sync::server_answer
