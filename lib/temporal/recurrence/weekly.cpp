/*
 * Steps a weekly schedule to its next listed weekday and prints it. The step looks only at the
 * given date, so the caller has to feed each result back in to walk the schedule.
 */
#include "lib/temporal/recurrence/weekly.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "lib/temporal/recurrence/lists.hpp"
#include "lib/temporal/recurrence/units.hpp"

namespace orvella::temporal::recurrence::weekly {

using date::Date;
using date::weekday_number;

Date WeeklyRecurrenceSchedule::next_occurrence_after(Date date) const {
    // Returning the date unchanged signals that there is no next occurrence.
    if (days.empty()) {
        return date;
    }
    const unsigned today = weekday_number(date.weekday());
    unsigned nearest = date::kWeekdayCount;
    for (const auto day : days) {
        // Adding a full week before subtracting keeps the unsigned value from wrapping below zero.
        // From Friday to Monday this is (-4 + 7) % 7 = 3 days. Distance 0 means the same weekday
        // and counts as a whole week, since the result must lie after the date.
        const unsigned distance =
            (weekday_number(day) + date::kWeekdayCount - today) % date::kWeekdayCount;
        nearest = std::min(nearest, distance == 0 ? date::kWeekdayCount : distance);
    }
    const std::uint64_t extra_weeks = interval.get() - 1u;
    return date.add_days(nearest).add_days(extra_weeks * date::kWeekdayCount);
}

std::string WeeklyRecurrenceSchedule::into_string(Date starting) const {
    auto text = print_interval(TemporalUnit::Week, interval);
    // The list is left out only when the parser would fill in the same weekday from the starting
    // date.
    if (days.size() == 1 && days.front() == starting.weekday()) {
        return text;
    }
    return text + " on " + print_elements(days);
}

std::string debug_string(const WeeklyRecurrenceSchedule& schedule) {
    return fmt::format("WeeklyRecurrenceSchedule {{ interval: {}, days: {} }}",
                       schedule.interval.get(),
                       debug_list(schedule.days, [](date::Weekday day) { return to_string(day); }));
}

}  // namespace orvella::temporal::recurrence::weekly
