// View models travel from core to shell and are read back equal.
#include <gtest/gtest.h>

#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/view_model.hpp"
#include "app/core/view/wire.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"
#include "app/desktop/OrvellaWireMirror/tests/session_view_samples.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;

// The sign-in and the signed-in view models have their own tests below, so the name of a failing
// test already tells which part of the session to look at.
TEST(RoundTrip, ViewModelsFromCoreToShell) {
    expect_round_trips<view::ViewModel>(Side::core, Side::shell);
    // This is the one type in the file taken from the core's model and not from its view. It makes
    // the same trip to the shell, so it is held to the same check.
    expect_round_trips<model::initialized::authenticating::ApiHealthProbe>(Side::core, Side::shell);
}

// The alias in this body means view::authenticating. The model has a namespace with the same last
// name, spelled out above for ApiHealthProbe, so a type moved between the two tests must be
// qualified again.
TEST(RoundTrip, SignInViewModelsFromCoreToShell) {
    namespace authenticating = view::authenticating;
    expect_round_trips<authenticating::AuthenticatingActivityViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticating::AuthenticatingStageViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticating::verify::EnterEmailScreenViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticating::verify::VerifyCodeScreenViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticating::registration::EnterNameScreenViewModel>(Side::core,
                                                                               Side::shell);
    // This recovery key screen belongs to registration, while the key prompt further down belongs
    // to the recovery workflow. They are distinct types with similar names, and checking one
    // doesn't cover the other.
    expect_round_trips<authenticating::registration::RecoveryKeyScreenViewModel>(Side::core,
                                                                                 Side::shell);
    expect_round_trips<authenticating::registration::CopyStateViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticating::recovery::RecoveryWorkflowViewModel>(Side::core,
                                                                            Side::shell);
    expect_round_trips<authenticating::recovery::RecoveryKeyPromptViewModel>(Side::core,
                                                                             Side::shell);
}

// Each part of the signed-in session is named beside AuthenticatedViewModel, so a part is checked
// with its own samples and not only with those that the whole includes.
TEST(RoundTrip, SignedInViewModelsFromCoreToShell) {
    namespace authenticated = view::authenticated;
    expect_round_trips<authenticated::AuthenticatedViewModel>(Side::core, Side::shell);
    // The kind is a type of its own, separate from the view model above, so it needs its own call.
    expect_round_trips<authenticated::AuthenticatedViewModelKind>(Side::core, Side::shell);
    expect_round_trips<authenticated::active::ActiveViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticated::cloud_session::ConnectionStatusViewModel>(Side::core,
                                                                                Side::shell);
    expect_round_trips<authenticated::failed::FailedActivityViewModel>(Side::core, Side::shell);
    // The locked session takes two calls, one for its activity and one for the unlock stage, so a
    // new stage type in this namespace would need a line of its own too.
    expect_round_trips<authenticated::locked::LockedActivityViewModel>(Side::core, Side::shell);
    expect_round_trips<authenticated::locked::UnlockStageViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
