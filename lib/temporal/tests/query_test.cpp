/*
 * Checks how typed date phrases are read relative to a given day: ISO dates, "today", weekday
 * names with "last" or "next", and counts such as "in 3 days" or "2 weeks ago". Text is trimmed
 * and phrases are read in any case, and a text that fits no form is refused with its trimmed self
 * in the error. Today is passed in as an argument, so the results do not depend on the clock.
 */
#include "lib/temporal/query.hpp"

#include <gtest/gtest.h>

namespace orvella::temporal::query {
namespace {

using date::Date;

Date d(std::string_view text) {
    return Date::from_str_unchecked(text);
}

// The weekday matters: the "last wednesday" and "next wednesday" rows rely on today being that
// same day.
const Date kWednesday = d("2026-01-07");

// A weekday phrase never means today: on a Wednesday, "last wednesday" is 7 days back and "next
// wednesday" 7 days on. "next week" is plus 7 days, not the coming Monday as with
// `RelativeOffset::NextWeek`. 18446744073709551615 is the largest 64-bit count; it still reads, so
// the step has to cope with it, including the product with 7 for weeks.
TEST(DateQuery, PhrasesRelativeToToday) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"2026-02-01", "2026-02-01"},
        {"  2026-02-01\t", "2026-02-01"},
        {"today", "2026-01-07"},
        {"TODAY", "2026-01-07"},
        {"tomorrow", "2026-01-08"},
        {"yesterday", "2026-01-06"},
        {"last wednesday", "2025-12-31"},
        {"next wednesday", "2026-01-14"},
        {"last tuesday", "2026-01-06"},
        {"next thursday", "2026-01-08"},
        {"NEXT Friday", "2026-01-09"},
        {"next week", "2026-01-14"},
        {"next month", "2026-02-07"},
        {"in 3 days", "2026-01-10"},
        {"In 3 Days", "2026-01-10"},
        {"2 weeks ago", "2025-12-24"},
        {"in 1 year", "2027-01-07"},
        {"3d ago", "2026-01-04"},
        {"in 0 days", "2026-01-07"},
        {"in +2 w", "2026-01-21"},
        {"in  10days ", "2026-01-17"},
        {"in 3months", "2026-04-07"},
        {"1y ago", "2025-01-07"},
        // Moves that would leave the calendar keep today.
        {"in 18446744073709551615 days", "2026-01-07"},
        {"in 18446744073709551615 weeks", "2026-01-07"},
        {"in 18446744073709551615 months", "2026-01-07"},
        {"in 18446744073709551615 years", "2026-01-07"},
        {"3000 years ago", "2026-01-07"},
    };
    for (const auto& c : cases) {
        const auto date = try_parse_date(c.text, kWednesday);
        ASSERT_TRUE(date.has_value()) << c.text << ": " << date.error();
        EXPECT_EQ(*date, d(c.expected)) << c.text;
    }
}

// "next month" moves like "in 1 month" and clamps, so 31 January gives 28 February and not the
// 1st.
TEST(DateQuery, MonthsClampToTheLastDay) {
    EXPECT_EQ(try_parse_date("in 1 month", d("2026-01-31")), d("2026-02-28"));
    EXPECT_EQ(try_parse_date("1 month ago", d("2024-03-31")), d("2024-02-29"));
    EXPECT_EQ(try_parse_date("next month", d("2026-01-31")), d("2026-02-28"));
}

// A count one above the 64-bit maximum does not read at all, unlike the maximum itself. Extra
// spaces are refused between "next" and its word, though allowed between "in" and its number. "in"
// and "ago" exclude each other.
TEST(DateQuery, RefusalsRepeatTheTrimmedText) {
    for (const auto* text :
         {"in 3m", "in three days", "next mon", "last  monday", "next  week", "", "   ",
          "in 18446744073709551616 days", "in 3 days ago", "in 3 days later", "ago", "in -3 days",
          "2026-02-30", "in 3", "3 ago"}) {
        const auto refused = try_parse_date(text, kWednesday);
        ASSERT_FALSE(refused.has_value()) << text;
    }
    const auto refused = try_parse_date("   Tomorrow-ish   ", kWednesday);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text, "Tomorrow-ish");
    EXPECT_EQ(to_string(refused.error()), "invalid date format: \"Tomorrow-ish\"");
}

// These helpers match lower case alone, whereas `try_parse_date` takes any case. "m" is no unit,
// which is why "in 3m" is refused above. Weekdays count from Monday as 0 to Sunday as 6.
TEST(DateQuery, UnitAndWeekdayWords) {
    EXPECT_EQ(parse_time_unit("d"), TimeUnit::Day);
    EXPECT_EQ(parse_time_unit("weeks"), TimeUnit::Week);
    EXPECT_EQ(parse_time_unit("month"), TimeUnit::Month);
    EXPECT_EQ(parse_time_unit("y"), TimeUnit::Year);
    EXPECT_EQ(parse_time_unit("m"), std::nullopt);
    EXPECT_EQ(parse_time_unit("Days"), std::nullopt);
    EXPECT_EQ(parse_weekday_name("monday"), 0u);
    EXPECT_EQ(parse_weekday_name("sunday"), 6u);
    EXPECT_EQ(parse_weekday_name("Sunday"), std::nullopt);
    EXPECT_EQ(parse_weekday_name("sun"), std::nullopt);
}

}  // namespace
}  // namespace orvella::temporal::query
