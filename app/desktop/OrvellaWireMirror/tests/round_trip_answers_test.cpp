// Effect answers travel from shell to core and are read back equal. The larger answers have
// files of their own (round_trip_*_answers_test.cpp), so no one file generates them all.
#include <gtest/gtest.h>

#include "app/core/effects/wire.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

TEST(RoundTrip, AnswersFromShellToCore) {
    expect_round_trips<effects::device::DeviceResponse>(Side::shell, Side::core);
    expect_round_trips<effects::time::TimeResponse>(Side::shell, Side::core);
    expect_round_trips<effects::clipboard::ClipboardResponse>(Side::shell, Side::core);
    expect_round_trips<effects::navigation::NavigationOutcome>(Side::shell, Side::core);
}

}  // namespace
}  // namespace orvella::app
