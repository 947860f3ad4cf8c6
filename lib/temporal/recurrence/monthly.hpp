// temporal::recurrence::monthly: on listed days of the month, or on the Nth matching day.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/interval.hpp"
#include "lib/temporal/recurrence/units.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::temporal::recurrence::monthly {

// "first Monday", "last weekday", "next to last day", "second weekend day".
struct OrdinalMonthlyRecurrence {
    Ordinal ordinal = Ordinal::First;
    DaySpecification day = DaySpecification::Any;

    friend bool operator==(const OrdinalMonthlyRecurrence&,
                           const OrdinalMonthlyRecurrence&) = default;
};

std::string to_string(const OrdinalMonthlyRecurrence& recurrence);
std::string debug_string(const OrdinalMonthlyRecurrence& recurrence);

// The day of `month` that `recurrence` names; none when the month has too few matching days
// (a fifth Monday) or lies outside the calendar.
std::optional<date::Date> occurrence_in_month(std::chrono::year_month month,
                                              const OrdinalMonthlyRecurrence& recurrence);

struct MonthlySpecification {
    struct Each {
        // Non-empty, in the order written.
        std::vector<date::DayOfMonth> days;
        friend bool operator==(const Each&, const Each&) = default;
    };
    struct OnThe {
        OrdinalMonthlyRecurrence recurrence;
        friend bool operator==(const OnThe&, const OnThe&) = default;
    };

    Variant<Each, OnThe> value;

    friend bool operator==(const MonthlySpecification&, const MonthlySpecification&) = default;
};

struct MonthlyRecurrenceSchedule {
    Interval interval;
    MonthlySpecification matching;

    // The interval counts occurrences: one step to the next matching day, `interval` times.
    date::Date next_occurrence_after(date::Date date) const;
    std::string into_string(date::Date starting) const;

    friend bool operator==(const MonthlyRecurrenceSchedule&,
                           const MonthlyRecurrenceSchedule&) = default;
};

std::string debug_string(const MonthlyRecurrenceSchedule& schedule);

}  // namespace orvella::temporal::recurrence::monthly
