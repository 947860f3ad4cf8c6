// temporal::recurrence::RecurrenceSchedule: a daily, weekly, monthly or yearly schedule.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/recurrence/daily.hpp"
#include "lib/temporal/recurrence/monthly.hpp"
#include "lib/temporal/recurrence/weekly.hpp"
#include "lib/temporal/recurrence/yearly.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::temporal::recurrence {

// What every schedule kind offers: its interval, the next occurrence strictly after a date
// (the date itself when it finds none) and its text relative to a starting date.
template <class S>
concept Schedule = requires(const S& schedule, date::Date date) {
    { schedule.interval } -> std::convertible_to<Interval>;
    { schedule.next_occurrence_after(date) } -> std::same_as<date::Date>;
    { schedule.into_string(date) } -> std::same_as<std::string>;
};

struct RecurrenceSchedule {
    Variant<daily::DailyRecurrenceSchedule, weekly::WeeklyRecurrenceSchedule,
            monthly::MonthlyRecurrenceSchedule, yearly::YearlyRecurrenceSchedule>
        value;

    // Reads a recurrence text; `starting` supplies the weekday, day or month it leaves out.
    static Result<RecurrenceSchedule, error::Error> parse(std::string_view text,
                                                          date::Date starting);
    // The schedules the action form offers for an action dated `date`: daily, weekly, every 2
    // weeks, monthly, every 3 months, yearly.
    static std::vector<RecurrenceSchedule> common(date::Date date);

    Interval interval() const;
    date::Date next_occurrence_after(date::Date date) const;
    std::string into_string(date::Date starting) const;

    friend bool operator==(const RecurrenceSchedule&, const RecurrenceSchedule&) = default;
};

std::string debug_string(const RecurrenceSchedule& schedule);

static_assert(Schedule<daily::DailyRecurrenceSchedule>);
static_assert(Schedule<weekly::WeeklyRecurrenceSchedule>);
static_assert(Schedule<monthly::MonthlyRecurrenceSchedule>);
static_assert(Schedule<yearly::YearlyRecurrenceSchedule>);

}  // namespace orvella::temporal::recurrence
