/*
 * Lays out the goal step as one page per goal, each with its four groups, plus the commands to go
 * back and on. Two fields of the screen steer it: the selected goal marks its page and enables
 * going on, while the saved goal decides whether a page shows the proposed groups or those of the
 * workspace, and which page comes first. Pages and commands carry finished root events that lead
 * back to the goal screen.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"

#include <algorithm>
#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/onboard/activity/goal_screen.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/goal.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal {

namespace {

namespace model_goal = ::orvella::workspace_activity::onboard::goal;
using components::catalog_text;
using documents::people::group::ContactGroup;
using ::orvella::workspace_activity::onboard::OnboardingEvent;
using ::orvella::workspace_activity::onboard::goal_screen::GoalScreen;
using ::orvella::workspace_activity::onboard::goal_screen::GoalScreenEvent;

model::Event goal_event(GoalScreenEvent event) {
    return onboarding_root_event(OnboardingEvent{OnboardingEvent::Goal{std::move(event)}});
}

// The page of somethingElse shows what the workspace holds while that is the saved goal.
bool shows_stored_groups(model_goal::Goal goal, const GoalScreen& screen) {
    // Depends on the saved goal, not the selected one: choosing somethingElse while another goal
    // is saved still shows the proposal. For the other goals this is false whatever is saved.
    return goal == model_goal::Goal::SomethingElse &&
           screen.saved == model_goal::Goal::SomethingElse;
}

GoalGroupViewModel group_view_model(ContactGroup group, const model_goal::GoalGroup& proposal,
                                    bool stored, const domain::workspace::WorkspaceReader& reader,
                                    localization::Locale locale) {
    const auto& document = reader.document();
    // Name and context follow the same flag, so a page does not mix a stored name with a proposed
    // context.
    const std::string& name =
        stored ? domain::workspace::group_name(document, group) : proposal.name.as_str();
    return {contact_group::contact_group_view_model(group, name, locale),
            stored ? domain::workspace::group_context(document, group)
                   : proposal.context.text().as_str()};
}

}  // namespace

GoalPageViewModel GoalPageViewModel::make(model_goal::GoalSelection selection,
                                          const GoalScreen& screen,
                                          const domain::workspace::WorkspaceReader& reader,
                                          localization::Locale locale) {
    const bool stored = shows_stored_groups(selection.goal, screen);
    // Only the label is moved out of the selection, so its goal and its four proposals can still
    // be read after it. With nothing selected, the comparison is false on each page.
    return {std::string(model_goal::id_text(selection.goal)),
            std::move(selection.label),
            screen.selected == selection.goal,
            goal_event(GoalScreenEvent{GoalScreenEvent::Select{selection.goal}}),
            group_view_model(ContactGroup::Align, selection.align, stored, reader, locale),
            group_view_model(ContactGroup::Partner, selection.partner, stored, reader, locale),
            group_view_model(ContactGroup::Guide, selection.guide, stored, reader, locale),
            group_view_model(ContactGroup::Network, selection.network, stored, reader, locale)};
}

GoalScreenViewModel GoalScreenViewModel::make(const GoalScreen& screen,
                                              const domain::workspace::WorkspaceReader& reader,
                                              localization::Locale locale) {
    auto selections = model_goal::GoalSelection::all(locale);
    // Brings somethingElse to the front while it is the saved goal and keeps the others in their
    // order: A, B, somethingElse becomes somethingElse, A, B. While it is not the saved goal,
    // nothing moves. This has to run before the loop below, which moves the selections away.
    std::stable_partition(selections.begin(), selections.end(),
                          [&](const model_goal::GoalSelection& selection) {
                              return shows_stored_groups(selection.goal, screen);
                          });
    std::vector<GoalPageViewModel> pages;
    pages.reserve(selections.size());
    for (auto& selection : selections) {
        pages.push_back(GoalPageViewModel::make(std::move(selection), screen, reader, locale));
    }
    using components::command::CommandAction;
    // Going on needs a selected goal, whichever it is; a saved goal alone does not enable it.
    // Going back is open at any time.
    return {catalog_text("onboarding.goal.heading", locale),
            catalog_text("onboarding.goal.subtext", locale),
            std::move(pages),
            catalog_text("onboarding.goal.previous", locale),
            catalog_text("onboarding.goal.next", locale),
            {catalog_text("onboarding.back", locale), std::nullopt, CommandAction::Back,
             goal_event(GoalScreenEvent{GoalScreenEvent::Back{}}), true},
            {catalog_text("onboarding.continue", locale), std::nullopt, CommandAction::Proceed,
             goal_event(GoalScreenEvent{GoalScreenEvent::Proceed{}}), screen.selected.has_value()}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal
