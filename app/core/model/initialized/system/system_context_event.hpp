// The events of the system context: the shell's report of a time change, and the result of one
// time check.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/time/timezone.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::system {

// Whether a check schedules the next one: one chain of quarter-hour checks runs per run of the
// initialized phase, and checks made for a time change add nothing to it.
enum class NextCheck : std::uint8_t { NextQuarterHour, AlreadyScheduled };

struct SystemContextEvent {
    struct TimeChanged {
        friend bool operator==(const TimeChanged&, const TimeChanged&) = default;
    };
    struct TimeFetched {
        temporal::time::Instant instant;
        effects::time::timezone::TimezoneResponse zone;
        NextCheck next = NextCheck::AlreadyScheduled;
        // The run of the initialized phase that asked: a timer left over from an earlier run
        // must not start a second chain in this one.
        std::uint64_t phase = 0;
        friend bool operator==(const TimeFetched&, const TimeFetched&) = default;
    };
    Variant<TimeChanged, TimeFetched> value;
    friend bool operator==(const SystemContextEvent&, const SystemContextEvent&) = default;
};

// "time changed" or "time fetched", for log records.
std::string to_string(const SystemContextEvent& event);

}  // namespace orvella::model::initialized::system
