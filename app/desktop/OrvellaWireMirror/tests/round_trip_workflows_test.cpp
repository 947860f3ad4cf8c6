// The contact form with its choices, the user's and a group's forms, the contact's deletion, its
// lifecycle command and confirmation, and the open workflow's kind travel from core to shell and
// are read back equal, with equal hashes.
#include <gtest/gtest.h>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_mode.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaWireMirror/tests/action_removal_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/action_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/contact_lifecycle_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/journal_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace ready = view::authenticated::active::ready;

// Forms, commands and confirmations are all checked in the core-to-shell direction only. The calls
// share no state and can be reordered freely; a new workflow type is covered by its own samples
// only once it has a call here or in a neighbouring test.
TEST(RoundTrip, ContactWorkflowAndDeletionFromCoreToShell) {
    namespace activity = ready::workspace_activity;
    // The choices offered inside the forms come first and are checked apart from the forms, so
    // their own samples are used whatever the forms' samples contain.
    expect_round_trips<activity::next_action_form::NextActionModeChoiceViewModel>(Side::core,
                                                                                  Side::shell);
    expect_round_trips<activity::contact::ContactGroupChoiceViewModel>(Side::core, Side::shell);
    expect_round_trips<activity::contact::ContactWorkflowViewModel>(Side::core, Side::shell);
    // Deletion and lifecycle each come as two types, a command and a workflow, and both halves are
    // listed because a pass for one says nothing about the other.
    expect_round_trips<activity::active::ContactDeleteCommandViewModel>(Side::core, Side::shell);
    expect_round_trips<activity::active::ContactDeleteWorkflowViewModel>(Side::core, Side::shell);
    expect_round_trips<activity::active::ContactLifecycleCommandViewModel>(Side::core, Side::shell);
    // The box of this workflow hands out at most one sample (samples/contact_lifecycle.cpp).
    // Naming the plain type here brings in its remaining samples, which a type that nests the box
    // would not show.
    expect_round_trips<activity::active::ContactLifecycleWorkflowViewModel>(Side::core,
                                                                            Side::shell);
    expect_round_trips<activity::user::UserWorkflowViewModel>(Side::core, Side::shell);
    expect_round_trips<activity::group::GroupWorkflowViewModel>(Side::core, Side::shell);
    // This covers the kind of workflow that is open, not the contents of each one, so it doesn't
    // make the calls above redundant.
    expect_round_trips<activity::WorkspaceActivityWorkflowViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
