/*
 * Converts units, ordinals and day specifications to and from their words through tables indexed
 * by enum value. Printing looks a value up by position, and reading scans the table and casts the
 * matching position back. Each table must therefore keep the order of its enum, and one edit to a
 * text changes what is printed and, for units and days, also what is accepted.
 */
#include "lib/temporal/recurrence/units.hpp"

#include <fmt/format.h>

#include <array>
#include <cstddef>

namespace orvella::temporal::recurrence {
namespace {

constexpr std::array<std::string_view, 4> kUnitNames{"day", "week", "month", "year"};
constexpr std::array<std::string_view, 4> kIntervalOneNames{"daily", "weekly", "monthly", "yearly"};
constexpr std::array<std::string_view, 7> kOrdinalTexts{"first", "second",       "third", "fourth",
                                                        "fifth", "next to last", "last"};
constexpr std::array<std::string_view, 7> kOrdinalNames{"First", "Second",     "Third", "Fourth",
                                                        "Fifth", "NextToLast", "Last"};
// The first seven entries stand at the weekday positions; "day", "weekday" and "weekend day" are
// the texts of Any, Weekday and Weekend.
constexpr std::array<std::string_view, 10> kDaySpecificationTexts{
    "Monday",   "Tuesday", "Wednesday", "Thursday", "Friday",
    "Saturday", "Sunday",  "day",       "weekday",  "weekend day"};

constexpr auto index(auto value) {
    return static_cast<std::size_t>(value);
}

}  // namespace

std::string_view to_string(TemporalUnit unit) {
    return kUnitNames.at(index(unit));
}

// Compares case-sensitively and takes singular or plural whatever the number before it, so "every
// 1 weeks" and "every 3 week" both reach Week.
Result<TemporalUnit, error::Error> temporal_unit_from_str(std::string_view text) {
    for (std::size_t i = 0; i < kUnitNames.size(); ++i) {
        if (text == kUnitNames[i] || text == std::string(kUnitNames[i]) + "s") {
            return static_cast<TemporalUnit>(i);
        }
    }
    return Unexpected{error::Error{error::Error::InvalidRecurrence{
        "expecting a unit token (day(s), week(s), month(s), year(s), got: " + std::string(text)}}};
}

// The result can be read back by the parser: interval 1 gives a frequency word such as "weekly",
// and 2 with Week gives "every 2 weeks".
std::string print_interval(TemporalUnit unit, Interval interval) {
    if (interval.get() == 1) {
        return std::string(kIntervalOneNames.at(index(unit)));
    }
    return fmt::format("every {} {}s", interval.get(), to_string(unit));
}

std::string_view to_string(Ordinal ordinal) {
    return kOrdinalTexts.at(index(ordinal));
}

std::string_view debug_name(Ordinal ordinal) {
    return kOrdinalNames.at(index(ordinal));
}

bool matches(DaySpecification days, date::Weekday weekday) {
    switch (days) {
        case DaySpecification::Any:
            return true;
        case DaySpecification::Weekday:
            return !date::is_weekend(weekday);
        case DaySpecification::Weekend:
            return date::is_weekend(weekday);
        default:
            // Only the seven single weekdays get here. Comparing positions works as long as
            // DaySpecification numbers them exactly as date::Weekday does, which specific() in the
            // header depends on too.
            return index(days) == index(weekday);
    }
}

std::string_view to_string(DaySpecification days) {
    return kDaySpecificationTexts.at(index(days));
}

std::string debug_string(DaySpecification days) {
    switch (days) {
        case DaySpecification::Any:
            return "Any";
        case DaySpecification::Weekday:
            return "Weekday";
        case DaySpecification::Weekend:
            return "Weekend";
        default:
            return fmt::format("Specific({})", to_string(days));
    }
}

// Takes the entire text, not one word, because "weekend day" contains a space. Case counts:
// "Monday" is read, "monday" is refused.
Result<DaySpecification, error::Error> day_specification_from_str(std::string_view text) {
    for (std::size_t i = 0; i < kDaySpecificationTexts.size(); ++i) {
        if (text == kDaySpecificationTexts[i]) {
            return static_cast<DaySpecification>(i);
        }
    }
    return Unexpected{
        error::Error{error::Error::InvalidRecurrence{std::string(text) + " is not a valid day"}}};
}

}  // namespace orvella::temporal::recurrence
