// temporal::time::Instant: a point in time in UTC, no earlier than 1970-01-01T00:00:00Z.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::temporal::time {

inline constexpr std::uint32_t kNanosPerSecond = 1'000'000'000;
// 9999-12-31T23:59:59Z: later instants have no calendar date.
inline constexpr std::uint64_t kLastCalendarSecond = 253'402'300'799;

// The UTC calendar date and time of day of an instant.
struct UtcDateTime {
    date::Date date;
    std::uint32_t second_of_day = 0;
    std::uint32_t nanos = 0;
    friend bool operator==(const UtcDateTime&, const UtcDateTime&) = default;
};

struct Instant {
    // Whole seconds since 1970-01-01T00:00:00Z.
    std::uint64_t seconds = 0;
    // Nanoseconds within the second; 1,000,000,000 and more only for a leap second read from
    // text.
    std::uint32_t nanos = 0;

    // A system time before 1970 gives the instant 0.
    static Instant from(std::chrono::system_clock::time_point time);
    // RFC 3339 with a zero offset (Z, +00:00 or -00:00); a time before 1970 gives 0 seconds.
    static Result<Instant, error::Error> from_rfc3339(std::string_view text);
    // RFC 3339 with any offset, converted to UTC, for stored texts other programs may have
    // written in local time; a time before 1970 gives 0 seconds.
    static Result<Instant, error::Error> from_rfc3339_at_any_offset(std::string_view text);

    // "2026-06-17T12:00:00Z", with 3, 6 or 9 fraction digits only as needed.
    std::string to_rfc3339() const;
    UtcDateTime into_utc_datetime() const;

    friend constexpr auto operator<=>(const Instant&, const Instant&) = default;
};

std::string debug_string(const Instant& instant);
std::ostream& operator<<(std::ostream& out, const Instant& instant);

}  // namespace orvella::temporal::time
