/*
 * Checks which dates a recurrence produces, at three levels: whole runs of a rule, single searches
 * from and after a date, and the month search beneath the ordinal schedules. A rule pairs a
 * schedule with a starting date, and that date counts as an occurrence even when the schedule
 * would not pick it. Searches that cannot succeed must still end: the schedule hands back the date
 * it was given, and the rule then logs an error and answers with the following day. Those tests
 * capture log records, since the returned date alone would not show that the fallback was taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "lib/log/record_capture.hpp"
#include "lib/temporal/recurrence/rule.hpp"
#include "lib/temporal/tests/schedule_builders.hpp"

namespace orvella::temporal::recurrence {
namespace {

using date::Date;
using date::DayOfMonth;
using date::Month;
using date::Weekday;
using log::Level;
using log::testing::RecordCapture;
using testing::d;
using testing::daily_every;
using ::testing::ElementsAre;
using testing::every;
using ::testing::Field;
using testing::monthly_each;
using testing::monthly_on_the;
using testing::weekly_on;
using testing::yearly_in;

// The occurrences of a rule from its start: the start, then each next occurrence after the
// previous one.
std::vector<Date> occurrences(const RecurrenceRule& rule, std::size_t count) {
    // The first search includes the start, so the list begins with it. At least one date is
    // returned, even for a `count` of 0.
    std::vector<Date> dates{rule.next_occurrence_from(rule.starting)};
    while (dates.size() < count) {
        // Must be the exclusive search: the inclusive one would return the last date again and the
        // list would repeat it.
        dates.push_back(rule.next_occurrence_after(dates.back()));
    }
    return dates;
}

std::vector<Date> dates(std::initializer_list<const char*> texts) {
    std::vector<Date> result;
    for (const auto* text : texts) {
        result.push_back(d(text));
    }
    return result;
}

// The length of `expected` also sets how many occurrences are computed, so a row can be made
// longer without touching the loop.
struct RunCase {
    const char* name;
    RecurrenceSchedule schedule;
    const char* starting;
    std::vector<Date> expected;
};

// Monthly days clamp without drifting: the 31st gives 28 February and then 31 March again.
// Ordinals and yearly days skip instead: a fifth Friday jumps from January to May 2026, and 29
// February from 2024 to 2028. Yearly months are searched in calendar order whatever order they are
// written in, so June and March from 2026-04-10 give June first, then March 2027, on the 10th
// taken from the start. Both months of a two-year schedule fall in the same year, 2026, before it
// moves to 2028.
TEST(RecurrenceRuleRuns, OccurrencesFromTheStart) {
    const RunCase cases[] = {
        {"every 2 weeks on Monday", weekly_on(2, {Weekday::Monday}), "2026-01-05",
         dates({"2026-01-05", "2026-01-19", "2026-02-02"})},
        {"every 2 weeks on Monday and Wednesday",
         weekly_on(2, {Weekday::Monday, Weekday::Wednesday}), "2026-01-05",
         dates({"2026-01-05", "2026-01-14", "2026-01-26", "2026-02-04", "2026-02-16"})},
        {"every 2 months on the 1st and 15th",
         monthly_each(2, {DayOfMonth::First, DayOfMonth::Fifteenth}), "2026-01-01",
         dates({"2026-01-01", "2026-02-01", "2026-03-01"})},
        {"monthly on the 31st", monthly_each(1, {DayOfMonth::ThirtyFirst}), "2026-01-31",
         dates({"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30", "2026-05-31"})},
        {"monthly on the 30th", monthly_each(1, {DayOfMonth::Thirtieth}), "2026-01-30",
         dates({"2026-01-30", "2026-02-28", "2026-03-30", "2026-04-30"})},
        {"monthly on the fifth Friday", monthly_on_the(1, Ordinal::Fifth, DaySpecification::Friday),
         "2026-01-30", dates({"2026-01-30", "2026-05-29", "2026-07-31", "2026-10-30"})},
        {"monthly on the first Monday", monthly_on_the(1, Ordinal::First, DaySpecification::Monday),
         "2026-01-05", dates({"2026-01-05", "2026-02-02", "2026-03-02", "2026-04-06"})},
        {"monthly on the last weekday", monthly_on_the(1, Ordinal::Last, DaySpecification::Weekday),
         "2026-01-30", dates({"2026-01-30", "2026-02-27", "2026-03-31", "2026-04-30"})},
        {"monthly on the next to last day",
         monthly_on_the(1, Ordinal::NextToLast, DaySpecification::Any), "2026-01-30",
         dates({"2026-01-30", "2026-02-27", "2026-03-30"})},
        {"yearly on leap day", yearly_in(1, {Month::February}), "2024-02-29",
         dates({"2024-02-29", "2028-02-29", "2032-02-29"})},
        {"every 2 years in March and September", yearly_in(2, {Month::March, Month::September}),
         "2026-03-15", dates({"2026-03-15", "2026-09-15", "2028-03-15", "2028-09-15"})},
        {"yearly in March on the first Monday",
         yearly_in(1, {Month::March}, {{Ordinal::First, DaySpecification::Monday}}), "2026-03-02",
         dates({"2026-03-02", "2027-03-01", "2028-03-06"})},
        {"yearly in June and March", yearly_in(1, {Month::June, Month::March}), "2026-04-10",
         dates({"2026-04-10", "2026-06-10", "2027-03-10"})},
        {"every 3 days", daily_every(3), "2026-12-30",
         dates({"2026-12-30", "2027-01-02", "2027-01-05"})},
    };
    for (const auto& c : cases) {
        const RecurrenceRule rule{c.schedule, d(c.starting)};
        EXPECT_EQ(occurrences(rule, c.expected.size()), c.expected) << c.name;
    }
}

// `from` may return the date it is given, `after` may not. Neither goes back before the start.
TEST(RecurrenceRuleSearch, FromAndAfterAroundTheStart) {
    const RecurrenceRule daily{daily_every(1), d("2026-01-01")};
    EXPECT_EQ(daily.next_occurrence_from(d("2025-12-01")), d("2026-01-01"));
    EXPECT_EQ(daily.next_occurrence_from(d("2026-01-01")), d("2026-01-01"));
    EXPECT_EQ(daily.next_occurrence_after(d("2026-01-01")), d("2026-01-02"));
    // With a date before the start, `after` searches from the start, so the answer is the first
    // occurrence following 2026-01-01 and not that day itself.
    EXPECT_EQ(daily.next_occurrence_after(d("2025-12-01")), d("2026-01-02"));
    EXPECT_EQ(daily.next_occurrence_from(d("2026-03-10")), d("2026-03-10"));

    // The start counts though it is no Monday.
    const RecurrenceRule weekly{weekly_on(1, {Weekday::Monday}), d("2026-01-07")};
    EXPECT_EQ(weekly.next_occurrence_from(d("2026-01-07")), d("2026-01-07"));
    EXPECT_EQ(weekly.next_occurrence_after(d("2026-01-07")), d("2026-01-12"));
    // One day past the start its special standing is gone, and the next Monday is the answer.
    EXPECT_EQ(weekly.next_occurrence_from(d("2026-01-08")), d("2026-01-12"));
    EXPECT_EQ(weekly.next_occurrence_from(d("2026-01-12")), d("2026-01-12"));
}

// The day of the month comes from the date searched from, here the 30th, so no February can match
// in any year. The yearly schedule gives up and returns its input; the rule sees `next` equal to
// `previous` and stops, where it would otherwise loop forever.
TEST(RecurrenceRuleSearch, ScheduleThatNeverAdvancesIsLoggedAndAnsweredWithTheNextDay) {
    // Has to exist before the search runs, or the record would be missed.
    RecordCapture capture("temporal=debug");
    // February has no 30th.
    const RecurrenceRule rule{yearly_in(1, {Month::February}), d("2026-01-30")};
    // The fallback is the day after the date asked about, so a caller that repeats the search
    // still moves forward.
    EXPECT_EQ(rule.next_occurrence_after(d("2026-01-30")), d("2026-01-31"));
    // ElementsAre fixes the number and order of both records and fields: one error, with its
    // fields in this order. Of the schedule only the field name is checked, which leaves its debug
    // text free to change.
    EXPECT_THAT(
        capture.records(Level::error),
        ElementsAre(AllOf(
            Field(&log::testing::CapturedRecord::target, "temporal::recurrence"),
            Field(&log::testing::CapturedRecord::message,
                  "stopping recurrence calculation because schedule did not advance"),
            Field(
                &log::testing::CapturedRecord::fields,
                ElementsAre(log::Field{"starting", "2026-01-30"}, log::Field{"after", "2026-01-30"},
                            log::Field{"previous", "2026-01-30"}, log::Field{"next", "2026-01-30"},
                            Field(&log::Field::name, "schedule"))))));
}

// The rule walks forward from its start one occurrence at a time, so distance costs steps. Passing
// a date 1'500'000 days on would take 1'500'001 daily steps, above the cap of 1'000'000.
TEST(RecurrenceRuleSearch, FarAwayDateStopsAfterAMillionAdvancements) {
    RecordCapture capture("temporal=debug");
    const RecurrenceRule rule{daily_every(1), d("2026-01-01")};
    const Date far = d("2026-01-01").add_days(1'500'000);
    // For a daily rule the fallback and the true answer are the same day, so only the log records
    // below tell the two apart.
    EXPECT_EQ(rule.next_occurrence_after(far), far.day_after());
    const auto records = capture.records(Level::error);
    // Asserted first because the next lines index the record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, "stopping recurrence calculation after too many advancements");
    EXPECT_EQ(records[0].fields.back(), (log::Field{"max_advancements", "1000000"}));

    // Just under the cap still finds the occurrence.
    const Date near = d("2026-01-01").add_days(999'999);
    // From day 0, the occurrence after day 999'999 is reached with step 1'000'000, exactly the
    // cap.
    EXPECT_EQ(rule.next_occurrence_after(near), near.day_after());
    // Still the one record from the far search: the near one logged nothing.
    EXPECT_EQ(capture.records(Level::error).size(), 1u);
}

// Called on the schedule directly, so the unchanged date comes back. The step to the following day
// belongs to the rule, not to the schedule.
TEST(MonthlySearch, OrdinalWithoutOccurrenceInSixMonthsLogsAndKeepsTheDate) {
    RecordCapture capture("temporal=debug");
    // 9999-12-27 is the last Monday of the calendar: no later month can hold another.
    const auto schedule = monthly_on_the(1, Ordinal::Last, DaySpecification::Monday);
    EXPECT_EQ(schedule.next_occurrence_after(d("9999-12-27")), d("9999-12-27"));
    EXPECT_THAT(capture.records(Level::error),
                ElementsAre(Field(&log::testing::CapturedRecord::message,
                                  "next occurrence after 9999-12-27 could not be calculated, "
                                  "falling back to given date")));
}

// The ordinal counts within the days that match, not within weeks: the weekend days of January
// 2026 start with Saturday the 3rd and Sunday the 4th, so the second is the 4th. Mondays fall on
// the 5th, 12th, 19th and 26th, so a fifth does not exist and the result is empty. The last
// weekday is Friday the 30th, the next to last the 29th.
TEST(MonthlySearch, OccurrenceInMonthPicksFromTheMatchingDays) {
    using std::chrono::year;
    const auto in_january = [](Ordinal ordinal, DaySpecification day) {
        return monthly::occurrence_in_month(year{2026} / std::chrono::January, {ordinal, day});
    };
    EXPECT_EQ(in_january(Ordinal::First, DaySpecification::Weekend), d("2026-01-03"));
    EXPECT_EQ(in_january(Ordinal::Second, DaySpecification::Weekend), d("2026-01-04"));
    EXPECT_EQ(in_january(Ordinal::Fifth, DaySpecification::Saturday), d("2026-01-31"));
    EXPECT_EQ(in_january(Ordinal::Fifth, DaySpecification::Monday), std::nullopt);
    EXPECT_EQ(in_january(Ordinal::Last, DaySpecification::Any), d("2026-01-31"));
    EXPECT_EQ(in_january(Ordinal::NextToLast, DaySpecification::Weekday), d("2026-01-29"));
}

// Order is part of the contract, since vectors are compared element by element. Weekday, day and
// month come from the date: Wednesday, the 7th and January.
TEST(RecurrenceSchedule, CommonSchedulesForADate) {
    const Date date = d("2026-01-07");
    EXPECT_EQ(RecurrenceSchedule::common(date),
              (std::vector<RecurrenceSchedule>{
                  daily_every(1), weekly_on(1, {Weekday::Wednesday}),
                  weekly_on(2, {Weekday::Wednesday}), monthly_each(1, {DayOfMonth::Seventh}),
                  monthly_each(3, {DayOfMonth::Seventh}), yearly_in(1, {Month::January})}));
    // Index 4 is the three-month entry, which shows `interval()` reaching through to the
    // schedule's own kind.
    EXPECT_EQ(RecurrenceSchedule::common(date)[4].interval(), every(3));
}

}  // namespace
}  // namespace orvella::temporal::recurrence
