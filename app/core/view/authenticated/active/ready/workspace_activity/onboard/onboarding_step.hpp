// The onboarding step the opened workspace shows: the view model of its current step's screen.
#pragma once

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::onboard {
class OnboardingWorkspaceActivity;
}  // namespace orvella::workspace_activity::onboard

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

OnboardingStepViewModel onboarding_step_view_model(
    const ::orvella::workspace_activity::onboard::OnboardingWorkspaceActivity& onboarding,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
