/*
 * Runs the goal step as a value: from_workspace derives the starting screen from stored data, and
 * update takes a screen and an event and returns either the screen to keep or a transition for the
 * caller to carry out. Nothing here writes to the workspace; a changed goal leaves as a
 * GoalSelection that the caller has to commit.
 */
#include "app/core/workspace_activity/onboard/activity/goal_screen.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::onboard::goal_screen {

namespace {

constexpr const char* kGoalScreenTarget = "workspace_activity::onboard::goal_screen";

using GoalContinuing = GoalScreenOutcome::Continuing;
using GoalCompleting = GoalScreenOutcome::Completing;

}  // namespace

std::string to_string(const GoalScreenEvent& event) {
    using E = GoalScreenEvent;
    return orvella::visit(
        orvella::Overloaded{[](const E::Select&) { return std::string("select"); },
                            [](const E::Proceed&) { return std::string("proceed"); },
                            [](const E::Back&) { return std::string("back"); }},
        event.value);
}

GoalScreen GoalScreen::from_workspace(const domain::workspace::WorkspaceReader& reader,
                                      localization::Locale locale) {
    const auto& document = reader.document();
    std::optional<Goal> saved;
    // A full match wins. Only without one does a single non-empty group name count as
    // SomethingElse, and four empty names leave no goal at all.
    if (auto matching = goal::GoalSelection::matching(document, locale)) {
        saved = matching->goal;
    } else if (!document.align_name.empty() || !document.partner_name.empty() ||
               !document.guide_name.empty() || !document.network_name.empty()) {
        saved = Goal::SomethingElse;
    }
    return GoalScreen{saved, saved};
}

std::string to_string(const GoalScreen&) {
    return "goal";
}

GoalScreenOutcome update(GoalScreen screen, GoalScreenEvent event, localization::Locale locale) {
    using E = GoalScreenEvent;
    if (auto* select = orvella::get_if<E::Select>(&event.value)) {
        screen.selected = select->goal;
        return GoalContinuing::rendering(std::move(screen));
    }
    if (orvella::holds_alternative<E::Back>(event.value)) {
        // Having no selection is never unsaved. With nothing saved and AttractCustomers selected,
        // the two optionals differ, so this is true.
        const bool unsaved = screen.selected.has_value() && screen.selected != screen.saved;
        return GoalCompleting::rendering(
            GoalTransition{GoalTransition::Back{screen.selected, unsaved}});
    }
    // Select and Back have returned by now, so this is Proceed.
    if (!screen.selected) {
        ORVELLA_LOG_WARN(kGoalScreenTarget,
                         "continue with no goal selected; the view should gate this");
        return GoalContinuing::rendering(std::move(screen));
    }
    // Must come before the selection is built: the null pointer tells the caller to move on
    // without committing.
    if (screen.selected == screen.saved) {
        return GoalCompleting::rendering(GoalTransition{GoalTransition::Proceed{nullptr}});
    }
    auto selection = goal::GoalSelection::selection(*screen.selected, locale);
    if (!selection) {
        return GoalContinuing::rendering(std::move(screen));
    }
    return GoalCompleting::rendering(GoalTransition{
        GoalTransition::Proceed{std::make_unique<goal::GoalSelection>(std::move(*selection))}});
}

}  // namespace orvella::workspace_activity::onboard::goal_screen
