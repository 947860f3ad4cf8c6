/*
 * Builds, moves and prints dates that are stored as one count of days, with year, month and day
 * worked out from it on demand. Text and civil values enter through from_civil, which checks that
 * the day exists and is in range. Moves by days work on the count, while moves by months or years
 * change the civil fields and go back through from_civil. The private constructor checks nothing,
 * so code that calls it directly must already know that the day lies between kMin and kMax.
 */
#include "lib/temporal/date.hpp"

#include <fmt/format.h>

#include <limits>
#include <ostream>
#include <stdexcept>

namespace orvella::temporal::date {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// 64-bit to match the computed target years. As constants they can still be braced into
// std::chrono::year, which a run-time 64-bit value could not.
constexpr std::int64_t kMinYearNumber = 1;
constexpr std::int64_t kMaxYearNumber = 9999;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `count` decimal digits at `at`, or -1 when one of them is not a digit.
int read_digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    // The caller guarantees that `at + count` lies within the text. With at most four digits the
    // value stays at or below 9999, so it cannot overflow.
    for (std::size_t i = at; i < at + count; ++i) {
        if (!is_digit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The length is tested first, which makes the fixed positions valid to index. Digits alone are not
// enough: "2024-02-30" gets as far as from_ymd and is refused there, as is year "0000".
std::optional<Date> read_iso(std::string_view text) {
    // YYYY-MM-DD, nothing more.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const int year_number = read_digits(text, 0, 4);
    const int month_number = read_digits(text, 5, 2);
    const int day_number = read_digits(text, 8, 2);
    // Has to come before the casts to unsigned, which would turn -1 into a huge number.
    if (year_number < 0 || month_number < 0 || day_number < 0) {
        return std::nullopt;
    }
    return Date::from_ymd(year_number, static_cast<unsigned>(month_number),
                          static_cast<unsigned>(day_number));
}

// The 1st of the month `months` calendar months after (or before, when negative) the month of
// `civil`; none outside the supported years.
std::optional<year_month_day> first_of_month_moved(year_month_day civil, std::int64_t months) {
    // Counts months from January of year 0. November 2024 plus 3 is 2024 * 12 + 10 + 3 = 24301,
    // which splits into year 2025 and remainder 1, February.
    const std::int64_t index = std::int64_t{static_cast<int>(civil.year())} * 12 +
                               (static_cast<unsigned>(civil.month()) - 1) + months;
    // Rounds down for negative indexes too, where plain division would round towards zero.
    const std::int64_t target_year = index >= 0 ? index / 12 : (index - 11) / 12;
    // Tested while still 64-bit, because std::chrono::year cannot hold years beyond 32767.
    if (target_year < kMinYearNumber || target_year > kMaxYearNumber) {
        return std::nullopt;
    }
    const auto target_month = static_cast<unsigned>(index - target_year * 12) + 1;
    return year{static_cast<int>(target_year)} / month{target_month} / 1;
}

// Same day in the month `months` away, clamped to that month's last day.
Date move_months(Date date, std::int64_t months) {
    const auto civil = date.civil();
    const auto first = first_of_month_moved(civil, months);
    if (!first) {
        return date;
    }
    const auto last = year_month_day{first->year() / first->month() / std::chrono::last};
    // 31 January 2024 plus one month gives 29 February. The original day is not remembered, so one
    // more month gives 29 March, not the 31st.
    const auto target_day = std::min(civil.day(), last.day());
    return Date::from_civil(first->year() / first->month() / target_day).value_or(date);
}

// Same month and day in the year `years` away; a missing day becomes the 28th.
Date move_years(Date date, std::int64_t years) {
    const auto civil = date.civil();
    const std::int64_t target = std::int64_t{static_cast<int>(civil.year())} + years;
    if (target < kMinYearNumber || target > kMaxYearNumber) {
        return date;
    }
    const year target_year{static_cast<int>(target)};
    // With the year in range and the month and day taken from a real date, this fails only for 29
    // February in a common year: 2024-02-29 plus one year gives 2025-02-28.
    if (auto same = Date::from_civil(target_year / civil.month() / civil.day())) {
        return *same;
    }
    return Date::from_civil(target_year / civil.month() / 28).value_or(date);
}

}  // namespace

std::optional<Date> Date::from_civil(year_month_day civil) {
    // ok() must be asked before converting to sys_days, which would carry a missing day over: 30
    // February 2024 would become 1 March.
    if (!civil.ok() || civil.year() < std::chrono::year{kMinYearNumber} ||
        civil.year() > std::chrono::year{kMaxYearNumber}) {
        return std::nullopt;
    }
    return Date{std::chrono::sys_days{civil}};
}

std::optional<Date> Date::from_ymd(int year_number, unsigned month_number, unsigned day_number) {
    return from_civil(std::chrono::year{year_number} / std::chrono::month{month_number} /
                      std::chrono::day{day_number});
}

std::optional<Date> Date::from_sys_days(std::chrono::sys_days days_since_epoch) {
    // Every day count is some calendar day, so only the range needs checking.
    if (days_since_epoch < kMin.days_ || days_since_epoch > kMax.days_) {
        return std::nullopt;
    }
    return Date{days_since_epoch};
}

Result<Date, error::Error> Date::from_str(std::string_view text) {
    if (auto date = read_iso(text)) {
        return *date;
    }
    return Unexpected{error::Error{error::Error::InvalidDate{}}};
}

Date Date::from_str_unchecked(std::string_view text) {
    if (auto date = read_iso(text)) {
        return *date;
    }
    throw std::invalid_argument("expecting an ISO date (YYYY-MM-DD)");
}

std::string Date::into_iso_string() const {
    const auto ymd = civil();
    // The zero padding keeps the text at the ten characters read_iso demands: year 7 prints as
    // 0007.
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
}

int Date::year() const {
    return static_cast<int>(civil().year());
}

Month Date::month() const {
    return static_cast<Month>(static_cast<unsigned>(civil().month()) - 1);
}

Weekday Date::weekday() const {
    // iso_encoding runs from Monday 1 to Sunday 7, so subtracting one gives the enum's Monday 0 to
    // Sunday 6.
    return static_cast<Weekday>(std::chrono::weekday{days_}.iso_encoding() - 1);
}

DayOfMonth Date::day_of_month() const {
    return static_cast<DayOfMonth>(static_cast<unsigned>(civil().day()) - 1);
}

Date Date::add_days(std::uint64_t count) const {
    const auto room = static_cast<std::uint64_t>((kMax.days_ - days_).count());
    // Compared as unsigned before the cast, so a huge count cannot turn negative. From 9999-12-30
    // a count of 1 moves, and 2 returns the same date.
    if (count > room) {
        return *this;
    }
    return Date{days_ + days{static_cast<std::int64_t>(count)}};
}

Date Date::sub_days(std::uint64_t count) const {
    const auto room = static_cast<std::uint64_t>((days_ - kMin.days_).count());
    if (count > room) {
        return *this;
    }
    return Date{days_ - days{static_cast<std::int64_t>(count)}};
}

Date Date::day_after() const {
    return add_days(1);
}

Date Date::add_years(std::uint32_t count) const {
    return move_years(*this, count);
}

Date Date::sub_years(std::uint32_t count) const {
    // Widened before the minus sign; negating the unsigned 32-bit count would wrap to a large
    // positive number.
    return move_years(*this, -std::int64_t{count});
}

Date Date::add_months(std::uint32_t count) const {
    return move_months(*this, count);
}

Date Date::sub_months(std::uint32_t count) const {
    return move_months(*this, -std::int64_t{count});
}

std::int64_t Date::signed_days_from(Date other) const {
    return (days_ - other.days_).count();
}

Date Date::latest_sunday() const {
    const auto number = weekday_number(weekday());
    // Monday goes back 1 day and Wednesday (2) goes back 3. 0001-01-01 is a Monday with no earlier
    // Sunday in range, so it returns itself.
    return number == weekday_number(Weekday::Sunday) ? *this : sub_days(number + 1);
}

Date Date::soonest_saturday() const {
    const auto number = weekday_number(weekday());
    if (number == weekday_number(Weekday::Saturday)) {
        return *this;
    }
    // Wednesday moves 5 - 2 = 3 days. Sunday (6) needs its own branch because the unsigned
    // subtraction would wrap.
    return add_days(number == weekday_number(Weekday::Sunday) ? 6 : 5 - number);
}

Date Date::last_day_of_month() const {
    const auto ymd = civil();
    return Date{std::chrono::sys_days{ymd.year() / ymd.month() / std::chrono::last}};
}

Date Date::first_of_next_month() const {
    const auto next = first_of_month_moved(civil(), 1);
    // In December 9999 there is no next month, and the date comes back unchanged rather than as a
    // 1st.
    return next ? Date{std::chrono::sys_days{*next}} : *this;
}

Date Date::last_day_of_next_month() const {
    // Passing through the 1st makes the starting day irrelevant: 31 January 2024 leads to 1
    // February, then 29 February. From December 9999 the result is 9999-12-31.
    return first_of_next_month().last_day_of_month();
}

std::string to_string(Date date) {
    return date.into_iso_string();
}

std::string debug_string(Date date) {
    return "Date(" + date.into_iso_string() + ")";
}

std::ostream& operator<<(std::ostream& out, Date date) {
    return out << date.into_iso_string();
}

}  // namespace orvella::temporal::date
