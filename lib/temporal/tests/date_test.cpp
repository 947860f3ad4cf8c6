/*
 * Pins the calendar day type over its range 0001-01-01 to 9999-12-31: reading and printing text,
 * moving by days, months and years, and naming months, weekdays and days of the month. The
 * arithmetic expectations are written as ISO text and turned into dates by the unchecked reader,
 * so when reading breaks, those failures say little about the arithmetic itself. A move that would
 * leave the range gives back the date it started from, and a month or year step that lands on a
 * missing day takes the last day of that month. The tests share no state and can run in any order.
 */
#include "lib/temporal/date.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvella::temporal::date {
namespace {

// For literals known to be real days: a mistyped one throws std::invalid_argument, so the test
// ends with an exception and not with a failed comparison.
Date d(std::string_view text) {
    return Date::from_str_unchecked(text);
}

// Both ends of the range and a leap day are in the list, so a bound that is off by one or a wrong
// leap rule shows up here.
TEST(DateText, CanonicalTextReadsBackUnchanged) {
    for (const auto* text : {"2026-06-17", "0001-01-01", "9999-12-31", "2024-02-29"}) {
        const auto date = Date::from_str(text);
        // This has to be an ASSERT, because the lines below dereference the result and need a
        // value to be there.
        ASSERT_TRUE(date.has_value()) << text;
        EXPECT_EQ(date->into_iso_string(), text);
        EXPECT_EQ(debug_string(*date), std::string("Date(") + text + ")");
    }
}

// Each text breaks one rule: a day that does not exist (30 February, 29 February in the common
// year 2023), month 13, year 0, a missing leading zero, a space on either side, other or no
// separators, no text, a letter for a digit, or a sign.
TEST(DateText, RefusesEverythingButAnExistingCanonicalDay) {
    for (const auto* text :
         {"2026-02-30", "2023-02-29", "2024-13-01", "0000-01-01", "2026-6-17", " 2026-06-17",
          "2026-06-17 ", "2026/06/17", "20260617", "", "2026-06-1x", "+2026-06-17"}) {
        const auto date = Date::from_str(text);
        ASSERT_FALSE(date.has_value()) << text;
        // One fixed message serves all these refusals and leaves the input out, unlike the
        // `Instant` errors, which end with the text they refused.
        EXPECT_EQ(to_string(date.error()),
                  "date is not a valid format. Use YYYY-mm-dd format, surrounded by double "
                  "quotes.");
    }
}

TEST(DateText, UncheckedReadingThrowsOnBrokenPrecondition) {
    EXPECT_EQ(Date::from_str_unchecked("2026-01-07"), *Date::from_ymd(2026, 1, 7));
    // Caught by hand, since the message is compared as well as the exception type.
    try {
        static_cast<void>(Date::from_str_unchecked("yesterday"));
        // Reached when nothing was thrown. FAIL also returns from the test, so the missing
        // exception is reported once.
        FAIL() << "expected a throw";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "expecting an ISO date (YYYY-MM-DD)");
    }
}

// One table row. Amounts such as the 1 in `add_years(1)` live inside the lambda, so a single
// signature fits operations with and without an argument.
struct ArithmeticCase {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing. A lambda with a capture would not compile here.
    Date (*operation)(Date);
    const char* from;
    const char* expected;
};

