// Cost of one rule search: walking a schedule from its starting date to the first occurrence
// after a date, for each kind and for starts years and decades back.
#include <benchmark/benchmark.h>

#include <string_view>

#include "lib/temporal/recurrence/rule.hpp"

namespace {

using orvella::temporal::date::Date;
using orvella::temporal::recurrence::RecurrenceRule;
using orvella::temporal::recurrence::RecurrenceSchedule;

// Fixed, so the distance from each start, and with it the work of a search, stays the same from
// run to run.
const Date kAsked = Date::from_str_unchecked("2026-06-17");

// The starting date goes to both the parser and the rule, so the two cannot differ. The text must
// parse, since value() is taken without a check.
RecurrenceRule rule(std::string_view text, std::string_view starting) {
    const Date start = Date::from_str_unchecked(starting);
    return {RecurrenceSchedule::parse(text, start).value(), start};
}

// The rule is built before the loop, so parsing is not timed. DoNotOptimize keeps the compiler
// from dropping a result nobody reads.
void search(benchmark::State& state, std::string_view text, std::string_view starting) {
    const RecurrenceRule searched = rule(text, starting);
    for (auto _ : state) {
        benchmark::DoNotOptimize(searched.next_occurrence_after(kAsked));
    }
}

// Asks the schedule itself, not the rule, so the walk from the starting date is left out; that
// date serves only to build the rule.
void step(benchmark::State& state, std::string_view text) {
    const RecurrenceRule searched = rule(text, "2026-01-07");
    for (auto _ : state) {
        benchmark::DoNotOptimize(searched.schedule.next_occurrence_after(kAsked));
    }
}

}  // namespace

BENCHMARK_CAPTURE(step, daily, "daily");
BENCHMARK_CAPTURE(step, weekly_three_days, "weekly on Monday, Wednesday and Friday");
BENCHMARK_CAPTURE(step, monthly_days, "monthly on the 1st and 15th");
BENCHMARK_CAPTURE(step, monthly_ordinal, "monthly on the last weekday");
BENCHMARK_CAPTURE(step, yearly_ordinal, "yearly in March and September on the first Monday");

// This start lies 365 days before the asked date, the two daily ones below 9,664 and 46,188 days
// before it.
BENCHMARK_CAPTURE(search, daily_from_2025, "daily", "2025-06-17");
BENCHMARK_CAPTURE(search, daily_from_2000, "daily", "2000-01-01");
BENCHMARK_CAPTURE(search, daily_from_1900, "daily", "1900-01-01");
BENCHMARK_CAPTURE(search, weekly_three_days_from_2000, "weekly on Monday, Wednesday and Friday",
                  "2000-01-03");
// 46,188 days in strides of 14 make about 3,300 steps.
BENCHMARK_CAPTURE(search, every_2_weeks_from_1900, "every 2 weeks", "1900-01-01");
BENCHMARK_CAPTURE(search, monthly_days_from_2000, "monthly on the 1st and 15th", "2000-01-01");
BENCHMARK_CAPTURE(search, monthly_ordinal_from_2000, "monthly on the last weekday", "2000-01-31");
BENCHMARK_CAPTURE(search, monthly_ordinal_from_1900, "monthly on the last weekday", "1900-01-31");
// The anniversary in 2026 is the asked date itself, so this case meets the boundary of "after".
BENCHMARK_CAPTURE(search, yearly_from_1900, "yearly", "1900-06-17");
BENCHMARK_CAPTURE(search, yearly_ordinal_from_1900,
                  "yearly in March and September on the first Monday", "1900-03-05");
// About 740,000 steps, near the bound of a million after which a search gives up.
BENCHMARK_CAPTURE(search, daily_from_0001, "daily", "0001-01-01")->Unit(benchmark::kMillisecond);
