// The root of the ready workspace: built from the document's stage, events refused in the wrong
// state, and the repair after every update that still redraws when the update itself did not.
#include "app/core/workspace_activity/activity/workspace_activity.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/activity/tests/root_harness.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::activity {
namespace {

using active::ActiveWorkspaceEvent;
using selection::DefaultSelectionBehavior;
using testing::RootHarness;

const auto kRootDay = testing::day("2026-03-02");

// Differs from the active fixture in the stage alone, so a different start can only come from the
// stage.
documents::workspace::WorkspaceDocument onboarding_workspace() {
    auto document = testing::active_workspace();
    document.stage = documents::workspace::Stage::Onboarding;
    return document;
}

TEST(WorkspaceActivityRoot, TheDocumentsStageAndTheSelectionBehaviourChooseTheStart) {
    RootHarness onboarding(onboarding_workspace(), kRootDay);
    EXPECT_TRUE(onboarding.activity().is_onboarding());
    // `rfind` from position 0 can match only at the very start, which makes this a prefix test;
    // the text after the prefix is left unchecked.
    EXPECT_EQ(to_string(onboarding.activity()).rfind("onboarding (user step (user (", 0), 0U);

    RootHarness automatic(testing::active_workspace(), kRootDay);
    ASSERT_FALSE(automatic.activity().is_onboarding());
    EXPECT_EQ(automatic.activity().active()->navigation.screens.size(), 1U);

    // A user-directed start places no default screen, which leaves the empty navigation that
    // `ensure` works on below.
    RootHarness directed(testing::active_workspace(), kRootDay,
                         DefaultSelectionBehavior::UserDirected);
    EXPECT_TRUE(directed.activity().active()->navigation.screens.empty());
    const auto ensure = [&](bool automatic_flag) {
        return task_selection::context::TasksContext::read(
            directed.subject().store(), kRootDay, directed.settings().time_zone,
            [&](const task_selection::context::TasksContext& context) {
                return directed.activity().ensure_default_selection(context, automatic_flag);
            });
    };
    EXPECT_FALSE(ensure(false));
    EXPECT_TRUE(directed.activity().active()->navigation.screens.empty());
    EXPECT_TRUE(ensure(true));
    EXPECT_EQ(directed.activity().active()->navigation.screens.size(), 1U);
    // The screen added by the call before makes the navigation non-empty, so a repeated call adds
    // nothing and returns false.
    EXPECT_FALSE(ensure(true));
}

TEST(WorkspaceActivityRoot, EventsForTheOtherStateAreRefused) {
    RootHarness onboarding(onboarding_workspace(), kRootDay);
    RootHarness active(testing::active_workspace(), kRootDay);
    active.subject().add_contact("Grace");
    log::testing::RecordCapture capture("info");

    const auto refused_active =
        onboarding.step(testing::active_event({ActiveWorkspaceEvent::NavigateBack{}}));
    const auto refused_onboarding = active.step(testing::onboarding_event(
        {onboard::OnboardingEvent::User{{onboard::user::UserScreenEvent::Submit{}}}}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              (std::vector<std::string>{"active event arrived in Onboarding, ignoring event",
                                        "onboarding event arrived in Active, ignoring event"}));
    // Zero needs two things: a refusal that requests no redraw, and a repair that found nothing to
    // change in either document.
    EXPECT_EQ(refused_active.renders + refused_onboarding.renders, 0U);
    EXPECT_EQ(active.activity().active()->navigation.screens.size(), 1U);

    // A sidebar event is not tied to a state: the root answers it with a redraw without looking at
    // which half it holds.
    const auto sidebar = active.step({WorkspaceActivityEvent::SidebarContacts{
        {SidebarContactsEvent::SelectLifecycle{ContactLifecycleFilter::All}}}});
    EXPECT_EQ(sidebar.renders, 1U);
}

TEST(WorkspaceActivityRoot, ARepairAfterAnIdleUpdateStillRedraws) {
    EXPECT_EQ(
        render_after_idle_repair(runtime::Command<WorkspaceActivityEvent>::done(), false).size(),
        0U);
    runtime::testing::Probe<WorkspaceActivityEvent> repaired(
        render_after_idle_repair(runtime::Command<WorkspaceActivityEvent>::done(), true));
    ASSERT_EQ(repaired.request_count(), 1U);
    EXPECT_TRUE(repaired.is_request<effects::RenderOperation>(0));
    // This command still carries an event, so it is not done and the repair adds no redraw: the
    // event comes through alone.
    runtime::testing::Probe<WorkspaceActivityEvent> busy(render_after_idle_repair(
        runtime::Command<WorkspaceActivityEvent>::event({WorkspaceActivityEvent::Active{
            ActiveWorkspaceEvent{ActiveWorkspaceEvent::ClearMoveCandidate{}}}}),
        true));
    EXPECT_EQ(busy.request_count(), 0U);
    EXPECT_EQ(busy.events().size(), 1U);

    // An active workspace whose align group lost its name: the repair after a refused (and so
    // finished) update names it again, counts a change and redraws once.
    RootHarness harness(testing::active_workspace(), kRootDay);
    harness.subject().add_contact("Grace");
    auto unnamed = harness.document();
    unnamed.update_group_name(documents::people::group::ContactGroup::Align, "");
    // The edited copy replaces the cached document directly, not through an operation, so the
    // empty name is still there when the next step runs. The cast is unchecked and relies on the
    // harness holding a memory store.
    static_cast<MemoryWorkspaceStore&>(harness.subject().store())
        .cached()
        .replace(std::move(unnamed));
    // Taken after the replacement, so that only changes made by the step itself are counted.
    const auto before = harness.subject().change_count();
    log::testing::RecordCapture capture("info");
    // The workspace has no depth 7 to go back to, so the event ends in a warning, and the single
    // redraw below can only come from the repair.
    const auto repaired_step =
        harness.step(testing::active_event({ActiveWorkspaceEvent::NavigateBackTo{7}}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"navigation depth is stale or unavailable, ignoring event"});
    EXPECT_EQ(repaired_step.renders, 1U);
    EXPECT_EQ(harness.document().align_name, "Align");
    EXPECT_EQ(harness.subject().change_count(), before + 1);

    // The same refused event once more: the name is already back, the repair reports no change,
    // and so nothing is redrawn.
    const auto quiet =
        harness.step(testing::active_event({ActiveWorkspaceEvent::NavigateBackTo{7}}));
    EXPECT_EQ(quiet.renders, 0U);
}

}  // namespace
}  // namespace orvella::workspace_activity::activity
