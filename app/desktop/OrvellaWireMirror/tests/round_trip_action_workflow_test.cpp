// The add-action and edit-action workflow with its recipient choices and failure, and the
// confirmations that delete or end an action, travel from core to shell and are read back equal,
// with equal hashes.
#include <gtest/gtest.h>

#include "app/desktop/OrvellaWireMirror/tests/action_removal_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/action_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace active = view::authenticated::active::ready::workspace_activity::active;

TEST(RoundTrip, ActionWorkflowFromCoreToShell) {
    expect_round_trips<active::ActionTargetChoiceViewModel>(Side::core, Side::shell);
    expect_round_trips<active::ActionTargetSelectionViewModel>(Side::core, Side::shell);
    expect_round_trips<active::ActionWorkflowFailureViewModel>(Side::core, Side::shell);
    expect_round_trips<active::ActionWorkflowViewModel>(Side::core, Side::shell);
}

TEST(RoundTrip, ActionDeleteAndEndConfirmationsFromCoreToShell) {
    expect_round_trips<active::ActionDeleteWorkflowViewModel>(Side::core, Side::shell);
    expect_round_trips<active::ActionEndWorkflowViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
