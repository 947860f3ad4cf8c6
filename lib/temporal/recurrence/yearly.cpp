/*
 * Finds the next date in the listed months and prints the schedule. With an ordinal the day comes
 * from the monthly rule, otherwise from the day of the month of the given date. The date's own
 * year is tried first, then later years an interval apart.
 */
#include "lib/temporal/recurrence/yearly.hpp"

#include <fmt/format.h>

#include <cstdint>

#include "lib/temporal/recurrence/lists.hpp"
#include "lib/temporal/recurrence/units.hpp"

namespace orvella::temporal::recurrence::yearly {
namespace {

using date::Date;

// Some occurrences are rare, such as a fifth Monday in February, so many years may have to be
// passed over. This bounds the search in interval steps, not years.
constexpr std::int64_t kYearSearchSteps = 100;

}  // namespace

Date YearlyRecurrenceSchedule::next_occurrence_after(Date date) const {
    const auto day = date.civil().day();
    // The earliest candidate of the listed months in `year` that is after `after`.
    const auto earliest_in = [&](std::chrono::year year, Date after) {
        std::optional<Date> earliest;
        for (const auto month : months) {
            const auto year_month = year / std::chrono::month{date::month_number(month)};
            const auto candidate = ordinal ? monthly::occurrence_in_month(year_month, *ordinal)
                                           : Date::from_civil(year_month / day);
            // The months stand in the order written, so all are compared: for December and March,
            // asked in January, March wins. A month without a candidate is skipped.
            if (candidate && *candidate > after && (!earliest || *candidate < *earliest)) {
                earliest = candidate;
            }
        }
        return earliest;
    };
    if (auto same_year = earliest_in(std::chrono::year{date.year()}, date)) {
        return *same_year;
    }
    for (std::int64_t step = 1; step <= kYearSearchSteps; ++step) {
        // Computed in 64 bits and checked against the latest supported year before it is narrowed
        // to int. From 2024 with interval 2 the years are 2026, 2028 and so on.
        const std::int64_t year = date.year() + std::int64_t{interval.get()} * step;
        if (year > static_cast<int>(date::Date::kMax.civil().year())) {
            break;
        }
        if (auto later = earliest_in(std::chrono::year{static_cast<int>(year)}, date)) {
            return *later;
        }
    }
    // Nothing was found, which RecurrenceRule recognises by the date not having moved.
    return date;
}

std::string YearlyRecurrenceSchedule::into_string(Date starting) const {
    auto text = print_interval(TemporalUnit::Year, interval);
    // A single month equal to the starting one is left out, as the parser supplies it again.
    // Months come before the ordinal because read_yearly expects "in" ahead of "on the".
    if (months.size() != 1 || months.front() != starting.month()) {
        text += " in " + print_elements(months);
    }
    if (ordinal) {
        text += " on the " + monthly::to_string(*ordinal);
    }
    return text;
}

std::string debug_string(const YearlyRecurrenceSchedule& schedule) {
    const auto ordinal =
        schedule.ordinal ? "Some(" + monthly::debug_string(*schedule.ordinal) + ")" : "None";
    return fmt::format(
        "YearlyRecurrenceSchedule {{ interval: {}, months: {}, ordinal: {} }}",
        schedule.interval.get(),
        debug_list(schedule.months, [](date::Month month) { return to_string(month); }), ordinal);
}

}  // namespace orvella::temporal::recurrence::yearly
