/*
 * Finds and prints monthly occurrences, which are either listed days or the Nth day of a kind.
 * next_occurrence_after repeats one step as often as the interval says, each from the date the
 * last one reached. Listed days go through step_each; ordinal ones go through step_on_the, which
 * asks occurrence_in_month about one month at a time. Both steps report that nothing was found by
 * returning the date they were given, and the loop stops on that, so a step must not return its
 * own date for another reason.
 */
#include "lib/temporal/recurrence/monthly.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdint>

#include "lib/log/log.hpp"
#include "lib/temporal/recurrence/lists.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::temporal::recurrence::monthly {
namespace {

using date::Date;
using date::day_number;
using date::DayOfMonth;

constexpr std::string_view kLogTarget = "temporal::recurrence";
// The ordinal search looks at the date's month and the five after it.
constexpr int kOrdinalSearchMonths = 6;

// The smallest listed day number that is at least `at_least`.
std::optional<unsigned> smallest_listed_day(const std::vector<DayOfMonth>& days,
                                            unsigned at_least) {
    // The list is in the order written, not sorted, so the whole of it is searched.
    std::optional<unsigned> smallest;
    for (const auto day : days) {
        const unsigned number = day_number(day);
        if (number >= at_least && (!smallest || number < *smallest)) {
            smallest = number;
        }
    }
    return smallest;
}

std::optional<Date> day_in_month(std::chrono::year_month month, std::optional<unsigned> day) {
    if (!day) {
        return std::nullopt;
    }
    // Joining month and day checks nothing; from_civil gives none for a day the month lacks, such
    // as February 31.
    return Date::from_civil(month / std::chrono::day{*day});
}

std::chrono::year_month month_of(Date date) {
    const auto civil = date.civil();
    return civil.year() / civil.month();
}

// The next listed day after `date`: in the month of the day after `date` when the smallest
// listed day from there exists, else in the month after `date`'s, else that month's last day.
Date step_each(Date date, const std::vector<DayOfMonth>& days) {
    const Date following = date.day_after();
    const auto following_day = static_cast<unsigned>(following.civil().day());
    // With only day 31 listed, 2026-01-31 leads to February, which has no 31, so both lookups fail
    // and the result is 2026-02-28; the step after that finds 2026-03-31.
    if (auto same = day_in_month(month_of(following), smallest_listed_day(days, following_day))) {
        return *same;
    }
    const Date next_month = date.first_of_next_month();
    // At the end of the calendar there is no later month, and the unchanged date means nothing was
    // found.
    if (next_month <= date) {
        return date;
    }
    if (auto next = day_in_month(month_of(next_month), smallest_listed_day(days, 1))) {
        return *next;
    }
    return next_month.last_day_of_month();
}

// The first occurrence strictly after `date` in its month or the five after it.
Date step_on_the(Date date, const OrdinalMonthlyRecurrence& recurrence) {
    const auto month = month_of(date);
    for (int offset = 0; offset < kOrdinalSearchMonths; ++offset) {
        const auto occurrence =
            occurrence_in_month(month + std::chrono::months{offset}, recurrence);
        // The date's own month may have its occurrence behind it: for "first Monday" from
        // 2026-01-07, January gives 2026-01-05, which is passed over, and February gives
        // 2026-02-02.
        if (occurrence && *occurrence > date) {
            return *occurrence;
        }
    }
    ORVELLA_LOG_ERROR(kLogTarget, "next occurrence after " + date.into_iso_string() +
                                      " could not be calculated, falling back to given date");
    return date;
}

}  // namespace

std::string to_string(const OrdinalMonthlyRecurrence& recurrence) {
    return fmt::format("{} {}", to_string(recurrence.ordinal), to_string(recurrence.day));
}

std::string debug_string(const OrdinalMonthlyRecurrence& recurrence) {
    return fmt::format("OrdinalMonthlyRecurrence {{ ordinal: {}, day: {} }}",
                       debug_name(recurrence.ordinal), debug_string(recurrence.day));
}