// The edges matter most. 2024-02-29 plus one year clamps to 2025-02-28, while plus four years
// keeps the 29th. `latest_sunday` and `soonest_saturday` count the date itself: Sunday 2026-06-21
// is its own latest Sunday, and Saturday 2026-06-20 its own soonest Saturday. The last day of
// 9999-12 must be found without stepping through the first of the next month, which does not exist
// in range and is answered with the unchanged date.
TEST(DateArithmetic, Table) {
    const ArithmeticCase cases[] = {
        {"leap day plus one year", [](Date x) { return x.add_years(1); }, "2024-02-29",
         "2025-02-28"},
        {"leap day minus one year", [](Date x) { return x.sub_years(1); }, "2024-02-29",
         "2023-02-28"},
        {"leap day plus four years", [](Date x) { return x.add_years(4); }, "2024-02-29",
         "2028-02-29"},
        {"year past the range", [](Date x) { return x.add_years(UINT32_MAX); }, "2024-02-29",
         "2024-02-29"},
        {"year before the range", [](Date x) { return x.sub_years(2024); }, "2024-02-29",
         "2024-02-29"},
        {"day after new year's eve", [](Date x) { return x.day_after(); }, "2025-12-31",
         "2026-01-01"},
        {"day after 28 February", [](Date x) { return x.day_after(); }, "2024-02-28", "2024-02-29"},
        {"day after the last date", [](Date x) { return x.day_after(); }, "9999-12-31",
         "9999-12-31"},
        {"many days past the range", [](Date x) { return x.add_days(UINT64_MAX); }, "2026-01-01",
         "2026-01-01"},
        {"days up to the last date", [](Date x) { return x.add_days(1); }, "9999-12-30",
         "9999-12-31"},
        {"days before the first date", [](Date x) { return x.sub_days(1); }, "0001-01-01",
         "0001-01-01"},
        {"days back across a year", [](Date x) { return x.sub_days(10); }, "2026-01-05",
         "2025-12-26"},
        {"last day of leap February", [](Date x) { return x.last_day_of_month(); }, "2024-02-10",
         "2024-02-29"},
        {"last day of common February", [](Date x) { return x.last_day_of_month(); }, "2023-02-10",
         "2023-02-28"},
        {"last day of December", [](Date x) { return x.last_day_of_month(); }, "2026-12-05",
         "2026-12-31"},
        {"last day of the last month", [](Date x) { return x.last_day_of_month(); }, "9999-12-05",
         "9999-12-31"},
        {"first of next month across a year", [](Date x) { return x.first_of_next_month(); },
         "2026-12-31", "2027-01-01"},
        {"first of next month past the range", [](Date x) { return x.first_of_next_month(); },
         "9999-12-05", "9999-12-05"},
        {"last day of next month", [](Date x) { return x.last_day_of_next_month(); }, "2026-01-31",
         "2026-02-28"},
        {"last day of next month across a year", [](Date x) { return x.last_day_of_next_month(); },
         "2027-12-15", "2028-01-31"},
        {"latest Sunday of a Sunday", [](Date x) { return x.latest_sunday(); }, "2026-06-21",
         "2026-06-21"},
        {"latest Sunday of a Monday", [](Date x) { return x.latest_sunday(); }, "2026-06-22",
         "2026-06-21"},
        {"latest Sunday of a Saturday", [](Date x) { return x.latest_sunday(); }, "2026-06-20",
         "2026-06-14"},
        {"soonest Saturday of a Sunday", [](Date x) { return x.soonest_saturday(); }, "2026-06-21",
         "2026-06-27"},
        {"soonest Saturday of a Saturday", [](Date x) { return x.soonest_saturday(); },
         "2026-06-20", "2026-06-20"},
        {"soonest Saturday of a Monday", [](Date x) { return x.soonest_saturday(); }, "2026-06-15",
         "2026-06-20"},
        {"month clamps to the last day", [](Date x) { return x.add_months(1); }, "2026-01-31",
         "2026-02-28"},
        {"months back across years", [](Date x) { return x.sub_months(13); }, "2026-03-31",
         "2025-02-28"},
        {"months past the range", [](Date x) { return x.add_months(UINT32_MAX); }, "2026-03-31",
         "2026-03-31"},
    };
    // Amounts up to UINT32_MAX and UINT64_MAX are in the table, so an operation has to detect
    // overflow before it adds; a wrapped sum could land on a valid but wrong date.
    for (const auto& c : cases) {
        EXPECT_EQ(c.operation(d(c.from)), d(c.expected)) << c.name;
    }
}

