// temporal::recurrence::daily: every `interval` days.
#pragma once

#include <string>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/interval.hpp"

namespace orvella::temporal::recurrence::daily {

struct DailyRecurrenceSchedule {
    // Starts as 1 and cannot be zero, so a step asks for a move of at least one day.
    Interval interval;

    // An interval of 3 takes 2026-01-07 to 2026-01-10.
    date::Date next_occurrence_after(date::Date date) const;
    std::string into_string(date::Date starting) const;

    friend bool operator==(const DailyRecurrenceSchedule&,
                           const DailyRecurrenceSchedule&) = default;
};

std::string debug_string(const DailyRecurrenceSchedule& schedule);

}  // namespace orvella::temporal::recurrence::daily
