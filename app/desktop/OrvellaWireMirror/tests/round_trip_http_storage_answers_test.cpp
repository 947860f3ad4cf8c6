// Http and storage answers travel from shell to core and are read back equal.
#include <gtest/gtest.h>

#include "app/core/effects/wire.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

TEST(RoundTrip, HttpAndStorageAnswersFromShellToCore) {
    expect_round_trips<effects::http::HttpResult>(Side::shell, Side::core);
    expect_round_trips<effects::storage::response::StorageResponse>(Side::shell, Side::core);
}

}  // namespace
}  // namespace orvella::app
