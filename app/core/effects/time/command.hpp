// Builders of time and time-zone requests.
#pragma once

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/effects/time/timezone.hpp"

namespace orvella::effects::time::command {

// Asks the shell for the current instant; the continuation receives a TimeResponse.
template <class E, class F>
runtime::Command<E> now(F continuation) {
    return request_once<E>(TimeRequest{TimeRequest::Now{}}, std::move(continuation));
}

// Asks for the device's time zone, answered inside the core before the step that asked returns;
// the continuation receives a timezone::TimezoneResponse.
template <class E, class F>
runtime::Command<E> resolve_timezone(F continuation) {
    return request_once<E>(timezone::TimezoneRequest{}, std::move(continuation));
}

}  // namespace orvella::effects::time::command
