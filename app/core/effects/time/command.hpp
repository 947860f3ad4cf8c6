// Builders of time and time-zone requests.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/effects/time/timezone.hpp"
#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects::time::command {

// Asks the shell for the current instant; the continuation receives a TimeResponse.
template <class E, class F>
runtime::Command<E> now(F continuation) {
    return request_once<E>(TimeRequest{TimeRequest::Now{}}, std::move(continuation));
}

// Asks for the current instant; the continuation receives it. The shell answers the request with
// the instant: any other answer breaks that contract, as an answer of another kind does, and
// stops the core wherever it arrives.
template <class E, class F>
runtime::Command<E> now_instant(F continuation) {
    return now<E>([continuation = std::move(continuation)](TimeResponse response) mutable {
        const auto* answered = orvella::get_if<TimeResponse::Now>(&response.value);
        if (answered == nullptr) {
            shared::panic("time request answered without the current time");
        }
        return continuation(answered->instant);
    });
}

// Asks for the device's time zone, answered inside the core before the step that asked returns;
// the continuation receives a timezone::TimezoneResponse.
template <class E, class F>
runtime::Command<E> resolve_timezone(F continuation) {
    return request_once<E>(timezone::TimezoneRequest{}, std::move(continuation));
}

// A timer identifier not used before in this process, so that no two timers share one.
inline TimerId next_timer_id() {
    static std::atomic<std::uint64_t> next{1};
    return TimerId{next.fetch_add(1, std::memory_order_relaxed)};
}

// Arms a one-shot timer under `id`, which the caller keeps to clear the timer or to recognise
// its answer; the continuation receives the TimeResponse (durationElapsed when it fired).
template <class E, class F>
runtime::Command<E> notify_after(TimerId id, Duration duration, F continuation) {
    return request_once<E>(TimeRequest{TimeRequest::NotifyAfter{id, duration}},
                           std::move(continuation));
}

// Arms a one-shot timer under a fresh identifier.
template <class E, class F>
runtime::Command<E> notify_after(Duration duration, F continuation) {
    return notify_after<E>(next_timer_id(), duration, std::move(continuation));
}

// Cancels the timer armed under `id`; the continuation receives the TimeResponse.
template <class E, class F>
runtime::Command<E> clear(TimerId id, F continuation) {
    return request_once<E>(TimeRequest{TimeRequest::Clear{id}}, std::move(continuation));
}

}  // namespace orvella::effects::time::command
