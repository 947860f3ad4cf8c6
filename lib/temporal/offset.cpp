/*
 * Turns a relative choice into a date or into text by visiting the one case the offset holds. Each
 * visit has one lambda per case, so a new case needs one in resolve_from, to_string and
 * debug_string alike. Only resolve_from does calendar work; the text functions read nothing but
 * the case and its count.
 */
#include "lib/temporal/offset.hpp"

#include <fmt/format.h>

#include <ostream>

#include "lib/variant/overloaded.hpp"

namespace orvella::temporal::offset {
namespace {

using date::Date;
using date::Weekday;
using date::weekday_number;

// Steps one day, then moves off a weekend: from a Friday the next day is Saturday and two more
// days give Monday, from a Saturday it is Sunday and one more gives Monday. Holidays are not
// considered.
Date next_business_day(Date date) {
    const Date next = date.day_after();
    switch (next.weekday()) {
        case Weekday::Saturday:
            return next.add_days(2);
        case Weekday::Sunday:
            return next.add_days(1);
        default:
            return next;
    }
}

Date first_of_next_year(Date date) {
    const auto next = Date::from_ymd(date.year() + 1, 1, 1);
    // With no such year in the calendar, the given date stands.
    return next.value_or(date);
}

// "in 3 days", or the single-count text.
std::string counted(recurrence::Interval count, std::string_view unit, std::string_view single) {
    // A count of one takes the caller's fixed text: "tomorrow" for a day, but "in 1 week" for a
    // week.
    if (count.get() == 1) {
        return std::string(single);
    }
    // The plural only adds "s", so `unit` must be a singular word.
    return fmt::format("in {} {}s", count.get(), unit);
}

}  // namespace

Date RelativeOffset::resolve_from(Date date) const {
    using R = RelativeOffset;
    // Next week means the coming Monday: weekday numbers start at Monday 0, so Wednesday 2 gives 7
    // - 2 = 5 days, and a Monday gives a full 7.
    return orvella::visit(
        Overloaded{
            [&](const R::Tomorrow&) { return date.day_after(); },
            [&](const R::NextBusinessDay&) { return next_business_day(date); },
            [&](const R::Days& days) { return date.add_days(days.count.get()); },
            [&](const R::NextWeek&) { return date.add_days(7 - weekday_number(date.weekday())); },
            [&](const R::InWeeks& weeks) {
                // The 64-bit factor widens the product, as the top count of 65,535 makes 458,745
                // days.
                return date.add_days(std::uint64_t{7} * weeks.count.get());
            },
            [&](const R::NextMonth&) { return date.first_of_next_month(); },
            [&](const R::InMonths& months) { return date.add_months(months.count.get()); },
            [&](const R::NextYear&) { return first_of_next_year(date); },
            [&](const R::InYears& years) { return date.add_years(years.count.get()); },
        },
        value);
}

std::string to_string(const RelativeOffset& offset) {
    using R = RelativeOffset;
    return orvella::visit(
        Overloaded{
            [](const R::Tomorrow&) -> std::string { return "tomorrow"; },
            [](const R::NextBusinessDay&) -> std::string { return "next business day"; },
            [](const R::Days& days) { return counted(days.count, "day", "tomorrow"); },
            [](const R::NextWeek&) -> std::string { return "next week"; },
            [](const R::InWeeks& weeks) { return counted(weeks.count, "week", "in 1 week"); },
            [](const R::NextMonth&) -> std::string { return "next month"; },
            [](const R::InMonths& months) { return counted(months.count, "month", "next month"); },
            [](const R::NextYear&) -> std::string { return "next year"; },
            [](const R::InYears& years) { return counted(years.count, "year", "next year"); },
        },
        offset.value);
}

// Keeps cases apart that share a display text: one day gives "Days(1)" here, while to_string gives
// "tomorrow" for it and for Tomorrow.
std::string debug_string(const RelativeOffset& offset) {
    using R = RelativeOffset;
    const auto with_count = [](std::string_view name, recurrence::Interval count) {
        return fmt::format("{}({})", name, count.get());
    };
    return orvella::visit(
        Overloaded{
            [](const R::Tomorrow&) -> std::string { return "Tomorrow"; },
            [](const R::NextBusinessDay&) -> std::string { return "NextBusinessDay"; },
            [&](const R::Days& days) { return with_count("Days", days.count); },
            [](const R::NextWeek&) -> std::string { return "NextWeek"; },
            [&](const R::InWeeks& weeks) { return with_count("InWeeks", weeks.count); },
            [](const R::NextMonth&) -> std::string { return "NextMonth"; },
            [&](const R::InMonths& months) { return with_count("InMonths", months.count); },
            [](const R::NextYear&) -> std::string { return "NextYear"; },
            [&](const R::InYears& years) { return with_count("InYears", years.count); },
        },
        offset.value);
}

std::ostream& operator<<(std::ostream& out, const RelativeOffset& offset) {
    return out << to_string(offset);
}

}  // namespace orvella::temporal::offset
