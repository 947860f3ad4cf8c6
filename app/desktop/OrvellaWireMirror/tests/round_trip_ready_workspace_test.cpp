// The ready workspace with its sidebar, activity, screens and onboarding steps travels from core
// to shell and is read back equal, with equal hashes; the sidebar also from shell to core.
#include <gtest/gtest.h>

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
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace ready = view::authenticated::active::ready;

// The first Side is the writer and the second the reader, so here the shell encodes and the core
// decodes. Of the types this file checks, the sidebar is the only one tested in both directions,
// and a pass in one direction proves nothing about the other, since each side writes and reads in
// its own role.
TEST(RoundTrip, SidebarFromShellToCore) {
    // One type argument serves both ends, unlike the root events, where Event and model::Event are
    // separate declarations. Only the Side values tell this call from the one in the next test, so
    // swapping them would silently repeat that check.
    expect_round_trips<ready::sidebar::SidebarViewModel>(Side::shell, Side::core);
}

// The sidebar, the activity and the onboarding steps are named on their own as well as the larger
// view model at the end. Their coverage therefore doesn't depend on which of their samples a
// larger type happens to carry.
TEST(RoundTrip, ReadyWorkspaceViewModelsFromCoreToShell) {
    expect_round_trips<ready::sidebar::SidebarViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::workspace_activity::WorkspaceActivityViewModel>(Side::core,
                                                                              Side::shell);
    expect_round_trips<ready::workspace_activity::onboard::OnboardingStepViewModel>(Side::core,
                                                                                    Side::shell);
    // A pass here can't replace the calls above: some boxed parts in the samples directory are cut
    // down to one sample at most, so a type that nests such a box meets only its first sample.
    expect_round_trips<ready::ReadyActiveViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
