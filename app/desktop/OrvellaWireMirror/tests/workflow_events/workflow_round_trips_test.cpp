// The workflow events travel both ways unchanged: every generated value one side writes, the other
// side reads as an equal value with an equal hash.
#include <gtest/gtest.h>

#include <utility>

#include "app/core/workspace_activity/workflows/action/action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

namespace flows = workspace_activity::workflows;

// The fold over the comma operator runs the check for each listed type in turn, so one call covers
// a whole family of events. A type left out of the lists below is not checked here.
template <class... T>
void expect_workflow_round_trips() {
    // Core to shell comes first, then shell to core; both pairs need the same type for the braced
    // list to be iterated.
    for (const auto& [from, to] : {std::pair{wire::Side::core, wire::Side::shell},
                                   std::pair{wire::Side::shell, wire::Side::core}}) {
        (testing::expect_round_trips<T>(from, to), ...);
    }
}

// Six types in two directions make twelve checks. The lifecycle change is listed beside the
// lifecycle workflow event, so it is also checked as a value of its own.
TEST(WorkflowEventsRoundTrip, ContactUserAndGroupWorkflows) {
    expect_workflow_round_trips<flows::contact::ContactWorkflowEvent,
                                flows::user::UserWorkflowEvent, flows::group::GroupWorkflowEvent,
                                flows::contact_delete::ContactDeleteWorkflowEvent,
                                flows::contact_lifecycle::ContactLifecycleWorkflowEvent,
                                flows::contact_lifecycle::ContactLifecycleChange>();
}

// Edit, delete and end are separate event types from the action workflow's own, so each needs its
// place in the list: four types, eight checks.
TEST(WorkflowEventsRoundTrip, ActionWorkflows) {
    expect_workflow_round_trips<flows::action::ActionWorkflowEvent,
                                flows::action_edit::EditActionWorkflowEvent,
                                flows::action_delete::ActionDeleteWorkflowEvent,
                                flows::action_end::ActionEndWorkflowEvent>();
}

// Both types are the core's, written and read under either side's rules.
TEST(WorkflowEventsRoundTrip, InteractionAndCompletedEntryWorkflows) {
    expect_workflow_round_trips<flows::record_interaction::RecordInteractionWorkflowEvent,
                                flows::edit_completed_entry::EditCompletedEntryWorkflowEvent>();
}

}  // namespace
}  // namespace orvella::app
