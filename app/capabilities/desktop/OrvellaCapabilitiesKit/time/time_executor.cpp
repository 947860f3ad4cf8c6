/*
 * Turns each time request into either an immediate answer through the resolver or a timer on the
 * clock whose action answers later under the same request id. Timer actions reach the executor
 * only through a weak pointer, so one that outlives it does nothing.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/time_executor.hpp"

#include "lib/variant/variant.hpp"

namespace orvella::capabilities::time {

using effects::time::TimeRequest;
using effects::time::TimeResponse;

TimeExecutor::TimeExecutor(Resolver& resolver, ClockStrategy& clock)
    : resolver_(resolver), clock_(clock), lifetime_(std::make_shared<TimeExecutor*>(this)) {}

void TimeExecutor::execute(std::uint32_t request_id, const TimeRequest& request) {
    const auto later = [weak = std::weak_ptr<TimeExecutor*>(lifetime_),
                        request_id](TimeResponse response) {
        // The closure owns its copy of the response, because it runs long after `execute` has
        // returned and the request may be gone.
        return [weak, request_id, response = std::move(response)] {
            if (const auto alive = weak.lock()) {
                (*alive)->resolver_.answer(request_id, response);
            }
        };
    };
    orvella::visit(
        [&](const auto& time) {
            using Case = std::decay_t<decltype(time)>;
            if constexpr (std::is_same_v<Case, TimeRequest::Now>) {
                resolver_.answer(request_id, TimeResponse{TimeResponse::Now{clock_.now()}});
            } else if constexpr (std::is_same_v<Case, TimeRequest::NotifyAt>) {
                clock_.schedule(time.id.value, time.instant,
                                later({TimeResponse::InstantArrived{time.id}}));
            } else if constexpr (std::is_same_v<Case, TimeRequest::NotifyAfter>) {
                // The delay is counted from the reading taken here and becomes an absolute
                // instant, so both kinds of notification share one scheduling path.
                clock_.schedule(time.id.value, adding_nanos(clock_.now(), time.duration.nanos),
                                later({TimeResponse::DurationElapsed{time.id}}));
            } else {
                // Cancelling comes before answering, so once `Cleared` is reported the timer's
                // action can no longer run.
                clock_.cancel(time.id.value);
                resolver_.answer(request_id, TimeResponse{TimeResponse::Cleared{time.id}});
            }
        },
        request.value);
}

}  // namespace orvella::capabilities::time
