/*
 * Checks that a relative offset such as "next week" turns into the right date from a given day,
 * prints the right phrase and compares by case and count. The named cases jump to the start of a
 * period, whereas the counted ones keep the day and clamp it. Text and meaning are therefore
 * separate: two offsets can print alike and still resolve to different dates.
 */
#include "lib/temporal/offset.hpp"

#include <gtest/gtest.h>

namespace orvella::temporal::offset {
namespace {

using date::Date;
using R = RelativeOffset;

// The count must be one that `Interval::from` accepts, as `value()` is taken without a check.
recurrence::Interval n(std::uint64_t count) {
    return recurrence::Interval::from(count).value();
}
Date d(std::string_view text) {
    return Date::from_str_unchecked(text);
}

// `NextWeek` goes to the coming Monday, so Monday the 15th and Sunday the 21st both give the 22nd.
// From 2026-01-31 `NextMonth` gives 1 February, but `InMonths` of 1 gives 28 February.
// `NextBusinessDay` skips Saturday and Sunday, so Friday, Saturday and Sunday share one answer.
TEST(RelativeOffsetResolve, Table) {
    const struct {
        RelativeOffset offset;
        const char* from;
        const char* expected;
    } cases[] = {
        {{R::Tomorrow{}}, "2025-12-31", "2026-01-01"},
        {{R::NextBusinessDay{}}, "2026-06-18", "2026-06-19"},  // Thursday
        {{R::NextBusinessDay{}}, "2026-06-19", "2026-06-22"},  // Friday
        {{R::NextBusinessDay{}}, "2026-06-20", "2026-06-22"},  // Saturday
        {{R::NextBusinessDay{}}, "2026-06-21", "2026-06-22"},  // Sunday
        {{R::Days{n(3)}}, "2026-06-30", "2026-07-03"},
        {{R::NextWeek{}}, "2026-06-15", "2026-06-22"},  // Monday
        {{R::NextWeek{}}, "2026-06-21", "2026-06-22"},  // Sunday
        {{R::InWeeks{n(2)}}, "2026-06-15", "2026-06-29"},
        {{R::NextMonth{}}, "2026-01-31", "2026-02-01"},
        {{R::InMonths{n(1)}}, "2026-01-31", "2026-02-28"},
        {{R::InMonths{n(13)}}, "2026-01-31", "2027-02-28"},
        {{R::NextYear{}}, "2028-02-29", "2029-01-01"},
        {{R::InYears{n(1)}}, "2028-02-29", "2029-02-28"},
        // At the end of the calendar the steps that would leave it are skipped.
        {{R::Tomorrow{}}, "9999-12-31", "9999-12-31"},
        {{R::NextYear{}}, "9999-06-01", "9999-06-01"},
        {{R::NextMonth{}}, "9999-12-15", "9999-12-15"},
        {{R::NextBusinessDay{}}, "9999-12-30", "9999-12-31"},  // Thursday, Friday
        {{R::InWeeks{n(65535)}}, "9999-01-01", "9999-01-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.offset.resolve_from(d(c.from)), d(c.expected))
            << debug_string(c.offset) << " from " << c.from;
    }
}

// A count of 1 is worded like the named case for days, months and years, but `InWeeks` of 1 stays
// "in 1 week", apart from "next week".
TEST(RelativeOffsetText, DisplayByCaseAndCount) {
    const struct {
        RelativeOffset offset;
        const char* text;
    } cases[] = {
        {{R::Tomorrow{}}, "tomorrow"},        {{R::NextBusinessDay{}}, "next business day"},
        {{R::Days{n(1)}}, "tomorrow"},        {{R::Days{n(2)}}, "in 2 days"},
        {{R::NextWeek{}}, "next week"},       {{R::InWeeks{n(1)}}, "in 1 week"},
        {{R::InWeeks{n(3)}}, "in 3 weeks"},   {{R::NextMonth{}}, "next month"},
        {{R::InMonths{n(1)}}, "next month"},  {{R::InMonths{n(6)}}, "in 6 months"},
        {{R::NextYear{}}, "next year"},       {{R::InYears{n(1)}}, "next year"},
        {{R::InYears{n(10)}}, "in 10 years"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_string(c.offset), c.text);
    }
}

TEST(RelativeOffsetEquality, CaseAndCount) {
    EXPECT_EQ((R{R::Days{n(2)}}), (R{R::Days{n(2)}}));
    EXPECT_NE((R{R::Days{n(2)}}), (R{R::Days{n(3)}}));
    // Both print "next month", yet they must differ, because they resolve differently from any day
    // but the first.
    EXPECT_NE((R{R::InMonths{n(1)}}), (R{R::NextMonth{}}));
}

}  // namespace
}  // namespace orvella::temporal::offset
