// temporal::recurrence::yearly: in listed months, every `interval` years.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/interval.hpp"
#include "lib/temporal/recurrence/monthly.hpp"

namespace orvella::temporal::recurrence::yearly {

struct YearlyRecurrenceSchedule {
    Interval interval;
    // Non-empty, in the order written.
    std::vector<date::Month> months;
    // Absent: the day of the month of the date the search starts from.
    std::optional<monthly::OrdinalMonthlyRecurrence> ordinal;

    // The earliest candidate after `date` in its own year, else the earliest in the first of
    // the next 100 interval years that has one; `date` itself when none has.
    date::Date next_occurrence_after(date::Date date) const;
    std::string into_string(date::Date starting) const;

    friend bool operator==(const YearlyRecurrenceSchedule&,
                           const YearlyRecurrenceSchedule&) = default;
};

std::string debug_string(const YearlyRecurrenceSchedule& schedule);

}  // namespace orvella::temporal::recurrence::yearly
