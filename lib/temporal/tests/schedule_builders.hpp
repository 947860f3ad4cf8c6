// Short builders for the schedules the recurrence tests name.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::temporal::recurrence::testing {

// Hands back a plain Date with no result to inspect, so a malformed literal is not reported
// through the return value.
inline date::Date d(std::string_view text) {
    return date::Date::from_str_unchecked(text);
}
// Unwraps the result of Interval::from, so count must be one it accepts. The schedule builders
// below all pass their count through here.
inline Interval every(std::uint64_t count) {
    return Interval::from(count).value();
}

inline RecurrenceSchedule daily_every(std::uint64_t count) {
    return {daily::DailyRecurrenceSchedule{every(count)}};
}
// The days are moved in as given; this builder neither sorts them nor drops duplicates.
inline RecurrenceSchedule weekly_on(std::uint64_t count, std::vector<date::Weekday> days) {
    return {weekly::WeeklyRecurrenceSchedule{every(count), std::move(days)}};
}
inline RecurrenceSchedule monthly_each(std::uint64_t count, std::vector<date::DayOfMonth> days) {
    return {monthly::MonthlyRecurrenceSchedule{
        every(count), {monthly::MonthlySpecification::Each{std::move(days)}}}};
}
inline RecurrenceSchedule monthly_on_the(std::uint64_t count, Ordinal ordinal,
                                         DaySpecification day) {
    // The innermost braces pair the ordinal with its day, and the braces around them pick the
    // OnThe form of the specification.
    return {monthly::MonthlyRecurrenceSchedule{
        every(count), {monthly::MonthlySpecification::OnThe{{ordinal, day}}}}};
}
// Leaving out ordinal passes an empty optional, so the schedule names its months alone.
inline RecurrenceSchedule yearly_in(std::uint64_t count, std::vector<date::Month> months,
                                    std::optional<monthly::OrdinalMonthlyRecurrence> ordinal = {}) {
    return {yearly::YearlyRecurrenceSchedule{every(count), std::move(months), ordinal}};
}

}  // namespace orvella::temporal::recurrence::testing
