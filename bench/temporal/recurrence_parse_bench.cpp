// Cost of reading and printing recurrence texts.
#include <benchmark/benchmark.h>

#include <string_view>

#include "lib/temporal/recurrence/schedule.hpp"

namespace {

using orvella::temporal::date::Date;
using orvella::temporal::recurrence::RecurrenceSchedule;

// Shared by parsing and printing, so a schedule is printed against the same date it was read with.
const Date kStarting = Date::from_str_unchecked("2026-01-07");

// The result is kept whole, without value(), so a refused text is timed the same way as an
// accepted one.
void parse(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RecurrenceSchedule::parse(text, kStarting));
    }
}

// Parsed once before the loop, so only printing is timed. The text must be one the parser accepts,
// since value() is taken.
void print(benchmark::State& state, std::string_view text) {
    const auto schedule = RecurrenceSchedule::parse(text, kStarting).value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(schedule.into_string(kStarting));
    }
}

}  // namespace

BENCHMARK_CAPTURE(parse, daily, "daily");
BENCHMARK_CAPTURE(parse, weekly_list, "every 2 weeks on monday, Wednesday and FRIDAY");
BENCHMARK_CAPTURE(parse, monthly_days, "monthly on the 1st, 10th, 15th and 28th");
BENCHMARK_CAPTURE(parse, monthly_ordinal, "every 3 months on the next to last weekday");
BENCHMARK_CAPTURE(parse, yearly_full,
                  "every 2 years in March, June, September and December on the second weekend day");
// The refused texts belong with parse only: print would take value() of a result that has none.
BENCHMARK_CAPTURE(parse, refused_unit, "every 2 fortnights");
BENCHMARK_CAPTURE(parse, refused_list, "weekly on Mon, Tue");
BENCHMARK_CAPTURE(print, weekly_list, "every 2 weeks on monday, Wednesday and FRIDAY");
BENCHMARK_CAPTURE(print, yearly_full,
                  "every 2 years in March, June, September and December on the second weekend day");
