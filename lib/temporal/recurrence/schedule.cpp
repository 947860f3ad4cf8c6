/*
 * Gives the four kinds of schedule one interface. Text goes to the parser, common builds
 * ready-made schedules from a date, and the remaining calls visit the variant and forward to
 * whichever kind it holds. A new kind must offer the members that the Schedule concept in the
 * header asks for.
 */
#include "lib/temporal/recurrence/schedule.hpp"

#include "lib/temporal/recurrence/parser.hpp"

namespace orvella::temporal::recurrence {

Result<RecurrenceSchedule, error::Error> RecurrenceSchedule::parse(std::string_view text,
                                                                   date::Date starting) {
    return parser::parse(text, starting);
}

std::vector<RecurrenceSchedule> RecurrenceSchedule::common(date::Date date) {
    // value() relies on Interval::from accepting the fixed counts 1, 2 and 3 used below.
    const auto every = [](std::uint64_t count) { return Interval::from(count).value(); };
    // The same one-day list the parser builds for a plain "monthly", shared by the monthly and the
    // 3-month entries.
    const auto on_day =
        monthly::MonthlySpecification{monthly::MonthlySpecification::Each{{date.day_of_month()}}};
    return {
        {daily::DailyRecurrenceSchedule{every(1)}},
        {weekly::WeeklyRecurrenceSchedule{every(1), {date.weekday()}}},
        {weekly::WeeklyRecurrenceSchedule{every(2), {date.weekday()}}},
        {monthly::MonthlyRecurrenceSchedule{every(1), on_day}},
        {monthly::MonthlyRecurrenceSchedule{every(3), on_day}},
        {yearly::YearlyRecurrenceSchedule{every(1), {date.month()}, std::nullopt}},
    };
}

Interval RecurrenceSchedule::interval() const {
    return orvella::visit([](const auto& kind) { return kind.interval; }, value);
}

// A single step from the given date, with no knowledge of a starting date. RecurrenceRule repeats
// it and relies on an unchanged date meaning that nothing was found.
date::Date RecurrenceSchedule::next_occurrence_after(date::Date date) const {
    return orvella::visit([&](const auto& kind) { return kind.next_occurrence_after(date); },
                          value);
}

std::string RecurrenceSchedule::into_string(date::Date starting) const {
    return orvella::visit([&](const auto& kind) { return kind.into_string(starting); }, value);
}

std::string debug_string(const RecurrenceSchedule& schedule) {
    return orvella::visit(
        [](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            // Yearly is the fallback name, so a further kind without its own branch would be
            // printed as Yearly. A weekly schedule reads "Weekly(WeeklyRecurrenceSchedule { ...
            // })", the inner text coming from that kind's own debug_string.
            std::string_view name = "Yearly";
            if constexpr (std::is_same_v<Kind, daily::DailyRecurrenceSchedule>) {
                name = "Daily";
            } else if constexpr (std::is_same_v<Kind, weekly::WeeklyRecurrenceSchedule>) {
                name = "Weekly";
            } else if constexpr (std::is_same_v<Kind, monthly::MonthlyRecurrenceSchedule>) {
                name = "Monthly";
            }
            return std::string(name) + "(" + debug_string(kind) + ")";
        },
        schedule.value);
}

}  // namespace orvella::temporal::recurrence
