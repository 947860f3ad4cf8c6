// The time-zone reply: its bridge form inside state events, and the zone both ways between the
// effects and the calendar library.
#include "app/core/effects/time/timezone.hpp"

#include <gtest/gtest.h>

#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::effects::time::timezone {
namespace {

using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// A response begins with a four-byte index, lowest byte first. Resolved is 0 and is followed by
// the zone's own index, 0 for Utc with nothing behind it or 1 for Named with its text, which is
// why a resolved UTC takes eight zero bytes.
TEST(TimezoneResponse, CrossesAsIndexThenZoneOrMessage) {
    wire::testing::expect_layouts({
        layout("ResolvedUtc", TimezoneResponse{TimezoneResponse::Resolved{{Timezone::Utc{}}}},
               "00 00 00 00 00 00 00 00"),
        layout("ResolvedThirteenLetters",
               TimezoneResponse{TimezoneResponse::Resolved{{Timezone::Named{"Europe/Berlin"}}}},
               concat({hex("00 00 00 00 01 00 00 00"), text("Europe/Berlin")})),
        layout("Failed",
               TimezoneResponse{TimezoneResponse::Failed{"unable to resolve the machine timezone"}},
               concat({index(1), text("unable to resolve the machine timezone")})),
    });
    // Three broken inputs: response index 2 where only 0 and 1 exist, zone index 2 inside a valid
    // Resolved, and a name that announces five bytes but brings one (41).
    for (const auto& refused : {hex("02 00 00 00"), hex("00 00 00 00 02 00 00 00"),
                                hex("00 00 00 00 01 00 00 00 05 00 00 00 00 00 00 00 41")}) {
        // Both sides must refuse, since the form is the same in either direction.
        EXPECT_FALSE(wire::decode<TimezoneResponse>(refused, wire::Side::core));
        EXPECT_FALSE(wire::decode<TimezoneResponse>(refused, wire::Side::shell));
    }
}

// The named cases need a zone database that holds Europe/Berlin.
TEST(TimezoneConversion, KeepsUtcAndNamesBothWays) {
    const Timezone utc{Timezone::Utc{}};
    const Timezone berlin{Timezone::Named{"Europe/Berlin"}};
    EXPECT_TRUE(to_temporal(utc).value().is_utc());
    EXPECT_EQ(to_temporal(berlin).value().name(), "Europe/Berlin");
    EXPECT_EQ(from_temporal(to_temporal(utc).value()), utc);
    EXPECT_EQ(from_temporal(to_temporal(berlin).value()), berlin);
    // A Timezone can hold a name no database knows; the lookup is where that shows, as an error
    // result.
    EXPECT_FALSE(to_temporal(Timezone{Timezone::Named{"Not/AZone"}}));
    // The text UTC names the library's UTC, never a database zone.
    EXPECT_EQ(from_temporal(to_temporal(Timezone{Timezone::Named{"UTC"}}).value()), utc);
}

}  // namespace
}  // namespace orvella::effects::time::timezone
