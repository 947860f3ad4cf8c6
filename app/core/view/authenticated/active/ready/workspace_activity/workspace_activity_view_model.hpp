// What the opened workspace is doing: the current step of its first-run onboarding, or the active
// workspace; and the one modal workflow of the workspace activity. The workflow's fields arrive
// with their forms' view models. Every screen is boxed, so a file holding this view model compiles
// none of them.
#pragma once

#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
struct ActiveWorkspaceViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user {
struct UserScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal {
struct GoalScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people {
struct PeopleScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review {
struct ReviewScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review

namespace orvella::view::authenticated::active::ready::workspace_activity {

namespace onboard {

// One case per onboarding step, in the steps' order.
struct OnboardingStepViewModel {
    struct User {
        wire::Boxed<user::UserScreenViewModel> screen;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Goal {
        wire::Boxed<goal::GoalScreenViewModel> screen;
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct People {
        wire::Boxed<people::PeopleScreenViewModel> screen;
        friend bool operator==(const People&, const People&) = default;
    };
    struct Review {
        wire::Boxed<review::ReviewScreenViewModel> screen;
        friend bool operator==(const Review&, const Review&) = default;
    };
    Variant<User, Goal, People, Review> value;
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

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         OnboardingStepViewModel,
                     "OnboardingStepViewModel", 4, user, goal, people, review);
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
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::user::UserScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::goal::GoalScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::people::PeopleScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::review::ReviewScreenViewModel);
