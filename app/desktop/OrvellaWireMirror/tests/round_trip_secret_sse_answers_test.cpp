// Secret and server-sent event answers travel from shell to core and are read back equal.
#include <gtest/gtest.h>

#include "app/core/effects/wire.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

TEST(RoundTrip, SecretAndSseAnswersFromShellToCore) {
    expect_round_trips<effects::secret::SecretResponse>(Side::shell, Side::core);
    expect_round_trips<effects::sse::SseResponse>(Side::shell, Side::core);
}

}  // namespace
}  // namespace orvella::app
