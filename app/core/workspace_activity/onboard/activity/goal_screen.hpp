// The second onboarding step: a goal that proposes names and contexts for the four groups.
// Proceeding with the goal the workspace already holds commits nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/onboard/activity/goal_screen_event.hpp"
#include "app/core/workspace_activity/onboard/goal.hpp"

namespace orvella::workspace_activity::onboard::goal_screen {

using goal::Goal;

// "select" (the goal stays out of logs), "proceed", "back".
std::string to_string(const GoalScreenEvent& event);

struct GoalScreen {
    // The goal highlighted on screen.
    std::optional<Goal> selected;
    // The goal the workspace currently matches.
    std::optional<Goal> saved;

    // Both goals are the one the workspace matches: the first saved goal, else somethingElse
    // when any group has a name, else none.
    static GoalScreen from_workspace(const domain::workspace::WorkspaceReader& reader,
                                     localization::Locale locale);
};

// "goal".
std::string to_string(const GoalScreen& screen);

struct GoalTransition {
    struct Proceed {
        // None: the workspace already holds the selected goal.
        std::unique_ptr<goal::GoalSelection> selection;
    };
    struct Back {
        std::optional<Goal> selected;
        bool unsaved = false;
    };
    Variant<Proceed, Back> value;
};

using GoalScreenOutcome =
    state_machine::outcome::dual::Outcome<GoalScreen, GoalTransition, GoalScreenEvent>;

// Every outcome carries one render request.
GoalScreenOutcome update(GoalScreen screen, GoalScreenEvent event, localization::Locale locale);

}  // namespace orvella::workspace_activity::onboard::goal_screen
