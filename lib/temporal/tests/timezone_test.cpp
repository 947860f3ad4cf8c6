/*
 * Checks three things about Timezone: which names it accepts, which local date it gives an
 * instant, and how it finds the zone of the process from TZ or the machine. The name and date
 * tests build their inputs with zone and at, which unwrap results and so suit only input known to
 * parse. The TZ tests change the environment of the whole process, so they run under a fixture
 * that saves the variable before a test and puts it back after. Several of them compare whole
 * results rather than values, so that they also hold on a machine whose zone cannot be resolved.
 */
#include "lib/temporal/timezone.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/temporal/time.hpp"

namespace orvella::temporal::timezone {
namespace {

using date::Date;
using time::Instant;

Timezone zone(std::string_view name) {
    return Timezone::from_str(name).value();
}
Instant at(std::string_view text) {
    return Instant::from_rfc3339(text).value();
}

TEST(TimezoneText, UtcIsItsOwnCase) {
    EXPECT_TRUE(zone("UTC").is_utc());
    EXPECT_EQ(zone("UTC"), Timezone::utc());
    EXPECT_EQ(to_string(zone("UTC")), "UTC");
    // Etc/UTC has the same offset as UTC but stays a named zone, so is_utc tells how the zone was
    // named, not what its offset is.
    EXPECT_FALSE(zone("Etc/UTC").is_utc());
    EXPECT_EQ(to_string(zone("Etc/UTC")), "Etc/UTC");
    EXPECT_EQ(debug_string(zone("Europe/Paris")), "Named(Europe/Paris)");
    EXPECT_EQ(zone("EST").name(), "EST");
}

// Names must match exactly: a change of case or a leading space is enough to be refused, even for
// UTC.
TEST(TimezoneText, UnknownNamesAreRefused) {
    for (const auto* name : {"europe/paris", "Mars/Olympus", "", "utc", " UTC"}) {
        const auto refused = Timezone::from_str(name);
        // Stops the test here, because the lines below read the error, which exists only when
        // parsing failed.
        ASSERT_FALSE(refused.has_value()) << name;
        EXPECT_EQ(to_string(refused.error()), std::string("invalid IANA timezone: ") + name);
        const auto& invalid = orvella::get<error::Error::InvalidTimezone>(refused.error().value());
        EXPECT_EQ(invalid.name, name);
        // The wording of the source is left open; the test asks only that there is some.
        EXPECT_FALSE(invalid.source.empty());
    }
}

// One row: the instant is UTC text, and date is the calendar day a clock in that zone shows at
// that instant.
struct DateAtCase {
    const char* zone;
    const char* instant;
    const char* date;
};

// The rows sit on either side of local midnight, where a wrong offset changes the date. At 23:30Z
// in June, Berlin (+02:00) reads 01:30 the next day while New York (-04:00) reads 19:30 the same
// day. On change days the two midnights use different offsets: New York's 2026-03-08 runs from
// 05:00Z to 04:00Z the next day, 23 hours, so one offset for the whole day would fail a row.
TEST(TimezoneDateAt, LocalDatesAcrossDaylightSavingChanges) {
    const DateAtCase cases[] = {
        {"America/New_York", "2026-06-17T23:30:00Z", "2026-06-17"},
        {"Europe/Berlin", "2026-06-17T23:30:00Z", "2026-06-18"},
        {"UTC", "2026-06-17T23:30:00Z", "2026-06-17"},
        // New York springs forward on 2026-03-08 at 07:00Z (-05:00 to -04:00).
        {"America/New_York", "2026-03-08T04:59:59Z", "2026-03-07"},
        {"America/New_York", "2026-03-08T05:00:00Z", "2026-03-08"},
        {"America/New_York", "2026-03-09T03:59:59Z", "2026-03-08"},
        {"America/New_York", "2026-03-09T04:00:00Z", "2026-03-09"},
        // and falls back on 2026-11-01 at 06:00Z.
        {"America/New_York", "2026-11-01T03:59:59Z", "2026-10-31"},
        {"America/New_York", "2026-11-02T04:59:59Z", "2026-11-01"},
        {"America/New_York", "2026-11-02T05:00:00Z", "2026-11-02"},
        // Berlin goes to +02:00 on 2026-03-29 at 01:00Z and back on 2026-10-25 at 01:00Z.
        {"Europe/Berlin", "2026-03-28T22:59:59Z", "2026-03-28"},
        {"Europe/Berlin", "2026-03-28T23:00:00Z", "2026-03-29"},
        {"Europe/Berlin", "2026-03-29T21:59:59Z", "2026-03-29"},
        {"Europe/Berlin", "2026-03-29T22:00:00Z", "2026-03-30"},
        {"Europe/Berlin", "2026-10-25T22:59:59Z", "2026-10-25"},
        {"Europe/Berlin", "2026-10-25T23:00:00Z", "2026-10-26"},
        {"UTC", "2026-03-29T23:59:59.999Z", "2026-03-29"},
        {"UTC", "1970-01-01T00:00:00Z", "1970-01-01"},
    };
    for (const auto& c : cases) {
        const auto local = zone(c.zone).date_at(at(c.instant));
        ASSERT_TRUE(local.has_value()) << c.zone << " " << c.instant;
        EXPECT_EQ(*local, Date::from_str_unchecked(c.date)) << c.zone << " " << c.instant;
    }
}

TEST(TimezoneDateAt, InstantsTheCalendarCannotPlace) {
    const error::Error out_of_range = error::Error::CalendarOutOfRange{};
    // A full second of nanoseconds is refused here although the seconds value, 0, is itself in
    // range.
    EXPECT_EQ(Timezone::utc().date_at(Instant{0, 1'000'000'000}).error(), out_of_range);
    EXPECT_EQ(Timezone::utc().date_at(Instant{UINT64_MAX, 0}).error(), out_of_range);
    const auto last = at("9999-12-31T23:59:59Z");
    EXPECT_EQ(Timezone::utc().date_at(last), Date::kMax);
    // The limit applies to the local date, not the UTC one: Tokyo is nine hours ahead, so this
    // instant would fall on 10000-01-01 there, while in UTC it is still the last supported day.
    EXPECT_EQ(zone("Asia/Tokyo").date_at(last).error(), out_of_range);
    EXPECT_EQ(to_string(out_of_range), "calendar value is outside the supported range");
}

// Runs a check with $TZ set (or unset) and restores it afterwards.
class TzVariable : public ::testing::Test {
  protected:
    // Copies the text into a string, because the pointer from getenv may not survive the setenv
    // calls the test makes.
    void SetUp() override {
        if (const char* value = std::getenv("TZ")) {
            saved_ = value;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

  private:
    // Empty when TZ was unset, which TearDown must tell apart from a TZ set to an empty string.
    std::optional<std::string> saved_;
};

// A leading colon is dropped and a path into the zoneinfo folder is cut down to the zone name. An
// unknown name comes back as an error that quotes it, not as the machine's zone.
TEST_F(TzVariable, SystemZoneFollowsTheVariable) {
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_EQ(Timezone::system(), zone("Europe/Berlin"));
    setenv("TZ", ":America/New_York", 1);
    EXPECT_EQ(Timezone::system(), zone("America/New_York"));
    setenv("TZ", "/usr/share/zoneinfo/Asia/Tokyo", 1);
    EXPECT_EQ(Timezone::system(), zone("Asia/Tokyo"));
    setenv("TZ", "Not/AZone", 1);
    EXPECT_EQ(to_string(Timezone::system().error()), "invalid IANA timezone: Not/AZone");
}

// A POSIX rule of one fixed whole-hour offset reads as the zone of that offset; a rule the
// database keeps by name (EST5EDT, GMT+0) keeps it; any other rule is refused, for the caller to
// fall back on the machine's zone.
TEST_F(TzVariable, AFixedPosixRuleReadsAsTheZoneOfItsOffset) {
    // POSIX offsets count hours west of Greenwich, as the Etc/GMT names do, so the sign carries
    // over: EST5 is five hours behind UTC and reads as Etc/GMT+5, JST-9 is nine ahead and reads as
    // Etc/GMT-9. Refused rows include an offset with minutes and seconds, a rule with daylight
    // saving dates, 13 hours west (the Etc zones stop at GMT+12), a two-letter abbreviation and an
    // unclosed angle bracket.
    const std::vector<std::pair<const char*, std::optional<Timezone>>> cases{
        {"UTC0", Timezone::utc()},     {"GMT+0", zone("GMT+0")},
        {"XYZ+0", Timezone::utc()},    {":UTC0", Timezone::utc()},
        {"EST5", zone("Etc/GMT+5")},   {"<+14>-14", zone("Etc/GMT-14")},
        {"JST-9", zone("Etc/GMT-9")},  {"EST5EDT", zone("EST5EDT")},
        {"MID+0:43:34", std::nullopt}, {"CET-1CEST,M3.5.0,M10.5.0/3", std::nullopt},
        {"XYZ13", std::nullopt},       {"AB1", std::nullopt},
        {"<+0330", std::nullopt},      {"UTC", Timezone::utc()},
    };
    for (const auto& [rule, expected] : cases) {
        setenv("TZ", rule, 1);
        const auto read = Timezone::system();
        if (expected) {
            EXPECT_EQ(read, *expected) << rule;
        } else {
            // Any error will do; the test does not fix its kind or text.
            EXPECT_FALSE(read.has_value()) << rule;
        }
    }
}

// The reading with TZ unset has to come first, as it is the reference that machine must still
// match once TZ names another zone.
TEST_F(TzVariable, TheMachinesZoneIgnoresTheVariable) {
    unsetenv("TZ");
    const auto machine = Timezone::system();
    setenv("TZ", "Asia/Tokyo", 1);
    EXPECT_EQ(Timezone::machine(), machine);
}

TEST_F(TzVariable, APathOutsideTheZoneFolderNamesTheZoneItLinksTo) {
    unsetenv("TZ");
    const auto machine = Timezone::system();
    // This path has no zone name in it, so the expected answer is the one found with TZ unset.
    setenv("TZ", ":/etc/localtime", 1);
    EXPECT_EQ(Timezone::system(), machine);
}

TEST_F(TzVariable, SystemZoneWithoutTheVariableComesFromTheMachine) {
    unsetenv("TZ");
    const auto system = Timezone::system();
    // Some systems, such as bare containers, may give no zone; the test then checks the error text
    // and ends.
    if (!system.has_value()) {
        EXPECT_EQ(to_string(system.error()), "unable to resolve the machine timezone");
        return;
    }
    // The name found must parse back to an equal zone, so it can be stored as text and read again.
    EXPECT_EQ(Timezone::from_str(system->name()), *system);
}

}  // namespace
}  // namespace orvella::temporal::timezone
