// temporal::query: a typed date, either ISO text or a short English phrase relative to today
// ("today", "next friday", "in 3 days", "2 weeks ago").
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::temporal::query {

// The refused text, trimmed, letter case as typed.
struct DateParseError {
    std::string text;
    friend bool operator==(const DateParseError&, const DateParseError&) = default;
};

// invalid date format: "<text>"
std::string to_string(const DateParseError& error);
std::ostream& operator<<(std::ostream& out, const DateParseError& error);

enum class TimeUnit : std::uint8_t { Day, Week, Month, Year };

// d, day, days; w, week, weeks; month, months; y, year, years. Lower case only.
std::optional<TimeUnit> parse_time_unit(std::string_view word);
// monday ... sunday as weekday numbers 0 to 6. Lower case only; no abbreviations.
std::optional<unsigned> parse_weekday_name(std::string_view word);

// The date `text` names, counted from `today`. A move that would leave the calendar yields
// `today`.
Result<date::Date, DateParseError> try_parse_date(std::string_view text, date::Date today);

}  // namespace orvella::temporal::query
