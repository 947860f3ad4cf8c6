// The second onboarding step as the shell draws it: one page per goal the user may work toward,
// each with the names and contexts it gives the four groups, and the back and continue buttons.
#pragma once

#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::onboard::goal {
struct GoalSelection;
}  // namespace orvella::workspace_activity::onboard::goal

namespace orvella::workspace_activity::onboard::goal_screen {
struct GoalScreen;
}  // namespace orvella::workspace_activity::onboard::goal_screen

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal {

// One group as a goal presents it: its display under the goal's name, and the goal's context.
struct GoalGroupViewModel {
    contact_group::ContactGroupViewModel group;
    std::string context;
    friend bool operator==(const GoalGroupViewModel&, const GoalGroupViewModel&) = default;
};

struct GoalPageViewModel {
    // "attract_customers" ... "something_else".
    std::string id;
    std::string label;
    bool selected = false;
    wire::Boxed<model::Event> select;
    GoalGroupViewModel align;
    GoalGroupViewModel partner;
    GoalGroupViewModel guide;
    GoalGroupViewModel network;

    static GoalPageViewModel make(
        ::orvella::workspace_activity::onboard::goal::GoalSelection selection,
        const ::orvella::workspace_activity::onboard::goal_screen::GoalScreen& screen,
        const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

    friend bool operator==(const GoalPageViewModel&, const GoalPageViewModel&) = default;
};

struct GoalScreenViewModel {
    std::string heading;
    std::string subtext;
    std::vector<GoalPageViewModel> pages;
    std::string previous_label;
    std::string next_label;
    components::command::Command back;
    // Enabled only while a goal is selected.
    components::command::Command continue_command;

    static GoalScreenViewModel make(
        const ::orvella::workspace_activity::onboard::goal_screen::GoalScreen& screen,
        const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

    friend bool operator==(const GoalScreenViewModel&, const GoalScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         goal::GoalGroupViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         goal::GoalPageViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         goal::GoalScreenViewModel);
