// The integration answers travel from core to shell and are read back equal, with equal hashes,
// for a sample of every case of their tree.
#include <gtest/gtest.h>

#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/integration_view_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace integration = view::authenticated::active::ready::integration;

TEST(RoundTrip, IntegrationAnswersFromCoreToShell) {
    expect_round_trips<integration::IntegrationResponseViewModel>(Side::core, Side::shell);
    expect_round_trips<integration::IntegrationViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
