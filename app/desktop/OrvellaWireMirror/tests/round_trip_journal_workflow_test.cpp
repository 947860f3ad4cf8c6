// The workflows that record an interaction or correct a completed entry, with the refusal of a
// correction, travel from core to shell and are read back equal, with equal hashes.
#include <gtest/gtest.h>

#include "app/desktop/OrvellaWireMirror/tests/journal_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace active = view::authenticated::active::ready::workspace_activity::active;

TEST(RoundTrip, JournalWorkflowsFromCoreToShell) {
    expect_round_trips<active::RecordInteractionWorkflowViewModel>(Side::core, Side::shell);
    expect_round_trips<active::EditCompletedEntryWorkflowFailureViewModel>(Side::core, Side::shell);
    expect_round_trips<active::EditCompletedEntryWorkflowViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
