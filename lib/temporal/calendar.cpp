/*
 * Turns months, weekdays and days of a month into English text and back, using constant tables
 * indexed by the enum's value. Printing casts the value to an index, and reading searches the same
 * table and casts the index found back to the enum. The tables must therefore keep the order of
 * the enumerators in the header. Reading reports failure as a returned error and does not throw.
 */
#include "lib/temporal/calendar.hpp"

#include <array>
#include <cstddef>

#include "lib/temporal/error.hpp"
#include "lib/temporal/text.hpp"

namespace orvella::temporal::date {
namespace {

// An extra name would not compile, but a missing one would: std::array fills the rest with empty
// views.
constexpr std::array<std::string_view, kMonthCount> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

constexpr std::array<std::string_view, kWeekdayCount> kWeekdayNames{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};

// Holds the irregular suffixes as data: 1st, 21st and 31st, but 11th.
constexpr std::array<std::string_view, kDaysOfMonthCount> kDayTexts{
    "1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",  "9th",  "10th", "11th",
    "12th", "13th", "14th", "15th", "16th", "17th", "18th", "19th", "20th", "21st", "22nd",
    "23rd", "24th", "25th", "26th", "27th", "28th", "29th", "30th", "31st",
};

constexpr std::array<std::string_view, kDaysOfMonthCount> kDayCaseNames{
    "First",       "Second",      "Third",         "Fourth",       "Fifth",       "Sixth",
    "Seventh",     "Eighth",      "Ninth",         "Tenth",        "Eleventh",    "Twelfth",
    "Thirteenth",  "Fourteenth",  "Fifteenth",     "Sixteenth",    "Seventeenth", "Eighteenth",
    "Nineteenth",  "Twentieth",   "TwentyFirst",   "TwentySecond", "TwentyThird", "TwentyFourth",
    "TwentyFifth", "TwentySixth", "TwentySeventh", "TwentyEighth", "TwentyNinth", "Thirtieth",
    "ThirtyFirst",
};

// Lowers the input once, then compares it with each name in turn. "mAY" matches index 4 and gives
// Month::May. `type_name` only labels the error.
template <class Enum, std::size_t N>
Result<Enum, error::VariantNotFound> find_name(const std::array<std::string_view, N>& names,
                                               std::string_view text, std::string_view type_name) {
    const auto lowered = text::to_lower(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (text::equals_lowered_name(lowered, names[i])) {
            return static_cast<Enum>(i);
        }
    }
    return Unexpected{error::VariantNotFound{type_name}};
}

}  // namespace

std::string_view to_string(Month month) {
    // at() throws std::out_of_range for a value cast from outside the enum, such as 12, where []
    // would read past the table.
    return kMonthNames.at(static_cast<std::size_t>(month));
}

std::string_view to_string(Weekday weekday) {
    return kWeekdayNames.at(static_cast<std::size_t>(weekday));
}

std::string_view to_string(DayOfMonth day) {
    return kDayTexts.at(static_cast<std::size_t>(day));
}

std::string_view debug_name(DayOfMonth day) {
    return kDayCaseNames.at(static_cast<std::size_t>(day));
}

Result<Month, error::VariantNotFound> month_from_str(std::string_view text) {
    return find_name<Month>(kMonthNames, text, "Month");
}

Result<Weekday, error::VariantNotFound> weekday_from_str(std::string_view text) {
    return find_name<Weekday>(kWeekdayNames, text, "Weekday");
}

Result<DayOfMonth, error::Error> day_of_month_from_str(std::string_view text) {
    for (std::size_t i = 0; i < kDayTexts.size(); ++i) {
        // No lowering here, unlike find_name: the match is exact. "21st" is found at index 20, the
        // enumerator for day 21.
        if (text == kDayTexts[i]) {
            return static_cast<DayOfMonth>(i);
        }
    }
    return Unexpected{error::Error{error::Error::InvalidDate{}}};
}

}  // namespace orvella::temporal::date
