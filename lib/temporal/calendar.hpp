// The named calendar values: months, weekdays and days of a month, with their English texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/result/result.hpp"

namespace orvella::temporal::error {
class Error;
struct VariantNotFound;
}  // namespace orvella::temporal::error

namespace orvella::temporal::date {

enum class Month : std::uint8_t {
    January,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
};

// Monday first: the index is the weekday number used throughout the recurrence rules.
enum class Weekday : std::uint8_t {
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday,
};

// A day number of a month (index + 1), not a day of one particular month.
enum class DayOfMonth : std::uint8_t {
    First,
    Second,
    Third,
    Fourth,
    Fifth,
    Sixth,
    Seventh,
    Eighth,
    Ninth,
    Tenth,
    Eleventh,
    Twelfth,
    Thirteenth,
    Fourteenth,
    Fifteenth,
    Sixteenth,
    Seventeenth,
    Eighteenth,
    Nineteenth,
    Twentieth,
    TwentyFirst,
    TwentySecond,
    TwentyThird,
    TwentyFourth,
    TwentyFifth,
    TwentySixth,
    TwentySeventh,
    TwentyEighth,
    TwentyNinth,
    Thirtieth,
    ThirtyFirst,
};

inline constexpr unsigned kMonthCount = 12;
inline constexpr unsigned kWeekdayCount = 7;
inline constexpr unsigned kDaysOfMonthCount = 31;

constexpr unsigned weekday_number(Weekday weekday) {
    return static_cast<unsigned>(weekday);
}
constexpr unsigned month_number(Month month) {
    return static_cast<unsigned>(month) + 1;
}
constexpr unsigned day_number(DayOfMonth day) {
    return static_cast<unsigned>(day) + 1;
}

constexpr bool is_weekend(Weekday weekday) {
    return weekday_number(weekday) >= 5;
}

// "January" ... "December".
std::string_view to_string(Month month);
// "Monday" ... "Sunday".
std::string_view to_string(Weekday weekday);
// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "31st".
std::string_view to_string(DayOfMonth day);
// The case name ("First" ... "ThirtyFirst"), for logs.
std::string_view debug_name(DayOfMonth day);

// A full English month name in any letter case.
Result<Month, error::VariantNotFound> month_from_str(std::string_view text);
// A full English weekday name in any letter case.
Result<Weekday, error::VariantNotFound> weekday_from_str(std::string_view text);
// Exactly one of the printed day texts ("1st", never "1ST" or "1").
Result<DayOfMonth, error::Error> day_of_month_from_str(std::string_view text);

}  // namespace orvella::temporal::date
