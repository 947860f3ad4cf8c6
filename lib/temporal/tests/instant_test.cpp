/*
 * Checks how a point in time, held as unsigned seconds since 1970 plus nanoseconds, is read from
 * RFC 3339 text, printed, taken from the system clock, ordered and split into a UTC date and
 * second of the day. There are two readers: one demands a zero offset, the other subtracts
 * whatever offset is given. Seconds cannot be negative, so times before 1970 come out at second 0.
 * A leap second is stored as the second before it with a nanosecond count of 1'000'000'000 or
 * more, which the printer turns back into `:60`.
 */
#include <gtest/gtest.h>

#include "lib/temporal/time.hpp"

namespace orvella::temporal::time {
namespace {

// Fraction digits after the ninth are dropped, so .1234567891 gives 123'456'789. For times before
// 1970 the seconds stop at 0 but the fraction stays: 23:59:59.5 on the last day of 1969 reads as
// {0, 500'000'000}. 2016-12-31T23:59:60.5 keeps the second of :59 and carries 1'500'000'000 nanos.
TEST(InstantText, ReadsUtcTimestamps) {
    const struct {
        const char* text;
        std::uint64_t seconds;
        std::uint32_t nanos;
    } cases[] = {
        {"2026-06-17T12:00:00Z", 1'781'697'600, 0},
        {"2026-06-17T12:00:00+00:00", 1'781'697'600, 0},
        {"2026-06-17T12:00:00-00:00", 1'781'697'600, 0},
        {"2026-06-17t12:00:00z", 1'781'697'600, 0},
        {"2026-06-17T12:00:00.25Z", 1'781'697'600, 250'000'000},
        {"2026-06-17T12:00:00.1234567891Z", 1'781'697'600, 123'456'789},
        {"1969-12-31T23:59:59Z", 0, 0},
        {"1969-12-31T23:59:59.5Z", 0, 500'000'000},
        {"2016-12-31T23:59:60.5Z", 1'483'228'799, 1'500'000'000},
    };
    for (const auto& c : cases) {
        const auto instant = Instant::from_rfc3339(c.text);
        ASSERT_TRUE(instant.has_value()) << c.text;
        EXPECT_EQ(instant->seconds, c.seconds) << c.text;
        EXPECT_EQ(instant->nanos, c.nanos) << c.text;
    }
}

// A well-formed text with a non-zero offset gets its own message; texts with any other defect
// share the second one. Both repeat the input unchanged, down to a trailing space.
TEST(InstantText, RefusalsKeepTheInput) {
    const auto offset = Instant::from_rfc3339("2026-06-17T14:00:00+02:00");
    ASSERT_FALSE(offset.has_value());
    EXPECT_EQ(to_string(offset.error()),
              "instant must be UTC (offset must be zero, e.g. a `Z` suffix or `+00:00`): "
              "2026-06-17T14:00:00+02:00");
    for (const auto* text :
         {"2026-06-17", "2026-06-17T12:00:00", "2026-02-30T12:00:00Z", "2026-06-17T24:00:00Z",
          "2026-06-17T12:00:00.Z", "2026-06-17T12:00:00Z ", "2026-06-17T12:00:00+2:00", ""}) {
        const auto refused = Instant::from_rfc3339(text);
        ASSERT_FALSE(refused.has_value()) << text;
        EXPECT_EQ(to_string(refused.error()),
                  std::string("instant is not a valid RFC 3339 timestamp (expected e.g. "
                              "`2026-06-17T12:00:00Z`): ") +
                      text);
    }
}

// UTC is local time minus the offset, so 06:30 at -05:30 is 06:30 + 5:30 = 12:00. At -23:59, 23:59
// on 31 December becomes 23:58 on 1 January. A leap second keeps its extra nanos through this
// step.
TEST(InstantText, AnyOffsetIsTakenAwayToReachUtc) {
    const struct {
        const char* text;
        std::uint64_t seconds;
        std::uint32_t nanos;
    } cases[] = {
        {"2026-06-17T12:00:00Z", 1'781'697'600, 0},
        {"2026-06-17T14:00:00+02:00", 1'781'697'600, 0},
        {"2026-06-17T06:30:00.250-05:30", 1'781'697'600, 250'000'000},
        // The offset carries the instant across midnight and into the previous year.
        {"2026-01-01T00:30:00+01:00", 1'767'223'800, 0},
        {"2025-12-31T23:59:00-23:59", 1'767'311'880, 0},
        {"2016-12-31T23:59:60+00:00", 1'483'228'799, 1'000'000'000},
        // Before 1970 once the offset is taken away.
        {"1970-01-01T00:30:00+01:00", 0, 0},
    };
    for (const auto& c : cases) {
        const auto instant = Instant::from_rfc3339_at_any_offset(c.text);
        ASSERT_TRUE(instant.has_value()) << c.text;
        EXPECT_EQ(*instant, (Instant{c.seconds, c.nanos})) << c.text;
    }
    // Offset hours end at 23 and minutes at 59, the colon is required, and a text without an
    // offset is refused, not taken as UTC.
    for (const auto* text : {"2026-06-17T14:00:00+24:00", "2026-06-17T14:00:00+02:60",
                             "2026-06-17T14:00:00+0200", "2026-06-17T14:00:00"}) {
        const auto refused = Instant::from_rfc3339_at_any_offset(text);
        ASSERT_FALSE(refused.has_value()) << text;
        // Only the kind of error is compared here, not its wording.
        EXPECT_TRUE(
            orvella::holds_alternative<error::Error::InvalidInstant>(refused.error().value()))
            << text;
    }
}

// The fraction is printed with 0, 3, 6 or 9 digits, the fewest that lose nothing: 500'000'000
// nanos give .500, 1'000 give .000001 and 1 gives .000000001.
TEST(InstantText, PrintsTheShortestFraction) {
    const struct {
        Instant instant;
        const char* text;
    } cases[] = {
        {{0, 0}, "1970-01-01T00:00:00Z"},
        {{0, 500'000'000}, "1970-01-01T00:00:00.500Z"},
        {{1'781'697'600, 0}, "2026-06-17T12:00:00Z"},
        {{1'781'697'600, 250'000'000}, "2026-06-17T12:00:00.250Z"},
        {{1'781'697'600, 1'000}, "2026-06-17T12:00:00.000001Z"},
        {{1'781'697'600, 1}, "2026-06-17T12:00:00.000000001Z"},
        {{1'483'228'799, 1'500'000'000}, "2016-12-31T23:59:60.500Z"},
        {{UINT64_MAX, 0}, "1970-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.instant.to_rfc3339(), c.text);
        // UINT64_MAX seconds cannot be shown as a date and print as the epoch, so that row alone
        // does not read back to the instant it came from.
        if (c.instant.seconds != UINT64_MAX) {
            EXPECT_EQ(Instant::from_rfc3339(c.text), c.instant) << c.text;
        }
    }
}

// 250 microseconds arrive as 250'000 nanos. A clock value before the epoch becomes the zero
// instant instead of wrapping to a huge unsigned count.
TEST(InstantClock, SystemTimeSinceEpochAndBefore) {
    using std::chrono::system_clock;
    const auto later = system_clock::time_point{std::chrono::seconds{1'781'697'600} +
                                                std::chrono::microseconds{250}};
    EXPECT_EQ(Instant::from(later), (Instant{1'781'697'600, 250'000}));
    const auto earlier = system_clock::time_point{} - std::chrono::seconds{5};
    EXPECT_EQ(Instant::from(earlier), Instant{});
}

// Nanos decide only between equal seconds: {1, 999} comes before {2, 0}.
TEST(InstantOrder, SecondsThenNanos) {
    EXPECT_LT((Instant{1, 999}), (Instant{2, 0}));
    EXPECT_LT((Instant{2, 0}), (Instant{2, 1}));
}

// 1'781'697'600 is noon on 2026-06-17; the 41'400 seconds more are 11.5 hours, which gives 23:30.
TEST(InstantUtc, DateAndSecondOfDay) {
    const auto utc = Instant{1'781'739'000, 7}.into_utc_datetime();
    EXPECT_EQ(utc.date, *date::Date::from_ymd(2026, 6, 17));
    EXPECT_EQ(utc.second_of_day, 23u * 3600 + 30 * 60);
    EXPECT_EQ(utc.nanos, 7u);
    // The same fallback as in printing: seconds beyond the calendar give the epoch's date.
    EXPECT_EQ(Instant{UINT64_MAX}.into_utc_datetime().date, *date::Date::from_ymd(1970, 1, 1));
}

}  // namespace
}  // namespace orvella::temporal::time
