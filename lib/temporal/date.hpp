// temporal::date::Date: one day of the proleptic Gregorian calendar, without time or zone.
//
// Dates stay within the years 0001 to 9999, so every date prints and reads back as four year
// digits. Arithmetic never fails: a move that would leave that range keeps the date it was
// given (or the value reached so far, where an operation says so).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/calendar.hpp"

namespace orvella::temporal::date {

class Date {
  public:
    // The 1st of January of year 1, the earliest date.
    constexpr Date() = default;

    // 0001-01-01 and 9999-12-31, the ends of the supported range.
    static const Date kMin;
    static const Date kMax;

    // The date of a civil year, month and day; none when the day does not exist or lies
    // outside the supported range.
    static std::optional<Date> from_civil(std::chrono::year_month_day civil);
    static std::optional<Date> from_ymd(int year, unsigned month, unsigned day);
    static std::optional<Date> from_sys_days(std::chrono::sys_days days);

    // Reads "YYYY-MM-DD" exactly: the whole text, an existing day, no surrounding spaces.
    static Result<Date, error::Error> from_str(std::string_view text);
    // For text the system wrote itself; anything else is a broken precondition and throws
    // std::invalid_argument("expecting an ISO date (YYYY-MM-DD)").
    static Date from_str_unchecked(std::string_view text);

    // "YYYY-MM-DD".
    std::string into_iso_string() const;

    std::chrono::sys_days sys_days() const { return days_; }
    std::chrono::year_month_day civil() const { return std::chrono::year_month_day{days_}; }
    int year() const;
    Month month() const;
    Weekday weekday() const;
    DayOfMonth day_of_month() const;

    Date add_days(std::uint64_t count) const;
    Date sub_days(std::uint64_t count) const;
    Date day_after() const;
    // Same month and day `count` years later or earlier; a missing 29 February becomes the 28th.
    Date add_years(std::uint32_t count) const;
    Date sub_years(std::uint32_t count) const;
    // Same day `count` calendar months later or earlier; a day the target month lacks becomes
    // its last day.
    Date add_months(std::uint32_t count) const;
    Date sub_months(std::uint32_t count) const;
    // Days from `other` to this date: positive when this date is later.
    std::int64_t signed_days_from(Date other) const;
    Date latest_sunday() const;
    Date soonest_saturday() const;
    Date last_day_of_month() const;
    Date first_of_next_month() const;
    Date last_day_of_next_month() const;

    friend constexpr auto operator<=>(const Date&, const Date&) = default;

  private:
    constexpr explicit Date(std::chrono::sys_days days) : days_(days) {}

    std::chrono::sys_days days_{std::chrono::year{1} / std::chrono::January / 1};
};

constexpr const Date Date::kMin{std::chrono::year{1} / std::chrono::January / 1};
constexpr const Date Date::kMax{std::chrono::year{9999} / std::chrono::December / 31};

// The ISO text, as Display.
std::string to_string(Date date);
// "Date(YYYY-MM-DD)", for logs.
std::string debug_string(Date date);
std::ostream& operator<<(std::ostream& out, Date date);

}  // namespace orvella::temporal::date

template <>
struct std::hash<orvella::temporal::date::Date> {
    std::size_t operator()(orvella::temporal::date::Date date) const noexcept {
        return std::hash<std::int64_t>{}(date.sys_days().time_since_epoch().count());
    }
};

#include "lib/temporal/error.hpp"
