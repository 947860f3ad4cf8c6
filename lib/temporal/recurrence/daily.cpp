/*
 * Steps a daily schedule by its whole interval in one date addition, and writes that interval as
 * text.
 */
#include "lib/temporal/recurrence/daily.hpp"

#include <fmt/format.h>

#include "lib/temporal/recurrence/units.hpp"

namespace orvella::temporal::recurrence::daily {

date::Date DailyRecurrenceSchedule::next_occurrence_after(date::Date date) const {
    return date.add_days(interval.get());
}

// The start date is unused, as the interval alone fixes the text.
std::string DailyRecurrenceSchedule::into_string(date::Date /*starting*/) const {
    return print_interval(TemporalUnit::Day, interval);
}

std::string debug_string(const DailyRecurrenceSchedule& schedule) {
    return fmt::format("DailyRecurrenceSchedule {{ interval: {} }}", schedule.interval.get());
}

}  // namespace orvella::temporal::recurrence::daily
