// What the opened workspace is doing: its first-run onboarding, or the active workspace; and the
// one modal workflow of the workspace activity. The onboarding step's and the workflow's fields
// arrive with their screens' view models.
#pragma once

#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
struct ActiveWorkspaceViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::authenticated::active::ready::workspace_activity {

namespace onboard {

struct OnboardingStepViewModel {
    friend bool operator==(const OnboardingStepViewModel&,
                           const OnboardingStepViewModel&) = default;
};

}  // namespace onboard

struct WorkspaceActivityViewModel {
    struct Onboarding {
        onboard::OnboardingStepViewModel step;
        friend bool operator==(const Onboarding&, const Onboarding&) = default;
    };
    struct Active {
        wire::Boxed<active::ActiveWorkspaceViewModel> workspace;
        friend bool operator==(const Active&, const Active&) = default;
    };
    Variant<Onboarding, Active> value;
    friend bool operator==(const WorkspaceActivityViewModel&,
                           const WorkspaceActivityViewModel&) = default;
};

struct WorkspaceActivityWorkflowViewModel {
    friend bool operator==(const WorkspaceActivityWorkflowViewModel&,
                           const WorkspaceActivityWorkflowViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity

ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel,
    "WorkspaceActivityViewModel", 2, onboarding, active);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         OnboardingStepViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                         WorkspaceActivityWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActiveWorkspaceViewModel);
