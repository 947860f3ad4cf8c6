// What the onboarding screens' tests share: each step's view model with commands told apart by
// their events, read back through the bridge as the shell reads them.
#pragma once

#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"

namespace orvella::kit::onboarding::testing {

namespace onboard = view::authenticated::active::ready::workspace_activity::onboard;
using workspace::testing::ContactGroup;
using workspace::testing::opens;
using TextContent = forms::forms::text::content::TextContent;
using forms::forms::text::content::ContentSource;

// The text is marked ContentSource::System, so an edit typed by a test, which comes out marked
// User, differs from it in source as well as in wording. Both strings are taken by value and moved
// into the view model.
inline view::components::text::TextInputViewModel multiline(std::string label, std::string text) {
    return view::components::text::TextInputViewModel::multiline_with_placeholder(
        std::move(label), "Placeholder", {std::move(text), ContentSource::System});
}

// The flag ends up as the enabled state of Continue; everything else is the same for each call
// except the context, which tests may replace with a text of their own.
inline onboard::user::UserScreenViewModel user_screen(bool can_continue,
                                                      std::string context = "Grow the studio") {
    onboard::user::UserScreenViewModel screen;
    screen.heading = "About you";
    screen.subtext = "What are you working on?";
    // The names are filled in although the user screen is expected to draw no line edits, so a
    // view that started to show them would be caught.
    screen.first_name = view::components::text::TextInputViewModel::single_line_with_placeholder(
        "First name", "", {"Ada", ContentSource::System});
    screen.last_name = view::components::text::TextInputViewModel::single_line_with_placeholder(
        "Last name", "", {"Lovelace", ContentSource::System});
    screen.context = multiline("Ada's direction", std::move(context));
    screen.continue_command = opens(ContactGroup::Align, "Continue", can_continue);
    return screen;
}

// The context is the same for each tile, so tiles can be told apart by group and name but not by
// context.
inline onboard::goal::GoalGroupViewModel goal_group(ContactGroup group, std::string name) {
    onboard::goal::GoalGroupViewModel tile;
    tile.group.group = group;
    tile.group.name = std::move(name);
    tile.context = "Suggested context";
    return tile;
}

// Pages "g0", "g1", …; the page `selected` (if any) marked; each page selects by the event of
// the group at its index (modulo four).
inline onboard::goal::GoalScreenViewModel goal_screen(std::size_t pages, int selected = -1,
                                                      bool can_continue = false) {
    onboard::goal::GoalScreenViewModel screen;
    screen.heading = "What are you working toward?";
    screen.subtext = "Your answer suggests names for your groups.";
    constexpr ContactGroup groups[] = {ContactGroup::Align, ContactGroup::Partner,
                                       ContactGroup::Guide, ContactGroup::Network};
    // Zero pages is a valid request: the loop is skipped and the screen keeps its heading, Back
    // and Continue with an empty list of pages.
    for (std::size_t index = 0; index < pages; ++index) {
        onboard::goal::GoalPageViewModel page;
        page.id = "g" + std::to_string(index);
        page.label = "Goal " + std::to_string(index);
        // Comparing as int lets the default of -1 match no page. With four pages and selected 2,
        // page g2 alone is marked; a number past the last page marks none.
        page.selected = static_cast<int>(index) == selected;
        // The groups repeat after four pages, so g4 selects with the same event as g0. A test that
        // tells cards apart by their events has to stay within four neighbouring pages.
        page.select = opens(groups[index % 4]).event;
        page.align = goal_group(ContactGroup::Align, "Mentors");
        page.partner = goal_group(ContactGroup::Partner, "Peers");
        page.guide = goal_group(ContactGroup::Guide, "Guides");
        page.network = goal_group(ContactGroup::Network, "Contacts");
        screen.pages.push_back(std::move(page));
    }
    screen.previous_label = "Previous option";
    screen.next_label = "Next option";
    // Back and Continue are built from different groups, so a recorded sequence shows which of
    // them was pressed. Continue shares its group, Align, with the selection of page g0.
    screen.back = opens(ContactGroup::Partner, "Back");
    screen.continue_command = opens(ContactGroup::Align, "Continue", can_continue);
    return screen;
}

// The id does not enter the commands: each contact edits with Guide's event and deletes with
// Network's. A recorded event therefore tells which command was pressed, but not on which contact.
inline onboard::people::PeopleContactViewModel contact(std::string id, std::string name,
                                                       bool can_delete = true) {
    onboard::people::PeopleContactViewModel person;
    person.id = std::move(id);
    person.name = std::move(name);
    person.context = "Met at the fair";
    person.edit = opens(ContactGroup::Guide, "Edit");
    person.delete_command = opens(ContactGroup::Network, "Delete", can_delete);
    // By now the name parameter has been moved from, so the text has to be built from the stored
    // person.name.
    person.delete_confirmation = "Delete " + person.name;
    return person;
}

// One list drives both states of the screen: without groups the add command asks for a first
// contact and Continue is disabled; with at least one group, even one without contacts, Continue
// is enabled.
inline onboard::people::PeopleScreenViewModel people_screen(
    std::vector<onboard::people::PeopleContactGroupViewModel> groups) {
    onboard::people::PeopleScreenViewModel screen;
    screen.heading = "Who matters to your work?";
    screen.subtext = "Add the people you work with.";
    screen.empty_title = "No one yet";
    screen.empty_subtext = "Add your first contact.";
    // This must be read before the groups are moved into the screen, because the parameter's
    // contents can no longer be relied on afterwards.
    const bool any = !groups.empty();
    screen.groups = std::move(groups);
    screen.add_contact = opens(ContactGroup::Align, any ? "Add Another" : "Add First Contact");
    screen.back = opens(ContactGroup::Partner, "Back");
    screen.continue_command = opens(ContactGroup::Guide, "Continue", any);
    return screen;
}

// The two flags are independent: one enables the finishing command, the other marks the completion
// as pending, which the screen shows as a progress bar.
inline onboard::review::ReviewScreenViewModel review_screen(bool can_finish, bool pending = false) {
    onboard::review::ReviewScreenViewModel screen;
    screen.heading = "Review";
    screen.subtext = "Check before you start.";
    screen.user_context_label = "Your direction";
    screen.user_context = "Grow the studio";
    screen.edit_user = opens(ContactGroup::Align, "Edit");
    // Two of the four groups are enough to check that an edit names its own group. Align holds c1
    // and Guide holds c2; both contacts have the same name, so tests find them by id.
    for (const auto group : {ContactGroup::Align, ContactGroup::Guide}) {
        onboard::review::ReviewContactGroupViewModel panel;
        panel.value = group;
        panel.title = group == ContactGroup::Align ? "Mentors" : "Guides";
        // The context starts empty, so whatever a test types into the field is the whole text it
        // should find in the event.
        panel.context = multiline("Outcome", "");
        panel.contacts_label = "Contacts";
        panel.contacts.push_back(
            {group == ContactGroup::Align ? "c1" : "c2", "Grace Hopper", "Compilers", {}});
        screen.groups.push_back(std::move(panel));
    }
    screen.check_in_heading = "First check-in";
    screen.check_in_subtext = "When should we check in?";
    screen.check_in.label = "Check-in";
    screen.back = opens(ContactGroup::Partner, "Back");
    screen.lets_go = opens(ContactGroup::Network, "Let's Go", can_finish);
    screen.completion_pending = pending;
    return screen;
}

}  // namespace orvella::kit::onboarding::testing