std::optional<Date> occurrence_in_month(std::chrono::year_month month,
                                        const OrdinalMonthlyRecurrence& recurrence) {
    const auto first = Date::from_civil(month / 1);
    if (!first) {
        return std::nullopt;
    }
    const auto last = static_cast<unsigned>((month / std::chrono::last).day());
    const unsigned first_weekday = date::weekday_number(first->weekday());
    std::array<unsigned, date::kDaysOfMonthCount> matching{};
    std::size_t count = 0;
    for (unsigned day = 1; day <= last; ++day) {
        // Counts weekdays on from the first of the month: January 2026 starts on a Thursday (3),
        // so day 5 gives (3 + 5 - 1) % 7 = 0, a Monday.
        const auto weekday =
            static_cast<date::Weekday>((first_weekday + day - 1) % date::kWeekdayCount);
        if (matches(recurrence.day, weekday)) {
            matching[count++] = day;
        }
    }
    std::size_t position = 0;
    switch (recurrence.ordinal) {
        case Ordinal::NextToLast:
            // The count is unsigned, so count - 2 would wrap without this test.
            if (count < 2) {
                return std::nullopt;
            }
            position = count - 2;
            break;
        case Ordinal::Last:
            if (count < 1) {
                return std::nullopt;
            }
            position = count - 1;
            break;
        default:
            // The other ordinals serve by value as zero-based positions, so their order in Ordinal
            // matters. A fifth Monday in a month with four gives none.
            position = static_cast<std::size_t>(recurrence.ordinal);
            if (position >= count) {
                return std::nullopt;
            }
    }
    return first->add_days(matching[position] - 1);
}

Date MonthlyRecurrenceSchedule::next_occurrence_after(Date date) const {
    const auto step = [this](Date from) {
        return orvella::visit(
            Overloaded{
                [&](const MonthlySpecification::Each& each) { return step_each(from, each.days); },
                [&](const MonthlySpecification::OnThe& on_the) {
                    return step_on_the(from, on_the.recurrence);
                },
            },
            matching.value);
    };
    Date current = date;
    // With days 1 and 15 and an interval of 2, 2026-01-07 goes to 2026-01-15 and then to
    // 2026-02-01.
    for (std::uint32_t i = 0; i < interval.get(); ++i) {
        const Date next = step(current);
        // A step that found nothing finds nothing again.
        if (next <= current) {
            // Leaving here also keeps a failed ordinal search to one logged error instead of one
            // for each remaining count.
            return current;
        }
        current = next;
    }
    return current;
}

std::string MonthlyRecurrenceSchedule::into_string(Date starting) const {
    const auto text = print_interval(TemporalUnit::Month, interval);
    return orvella::visit(
        Overloaded{
            [&](const MonthlySpecification::Each& each) {
                // A single day equal to the start's is left out: for 2026-01-07 and day 7 the text
                // is the bare interval, so reading it back needs the same start date.
                if (each.days.size() == 1 && each.days.front() == starting.day_of_month()) {
                    return text;
                }
                return text + " on the " + print_elements(each.days);
            },
            [&](const MonthlySpecification::OnThe& on_the) {
                return text + " on the " + to_string(on_the.recurrence);
            },
        },
        matching.value);
}

std::string debug_string(const MonthlyRecurrenceSchedule& schedule) {
    // Written with case names: days 1 and 15 give "Each([First, Fifteenth])".
    const auto matching =
        orvella::visit(Overloaded{
                           [](const MonthlySpecification::Each& each) {
                               return "Each(" + debug_list(each.days, date::debug_name) + ")";
                           },
                           [](const MonthlySpecification::OnThe& on_the) {
                               return "OnThe(" + debug_string(on_the.recurrence) + ")";
                           },
                       },
                       schedule.matching.value);
    return fmt::format("MonthlyRecurrenceSchedule {{ interval: {}, matching: {} }}",
                       schedule.interval.get(), matching);
}

}  // namespace orvella::temporal::recurrence::monthly
