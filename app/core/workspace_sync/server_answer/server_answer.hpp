// Which server answers end a task and which only delay it, and how long to wait before
// asking again. Every request of the sync conductor and the cloud session reads its failures
// here, so a server's restart or a moment of load is ridden out the same way everywhere.
#pragma once

#include <optional>

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/state_machine/retry.hpp"

namespace orvella::workspace_sync::server_answer {

// Which answers are transient is the server error's own rule.
using effects::http::types::is_transient;

// True for a 409 whose body names no refusal this device knows: another tag, a plain message, no
// body or unreadable bytes.
bool is_unknown_conflict(const effects::http::types::CloudError& error);

// True for a 409 naming a refusal the workspace settles itself (a newer ring, a superseded basis,
// a snapshot asked for or not needed): it catches up with the server and pushes again.
bool is_settled_conflict(const effects::http::types::CloudError& error);

// True for an answer a push waits out and sends again: a transient one, or a 409 naming no known
// refusal, which says the server holds something this device has not seen yet; the pulls that
// run while the push waits bring it. A 409 that names its refusal keeps that refusal's own path.
bool push_rides_out(const effects::http::types::CloudError& error);

// True for a refusal that asks the device to wait rather than a fault: throttling, a Retry-After,
// or a 409 naming no known refusal. Any other request the server answers meanwhile shows the wait
// is over, so a retry waiting on such a refusal goes at once; a fault's back-off (a dropped
// connection, a 500) is kept, as another request's answer says nothing of the failing one.
bool any_answer_ends_wait(const effects::http::types::CloudError& error);

// The longest delay of the transient answers' schedule.
inline constexpr state_machine::retry::Duration longest_transient_delay{30, 0};

// The schedule of a transient answer's retries: 1 s doubling to `longest_transient_delay`, never
// given up unless the caller counts `maximum_attempts`.
state_machine::retry::RetryPolicy transient_retry_policy(std::uint32_t maximum_attempts);

// The longest wait a server's Retry-After is obeyed for; a longer one waits this long.
inline constexpr state_machine::retry::Duration longest_retry_after{300, 0};

// A delay spread over its upper half (so devices failed by one outage do not return together),
// never below 1 ms.
state_machine::retry::Duration jittered(state_machine::retry::Duration delay);

// The server's Retry-After of a 429 or a failed status (a 503's), bounded to 1 s to
// `longest_retry_after`; nothing without one.
std::optional<state_machine::retry::Duration> bounded_retry_after(
    const effects::http::types::CloudError& error);

// The wait before retrying after `error`: its bounded Retry-After when the server sent one;
// otherwise the schedule's delay, jittered.
state_machine::retry::Duration retry_delay(state_machine::retry::Duration scheduled,
                                           const effects::http::types::CloudError& error);

}  // namespace orvella::workspace_sync::server_answer
