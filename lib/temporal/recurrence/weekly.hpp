// temporal::recurrence::weekly: on listed weekdays, every `interval` weeks.
#pragma once

#include <string>
#include <vector>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/interval.hpp"

namespace orvella::temporal::recurrence::weekly {

struct WeeklyRecurrenceSchedule {
    Interval interval;
    // Non-empty, in the order written; neither sorted nor freed of duplicates.
    std::vector<date::Weekday> days;

    // The nearest listed weekday strictly after `date`, then (interval - 1) more weeks: with
    // several weekdays the extra weeks are added at every step.
    date::Date next_occurrence_after(date::Date date) const;
    std::string into_string(date::Date starting) const;

    friend bool operator==(const WeeklyRecurrenceSchedule&,
                           const WeeklyRecurrenceSchedule&) = default;
};

std::string debug_string(const WeeklyRecurrenceSchedule& schedule);

}  // namespace orvella::temporal::recurrence::weekly
