// The individual and group screens travel from core to shell and are read back equal, with equal
// hashes, for a sample of every case of their trees.
#include <gtest/gtest.h>

#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/profile_view_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace active = view::authenticated::active::ready::workspace_activity::active;

TEST(RoundTrip, ProfileScreensFromCoreToShell) {
    expect_round_trips<active::IndividualDetailsScreenViewModel>(Side::core, Side::shell);
    expect_round_trips<active::GroupScreenViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
