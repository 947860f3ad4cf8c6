// The words of a schedule: temporal units, ordinals and the days a schedule names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/calendar.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/recurrence/interval.hpp"

namespace orvella::temporal::recurrence {

enum class TemporalUnit : std::uint8_t { Day, Week, Month, Year };

// "day", "week", "month", "year".
std::string_view to_string(TemporalUnit unit);
// day(s), week(s), month(s), year(s), exactly.
Result<TemporalUnit, error::Error> temporal_unit_from_str(std::string_view text);
// "daily" ... "yearly" for interval 1, else "every 3 weeks".
std::string print_interval(TemporalUnit unit, Interval interval);

enum class Ordinal : std::uint8_t { First, Second, Third, Fourth, Fifth, NextToLast, Last };

// "first" ... "fifth", "next to last", "last".
std::string_view to_string(Ordinal ordinal);
std::string_view debug_name(Ordinal ordinal);

// Which days of a month count: one weekday (the first seven values, Monday to Sunday), any
// day, the working days or the weekend days.
enum class DaySpecification : std::uint8_t {
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday,
    Any,
    Weekday,
    Weekend,
};

constexpr DaySpecification specific(date::Weekday weekday) {
    return static_cast<DaySpecification>(weekday);
}

bool matches(DaySpecification days, date::Weekday weekday);
// "Monday" ... "Sunday", "day", "weekday", "weekend day".
std::string_view to_string(DaySpecification days);
// "Specific(Monday)", "Any", "Weekday", "Weekend".
std::string debug_string(DaySpecification days);
// One of the printed texts, exactly.
Result<DaySpecification, error::Error> day_specification_from_str(std::string_view text);

}  // namespace orvella::temporal::recurrence
