// The opened workspace's view model has its samples generated once per subtree, each in a file of
// its own (tests/samples/), so neither a test of the whole view model nor a file of another subtree
// generates them again.
#pragma once

#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaWireMirror/tests/account_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/action_removal_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/action_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/contact_lifecycle_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/integration_view_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/journal_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/profile_view_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/tasks_view_samples.hpp"
#include "lib/wire/testing/samples.hpp"

// Declares the sample sets for the opened workspace: the whole view model, then its sidebar, the
// workspace activity, the onboarding step and the activity's workflow. The sample headers included
// above add those of further trees, such as account workflows, actions, journal workflows and
// tasks, so a test of the whole model needs only this header. A file that samples one of these
// types should include it before doing so, or it may generate the tree again.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
// Names are spelled out from orvella down because these lines stand outside any namespace, and the
// header passes no alias or using of its own to the files that include it.
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);
// The activity is declared apart from the onboarding step and the workflow below, so the samples
// of each can be asked for by type through for_each_sample.
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
// A step is its case index followed by its screen, with 0 for the user screen and 3 for the review
// screen, so a sample of a step contains a whole screen.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 onboard::OnboardingStepViewModel);
// The type is a single macro argument even when its name runs over two lines. A type with a comma
// between template arguments would be split by the preprocessor, which does not treat angle
// brackets as grouping.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 WorkspaceActivityWorkflowViewModel);