// The sign follows the receiver: an earlier date minus a later one is negative. January and
// February 2026 have 31 + 28 = 59 days. From the first to the last date it is 9999 * 365 + 2424
// leap days - 1 = 3'652'058.
TEST(DateArithmetic, SignedDaysFrom) {
    EXPECT_EQ(d("2026-01-01").signed_days_from(d("2026-03-01")), -59);
    EXPECT_EQ(d("2026-03-01").signed_days_from(d("2026-01-01")), 59);
    EXPECT_EQ(Date::kMax.signed_days_from(Date::kMin), 3'652'058);
}

TEST(DateParts, WeekdayMonthAndDayOfMonth) {
    const Date date = d("2026-01-07");
    EXPECT_EQ(date.weekday(), Weekday::Wednesday);
    EXPECT_EQ(d("2026-06-21").weekday(), Weekday::Sunday);
    EXPECT_EQ(date.month(), Month::January);
    EXPECT_EQ(d("2026-12-31").month(), Month::December);
    EXPECT_EQ(date.day_of_month(), DayOfMonth::Seventh);
    EXPECT_EQ(d("2026-12-31").day_of_month(), DayOfMonth::ThirtyFirst);
    // The earlier date has the larger month and day, so this holds only when the year is compared
    // first.
    EXPECT_LT(d("2025-12-31"), date);
}

// Case is ignored, but the whole name must match: abbreviations such as "Sept" and surrounding
// spaces are refused. The error's `type_name` tells which kind of name was being read.
TEST(CalendarNames, MonthsAndWeekdaysReadInAnyCase) {
    for (const auto* text : {"MAY", "May", "may"}) {
        EXPECT_EQ(month_from_str(text), Month::May) << text;
    }
    EXPECT_EQ(month_from_str("september"), Month::September);
    EXPECT_EQ(weekday_from_str("sUnDaY"), Weekday::Sunday);
    for (const auto* text : {"Sept", " May", "May ", ""}) {
        const auto refused = month_from_str(text);
        ASSERT_FALSE(refused.has_value()) << text;
        EXPECT_EQ(refused.error().type_name, "Month");
    }
    EXPECT_EQ(weekday_from_str("Mon").error().type_name, "Weekday");
    EXPECT_EQ(to_string(Month::January), "January");
    EXPECT_EQ(to_string(Weekday::Sunday), "Sunday");
}

// The suffix belongs to the number: 11, 12 and 13 take "th" although they end in 1, 2 and 3, while
// 21, 22 and 23 do not. Reading accepts just the printed form, so "21th" and "1ST" are refused, in
// contrast to the month and weekday names above, which ignore case.
TEST(CalendarNames, DayOfMonthOrdinalsPrintAndReadExactly) {
    const std::pair<DayOfMonth, const char*> printed[] = {
        {DayOfMonth::First, "1st"},         {DayOfMonth::Second, "2nd"},
        {DayOfMonth::Third, "3rd"},         {DayOfMonth::Fourth, "4th"},
        {DayOfMonth::Eleventh, "11th"},     {DayOfMonth::Twelfth, "12th"},
        {DayOfMonth::Thirteenth, "13th"},   {DayOfMonth::TwentyFirst, "21st"},
        {DayOfMonth::TwentySecond, "22nd"}, {DayOfMonth::TwentyThird, "23rd"},
        {DayOfMonth::Thirtieth, "30th"},    {DayOfMonth::ThirtyFirst, "31st"},
    };
    for (const auto& [day, text] : printed) {
        EXPECT_EQ(to_string(day), text);
        EXPECT_EQ(day_of_month_from_str(text), day);
    }
    for (const auto* text : {"21th", "1ST", "first", "1", "32nd", "0th"}) {
        EXPECT_FALSE(day_of_month_from_str(text).has_value()) << text;
    }
    // The debug name is the enumerator's spelling, not the "21st" that `to_string` gives.
    EXPECT_EQ(debug_name(DayOfMonth::TwentyFirst), "TwentyFirst");
}

}  // namespace
}  // namespace orvella::temporal::date
