// Effect requests travel from core to shell and are read back equal.
#include <gtest/gtest.h>

#include "app/core/shared/ffi/native_effect.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

TEST(RoundTrip, RequestsFromCoreToShell) {
    expect_round_trips<shared::ffi::Requests>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
