/*
 * Keeps scripted time as a system clock time point, with the waiting timers in a map by timer id.
 * `schedule` turns both kinds of request into an absolute due time, and `take_due` removes and
 * returns what the current time has reached.
 */
#include "tests/support/scripted_clock.hpp"

#include <algorithm>

#include "lib/variant/variant.hpp"

namespace orvella::testing::support {

using effects::time::TimeRequest;
using effects::time::TimeResponse;

namespace {

// Seconds and nanoseconds are summed first, then cut to the system clock's tick, which may be
// coarser than a nanosecond.
std::chrono::system_clock::time_point time_point_of(temporal::time::Instant instant) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(instant.seconds) + std::chrono::nanoseconds(instant.nanos)));
}

}  // namespace

ScriptedClock::ScriptedClock(temporal::time::Instant now) : now_(time_point_of(now)) {}

temporal::time::Instant ScriptedClock::now() const {
    return temporal::time::Instant::from(now_);
}

void ScriptedClock::schedule(std::uint32_t request_id, const TimeRequest& request) {
    if (const auto* at = orvella::get_if<TimeRequest::NotifyAt>(&request.value)) {
        timers_[at->id.value] = {time_point_of(at->instant),
                                 {request_id, {TimeResponse::InstantArrived{at->id}}}};
    } else if (const auto* after = orvella::get_if<TimeRequest::NotifyAfter>(&request.value)) {
        // Counted from the scripted time at scheduling: 5 s asked for at 100 s is due at 105 s,
        // however the clock moves afterwards.
        const auto due = now_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                    std::chrono::nanoseconds(after->duration.nanos));
        timers_[after->id.value] = {due, {request_id, {TimeResponse::DurationElapsed{after->id}}}};
    }
}

std::vector<ScriptedClock::Fired> ScriptedClock::take_due() {
    std::vector<Timer> due;
    std::erase_if(timers_, [this, &due](const auto& entry) {
        // A timer due exactly now counts as due.
        if (entry.second.due > now_) {
            return false;
        }
        due.push_back(entry.second);
        return true;
    });
    // Entries were collected in id order and the sort is stable, so equal due times fire by
    // ascending id: timers 2 (due 5 s), 7 (3 s) and 9 (3 s) come out as 7, 9, 2.
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    std::vector<Fired> fired;
    for (auto& timer : due) {
        fired.push_back(std::move(timer.fired));
    }
    return fired;
}

}  // namespace orvella::testing::support
