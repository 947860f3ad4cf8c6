/*
 * Checks the text form of recurrence schedules in both directions: worked examples, refusals with
 * their exact messages, and a seeded round trip over generated schedules. Reading and printing
 * both take a date, because details that match it are left out of the text and filled in from it
 * again. A text therefore means the same schedule only when it is read against the date it was
 * printed for. Lists keep their order and duplicates, so schedules compare equal after the round
 * trip without any sorting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "lib/log/record_capture.hpp"
#include "lib/temporal/recurrence/lists.hpp"
#include "lib/temporal/recurrence/parser.hpp"
#include "lib/temporal/tests/schedule_builders.hpp"

namespace orvella::temporal::recurrence {
namespace {

using date::Date;
using date::DayOfMonth;
using date::Month;
using date::Weekday;
using monthly::MonthlySpecification;
using testing::d;
using testing::every;
using testing::monthly_each;
using testing::monthly_on_the;
using testing::weekly_on;
using testing::yearly_in;

// Supplies what short texts leave out: "weekly" means Wednesday, "monthly" the 7th and "yearly"
// January.
const Date kWednesday = d("2026-01-07");

// `text` and `printed` are separate because reading is looser than printing: "every +2 weeks" and
// "every 1 week" read, but print as "every 2 weeks" and "weekly".
struct ReadCase {
    const char* text;
    RecurrenceSchedule schedule;
    const char* printed;  // the text printed back against the same date
};

// Some rows pin what is ignored. Words after "daily" have no effect. With two spaces in "weekly
// on Monday" the "on" part is not recognised, so the weekday comes from the date and the result is
// Wednesday. A comma at the end of a list adds no element. "yearly on the last day" names no
// month, so January is taken from the date and left out again in print.
TEST(RecurrenceText, WorkedExamplesReadAndPrintBack) {
    const ReadCase cases[] = {
        {"daily", {daily::DailyRecurrenceSchedule{every(1)}}, "daily"},
        {"every 3 days", {daily::DailyRecurrenceSchedule{every(3)}}, "every 3 days"},
        {"DAILY and then some", {daily::DailyRecurrenceSchedule{every(1)}}, "daily"},
        {"weekly", weekly_on(1, {Weekday::Wednesday}), "weekly"},
        {"weekly on Monday and Thursday", weekly_on(1, {Weekday::Monday, Weekday::Thursday}),
         "weekly on Monday and Thursday"},
        {"every 2 weeks on monday, Wednesday and FRIDAY",
         weekly_on(2, {Weekday::Monday, Weekday::Wednesday, Weekday::Friday}),
         "every 2 weeks on Monday, Wednesday and Friday"},
        {"every 1 week", weekly_on(1, {Weekday::Wednesday}), "weekly"},
        {"every +2 weeks", weekly_on(2, {Weekday::Wednesday}), "every 2 weeks"},
        {"weekly  on Monday", weekly_on(1, {Weekday::Wednesday}), "weekly"},
        {"weekly on Monday,", weekly_on(1, {Weekday::Monday}), "weekly on Monday"},
        {"weekly on Friday, Monday and Friday",
         weekly_on(1, {Weekday::Friday, Weekday::Monday, Weekday::Friday}),
         "weekly on Friday, Monday and Friday"},
        {"monthly", monthly_each(1, {DayOfMonth::Seventh}), "monthly"},
        {"monthly on the 1st and 15th", monthly_each(1, {DayOfMonth::First, DayOfMonth::Fifteenth}),
         "monthly on the 1st and 15th"},
        {"every 3 months on the last weekday",
         monthly_on_the(3, Ordinal::Last, DaySpecification::Weekday),
         "every 3 months on the last weekday"},
        {"monthly on the next to last Friday",
         monthly_on_the(1, Ordinal::NextToLast, DaySpecification::Friday),
         "monthly on the next to last Friday"},
        {"yearly", yearly_in(1, {Month::January}), "yearly"},
        {"yearly in March and September", yearly_in(1, {Month::March, Month::September}),
         "yearly in March and September"},
        {"every 2 years in March on the first Monday",
         yearly_in(2, {Month::March}, {{Ordinal::First, DaySpecification::Monday}}),
         "every 2 years in March on the first Monday"},
        {"yearly on the last day",
         yearly_in(1, {Month::January}, {{Ordinal::Last, DaySpecification::Any}}),
         "yearly on the last day"},
        {"yearly in March, June and September on the second weekend day",
         yearly_in(1, {Month::March, Month::June, Month::September},
                   {{Ordinal::Second, DaySpecification::Weekend}}),
         "yearly in March, June and September on the second weekend day"},
    };
    for (const auto& c : cases) {
        const auto read = RecurrenceSchedule::parse(c.text, kWednesday);
        // Stops before the dereferences below, and shows the refusal message for the row that
        // failed.
        ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error();
        EXPECT_EQ(*read, c.schedule) << c.text << " read as " << debug_string(*read);
        EXPECT_EQ(read->into_string(kWednesday), c.printed) << c.text;
    }
}

// `message` is the inner text alone; the common prefix is added in the loop.
struct RefusalCase {
    const char* text;
    const char* message;
};

// Case rules differ by position: "DAILY" and "monday" in a weekly list read, but units, "the",
// ordinals and the day after an ordinal must be written exactly. Text is not trimmed, so " daily"
// has an empty first word, which leaves two spaces in the message. Intervals run from 1 to 65535,
// so 0 and 65536 fail like a word does. An unknown ordinal is reported as a bad list value after
// "monthly", but as a missing ordinal after "yearly in March".
TEST(RecurrenceText, RefusalsCarryTheirMessages) {
    const RefusalCase cases[] = {
        {"", "could not parse empty string into recurrence"},
        {"fortnightly", "could not parse first word fortnightly into a valid frequency value"},
        {" daily", "could not parse first word  into a valid frequency value"},
        {"every", "expecting something to follow `every`, try an interval"},
        {"every two weeks", "expecting the word following every to be a numeric interval"},
        {"every 0 days", "expecting the word following every to be a numeric interval"},
        {"every 65536 days", "expecting the word following every to be a numeric interval"},
        {"every -1 days", "expecting the word following every to be a numeric interval"},
        {"every + days", "expecting the word following every to be a numeric interval"},
        {"every 2", "expecting a unit of duration to go after every (interval)"},
        {"every 2 fortnights",
         "expecting a unit token (day(s), week(s), month(s), year(s), got: fortnights"},
        {"every 2 Weeks", "expecting a unit token (day(s), week(s), month(s), year(s), got: Weeks"},
        {"monthly on 15th", "expecting the to come after on"},
        {"monthly on", "expecting the to come after on"},
        {"yearly on The last day", "expecting the to come after on"},
        {"monthly on the first monday", "monday is not a valid day"},
        {"monthly on the last", " is not a valid day"},
        {"weekly on Mon", "could not convert list for weekdays, value: Mon"},
        {"monthly on the 15", "could not convert list for monthly, value: 15"},
        {"monthly on the First Monday", "could not convert list for monthly, value: First Monday"},
        {"monthly on the firstly Monday",
         "could not convert list for monthly, value: firstly Monday"},
        {"yearly in", "no values found"},
        {"weekly on", "no values found"},
        {"weekly on , and ", "no values found"},
        {"yearly in Marchember", "could not convert list for months, value: Marchember"},
        {"yearly in March on the",
         "expecting ordinal followed by a date unit but nothing "
         "parsed in text: "},
        {"yearly in March on the lastly day",
         "expecting ordinal followed by a date unit but nothing parsed in text: lastly day"},
        {"yearly on the fifth Weekday", "Weekday is not a valid day"},
    };
    for (const auto& c : cases) {
        const auto read = RecurrenceSchedule::parse(c.text, kWednesday);
        ASSERT_FALSE(read.has_value()) << c.text;
        // Compared once as a typed error and once as printed text, so a change to either the error
        // case or the prefix is noticed.
        EXPECT_EQ(read.error(), error::Error{error::Error::InvalidRecurrence{c.message}})
            << "'" << c.text << "'";
        EXPECT_EQ(to_string(read.error()),
                  std::string("unable to parse recurrence string: ") + c.message);
    }
}

// Besides being refused, this mistake leaves exactly one error record. The capture is created
// before parsing so that it sees it.
TEST(RecurrenceText, MissingTheAfterOnIsLogged) {
    log::testing::RecordCapture capture("temporal=debug");
    ASSERT_FALSE(RecurrenceSchedule::parse("monthly on 15th", kWednesday).has_value());
    EXPECT_THAT(capture.records(log::Level::error),
                ::testing::ElementsAre(::testing::Field(
                    &log::testing::CapturedRecord::message,
                    "recurrence string is invalid because it is month, is modified with on but "
                    "not followed by the")));
}

// The same schedule has two texts: against Wednesday the weekday is implied, against Thursday it
// must be named. Reading "weekly" against Thursday would give another schedule.
TEST(RecurrenceText, WeeklyOnTheStartingWeekdayPrintsShortAgainstItsOwnDate) {
    const auto on_wednesday = weekly_on(1, {Weekday::Wednesday});
    const Date thursday = d("2026-01-08");
    EXPECT_EQ(on_wednesday.into_string(kWednesday), "weekly");
    EXPECT_EQ(on_wednesday.into_string(thursday), "weekly on Wednesday");
    EXPECT_EQ(RecurrenceSchedule::parse("weekly", kWednesday), on_wednesday);
    EXPECT_EQ(RecurrenceSchedule::parse("weekly on Wednesday", thursday), on_wednesday);
}

// No comma stands before "and", and a repeated May is printed twice. An interval of 1 becomes a
// single word such as "yearly", larger ones "every N" with a plural unit.
TEST(RecurrenceText, ListsAndIntervalsPrint) {
    EXPECT_EQ(print_elements(std::vector<Weekday>{Weekday::Monday}), "Monday");
    EXPECT_EQ(print_elements(std::vector<Weekday>{Weekday::Monday, Weekday::Friday}),
              "Monday and Friday");
    EXPECT_EQ(print_elements(std::vector<Month>{Month::May, Month::June, Month::July, Month::May}),
              "May, June, July and May");
    EXPECT_EQ(print_interval(TemporalUnit::Day, every(2)), "every 2 days");
    EXPECT_EQ(print_interval(TemporalUnit::Year, every(1)), "yearly");
    EXPECT_EQ(print_interval(TemporalUnit::Month, every(65535)), "every 65535 months");
    EXPECT_EQ(parser::frequency_token_from_str("wEeKlY"), parser::FrequencyToken::Weekly);
    EXPECT_EQ(parser::frequency_token_from_str("often").error().type_name, "FrequencyToken");
}

// Seeded schedules of every kind, lists with duplicates and out of calendar order included.
class ScheduleGenerator {
  public:
    // A fixed seed repeats the same draws on each run. The engine's sequence is set by the C++
    // standard but the distribution's is not, so another standard library may produce other
    // schedules.
    explicit ScheduleGenerator(std::uint32_t seed) : random_(seed) {}

    Date date() {
        const auto days =
            uniform(0, static_cast<std::uint64_t>(Date::kMax.signed_days_from(Date::kMin)));
        // The distance between the two ends is itself a possible draw, so both the first and the
        // last date of the calendar can come up.
        return Date::kMin.add_days(days);
    }

    RecurrenceSchedule schedule() {
        // One draw in four takes the default interval; the others spread over 1 to 65535, where
        // any one small value is rare.
        const Interval interval = uniform(0, 3) == 0 ? Interval{} : every(uniform(1, 65535));
        switch (uniform(0, 3)) {
            case 0:
                return {daily::DailyRecurrenceSchedule{interval}};
            case 1:
                return {weekly::WeeklyRecurrenceSchedule{interval, list<Weekday>(7)}};
            // Monthly schedules split evenly between a list of days and an ordinal, as the two are
            // printed and parsed differently.
            case 2:
                if (uniform(0, 1) == 0) {
                    return {monthly::MonthlyRecurrenceSchedule{
                        interval, {MonthlySpecification::Each{list<DayOfMonth>(31)}}}};
                }
                return {monthly::MonthlyRecurrenceSchedule{
                    interval, {MonthlySpecification::OnThe{ordinal()}}}};
            // Takes the remaining draw, 3. Being `default`, it also makes the switch return on
            // each path.
            default:
                return {yearly::YearlyRecurrenceSchedule{
                    interval, list<Month>(12),
                    uniform(0, 1) == 0 ? std::nullopt : std::optional{ordinal()}}};
        }
    }

  private:
    // Both bounds are included, so `low` must not be greater than `high`. Each call advances the
    // shared engine, which makes the order of calls part of what a seed produces.
    std::uint64_t uniform(std::uint64_t low, std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(low, high)(random_);
    }

    template <class T>
    std::vector<T> list(std::uint64_t cases) {
        // One to five elements, never none: a schedule needs a non-empty list, and the parser
        // refuses an empty one with "no values found".
        std::vector<T> elements(uniform(1, 5));
        for (auto& element : elements) {
            // Draws 0 to `cases` - 1, which fits enumerators numbered from 0 without gaps. An
            // enumeration that grows needs its count raised at the call, or the new value is never
            // drawn.
            element = static_cast<T>(uniform(0, cases - 1));
        }
        return elements;
    }

    monthly::OrdinalMonthlyRecurrence ordinal() {
        // Braces evaluate from left to right, so the ordinal is drawn before the day; with
        // function arguments the order would be unspecified. The bounds cover 7 ordinals and 10
        // day kinds and must follow those enumerations.
        return {static_cast<Ordinal>(uniform(0, 6)), static_cast<DaySpecification>(uniform(0, 9))};
    }

    std::mt19937_64 random_;
};

// Prints each schedule against a random date and reads it back against the same one. Details that
// happen to match the date take the short form, so both forms are exercised.
TEST(RecurrenceText, PrintedSchedulesReadBackAgainstTheSameDate) {
    ScheduleGenerator generator(20260107);
    for (int i = 0; i < 5000; ++i) {
        // Drawn before the date; swapping these two lines would change the cases that the seed
        // gives.
        const auto schedule = generator.schedule();
        const Date starting = generator.date();
        const auto text = schedule.into_string(starting);
        const auto read = RecurrenceSchedule::parse(text, starting);
        ASSERT_TRUE(read.has_value()) << text << ": " << read.error();
        // An ASSERT ends the test at the first mismatch, and the message holds the text, the date
        // and both schedules, enough to turn the case into a table row above.
        ASSERT_EQ(*read, schedule)
            << text << " against " << starting << " read as " << debug_string(*read)
            << ", expected " << debug_string(schedule);
    }
}

}  // namespace
}  // namespace orvella::temporal::recurrence
