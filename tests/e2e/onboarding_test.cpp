// A new account's workspace onboards, read from the view model as the shell decodes it: the user
// step shows the registered names, and the step's own buttons lead on to the goal and people
// steps.
#include <gtest/gtest.h>

#include <string>

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"

namespace orvella::e2e {
namespace {

namespace workspace_activity = view::authenticated::active::ready::workspace_activity;
using Step = workspace_activity::onboard::OnboardingStepViewModel;

// The onboarding step of that case (`Step::User`, ...); none while another is shown.
template <class Case>
const Case* onboarding_step(const view::ViewModel& view) {
    // The walk goes from the workspace to its activity to the step, and yields null as soon as one
    // level is absent or holds another case. The result points into `view`, so it must not outlive
    // it.
    const auto* workspace = workspace_of(view);
    const auto* onboarding =
        workspace == nullptr
            ? nullptr
            : orvella::get_if<workspace_activity::WorkspaceActivityViewModel::Onboarding>(
                  &workspace->activity.value);
    return onboarding == nullptr ? nullptr : orvella::get_if<Case>(&onboarding->step.value);
}

// Asserted before a step's screen is read, because `onboarding_step` gives null while another step
// shows and the tests dereference it unchecked.
template <class Case>
bool shows(ScriptedShell& shell) {
    return shell.run_until(
        [](const view::ViewModel& view) { return onboarding_step<Case>(view) != nullptr; });
}

TEST(Onboarding, ANewWorkspaceGoesThroughItsStepsByTheirOwnButtons) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    ASSERT_TRUE(shows<Step::User>(shell));

    // Copies the screen, so `user` stays as it was when read and has to be fetched again after
    // each change.
    auto user = *onboarding_step<Step::User>(shell.view())->screen;
    EXPECT_EQ(user.heading, "Let's start with you");
    EXPECT_EQ(user.first_name.content.value, "Ada");
    EXPECT_EQ(user.last_name.content.value, "Lovelace");
    // A search with `rfind` from position 0 can match only at the start, so 0 means the label
    // begins with this text; otherwise it returns `npos`.
    EXPECT_EQ(user.context.label.rfind("Ada, where", 0), 0U) << user.context.label;
    EXPECT_EQ(user.context.content.value, "");
    EXPECT_FALSE(user.continue_command.enabled);

    // The empty context is what kept Continue disabled: the names were already filled in, and this
    // one entry enables it.
    shell.send(send::user_context("Engines"));
    shell.settle();
    user = *onboarding_step<Step::User>(shell.view())->screen;
    EXPECT_EQ(user.context.content.value, "Engines");
    ASSERT_TRUE(user.continue_command.enabled);
    // Sends the event the button itself carries, so the test fails if the view model wires it to
    // the wrong step.
    shell.send(user.continue_command.event);
    ASSERT_TRUE(shows<Step::Goal>(shell));

    auto goal = *onboarding_step<Step::Goal>(shell.view())->screen;
    // Stops the test here on a different count, which keeps the `pages[1]` lookups below in range.
    ASSERT_EQ(goal.pages.size(), 6U);
    EXPECT_FALSE(goal.continue_command.enabled);
    shell.send(goal.pages[1].select);
    shell.settle();
    goal = *onboarding_step<Step::Goal>(shell.view())->screen;
    EXPECT_TRUE(goal.pages[1].selected);
    ASSERT_TRUE(goal.continue_command.enabled);
    shell.send(goal.continue_command.event);
    ASSERT_TRUE(shows<Step::People>(shell));

    // With no contact added yet, the step offers adding one but does not let the user continue;
    // Back works regardless.
    const auto people = *onboarding_step<Step::People>(shell.view())->screen;
    EXPECT_TRUE(people.groups.empty());
    EXPECT_TRUE(people.add_contact.enabled);
    EXPECT_FALSE(people.continue_command.enabled);
    shell.send(people.back.event);
    ASSERT_TRUE(shows<Step::Goal>(shell));
    // Index 1 is the second page, the one selected before moving on to people.
    EXPECT_EQ(onboarding_step<Step::Goal>(shell.view())->screen->pages[1].label, "Find a Job");
}

}  // namespace
}  // namespace orvella::e2e
