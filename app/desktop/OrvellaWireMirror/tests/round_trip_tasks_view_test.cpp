// The tasks screen's view model travels from core to shell and is read back equal, with equal
// hashes, for a sample of every case of its tree.
#include <gtest/gtest.h>

#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"
#include "app/desktop/OrvellaWireMirror/tests/tasks_view_samples.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

TEST(RoundTrip, TasksViewModelFromCoreToShell) {
    expect_round_trips<view::authenticated::active::ready::task_summaries::screen::TasksViewModel>(
        Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
