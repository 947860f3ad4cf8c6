// The active workspace through the activity root: navigation and its refusals while a workflow
// is open, moves onto groups, opening and closing workflows, and the refusals of the table.
#include "app/core/workspace_activity/active/active_workspace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/activity/tests/root_harness.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::active {
namespace {

using documents::people::group::ContactGroup;
using E = ActiveWorkspaceEvent;
using Open = ActiveWorkspaceWorkflowOpen;
using screens::WorkspaceDestination;
using testing::RootHarness;

// The harnesses are opened on this day and the tests that need an action schedule it for the same
// day, so that "Coffee" falls on the workspace's current day.
const auto kActiveDay = testing::day("2026-03-02");

// Wraps a workspace event for the activity root, so that a step goes through the root's routing
// and commits instead of calling the workspace's update directly.
activity::WorkspaceActivityEvent event(E inner) {
    return testing::active_event(std::move(inner));
}

activity::WorkspaceActivityEvent open(Open request) {
    return event(E{E::OpenWorkflow{std::move(request)}});
}

// Navigate pushes onto the stack, whereas SelectRoot starts it over, so each use of this helper
// makes the stack one screen deeper unless the step is refused or held.
E group_screen(ContactGroup group) {
    return E{E::Navigate{WorkspaceDestination{WorkspaceDestination::Group{group}}}};
}

// Dereferences without a check, so it may be called only while a workspace is active. The tests
// call it again after a step rather than keep the reference across it.
const ActiveWorkspace& shown(RootHarness& harness) {
    return *harness.activity().active();
}

TEST(ActiveWorkspace, NavigationIsRefusedWhileAWorkflowIsOpen) {
    RootHarness harness(testing::active_workspace(), kActiveDay);
    harness.subject().add_contact("Grace");
    // Opening a workflow renders once, which gives the zero renders expected of the refused steps
    // below something to stand against.
    EXPECT_EQ(harness.step(open({Open::EditUser{}})).renders, 1U);
    ASSERT_TRUE(shown(harness).workflow);

    log::testing::RecordCapture capture("info");
    // Three different steps that would otherwise change the stack or the workflow. They run one
    // after the other because the warnings are compared in this order.
    const auto pushed = harness.step(event(group_screen(ContactGroup::Guide)));
    const auto back = harness.step(event(E{E::NavigateBack{}}));
    const auto again = harness.step(open({Open::EditGroup{ContactGroup::Align}}));
    // The counts are unsigned, so a sum of zero means that none of the three steps rendered.
    EXPECT_EQ(pushed.renders + back.renders + again.renders, 0U);
    EXPECT_EQ(capture.messages(log::Level::warn),
              (std::vector<std::string>{
                  "screen navigation requested while an active workspace workflow is open: group "
                  "guide, ignoring event",
                  "back navigation requested while an active workspace workflow is open, ignoring "
                  "event",
                  "open workflow requested while an active workspace workflow is already open: "
                  "edit group align, ignoring event"}));
    // Only the tasks screen the workspace started with is there: the refused push was dropped, not
    // kept for after the workflow closes.
    EXPECT_EQ(shown(harness).navigation.screens.size(), 1U);

    harness.step(event(E{E::Workflow{{workflows::ActiveWorkspaceWorkflowEvent::User{
        {workflows::user::UserWorkflowEvent::Cancel{}}}}}}));
    EXPECT_FALSE(shown(harness).workflow);
    // Removes the three warnings already checked, so that the next comparison sees only what the
    // second cancel logs.
    capture.clear();
    // The same cancel once more, now with nothing open: it is ignored with a warning and does not
    // fail.
    harness.step(event(E{E::Workflow{{workflows::ActiveWorkspaceWorkflowEvent::User{
        {workflows::user::UserWorkflowEvent::Cancel{}}}}}}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{
                  "workflow event arrived with no active workspace workflow, ignoring event"});
}

// The depth is the number of screens to keep, counted from the bottom of the stack, not the number
// to drop. It must be smaller than the present size: with 3 screens, 3 is refused and 2 removes
// just the top one.
TEST(ActiveWorkspace, BackToADepthKeepsThatManyScreens) {
    // User-directed: an emptied stack stays empty instead of showing the tasks again.
    RootHarness harness(testing::active_workspace(), kActiveDay,
                        selection::DefaultSelectionBehavior::UserDirected);
    harness.subject().add_contact("Grace");
    // Replaces the initial tasks screen with the account screen, so the two pushes that follow
    // give 1 + 2 = 3 screens.
    harness.step(event(E{E::SelectRoot{WorkspaceDestination{WorkspaceDestination::Account{}}}}));
    harness.step(event(group_screen(ContactGroup::Guide)));
    harness.step(event(group_screen(ContactGroup::Align)));
    ASSERT_EQ(shown(harness).navigation.screens.size(), 3U);

    log::testing::RecordCapture capture("info");
    // Keeping 3 of 3 screens would drop nothing, so the request counts as stale: a warning and no
    // render.
    EXPECT_EQ(harness.step(event(E{E::NavigateBackTo{3}})).renders, 0U);
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"navigation depth is stale or unavailable, ignoring event"});
    EXPECT_EQ(harness.step(event(E{E::NavigateBackTo{2}})).renders, 1U);
    EXPECT_EQ(shown(harness).navigation.screens.size(), 2U);
    // Guards the dereference in the next check. The selection follows the top screen, which is
    // Guide again now that Align is gone.
    ASSERT_TRUE(shown(harness).home_selection());
    EXPECT_EQ(*shown(harness).home_selection(),
              screens::HomeSelection{screens::HomeSelection::Group{ContactGroup::Guide}});

    // Two steps back take the stack from 2 screens to 0, past the root screen as well.
    harness.step(event(E{E::NavigateBack{}}));
    harness.step(event(E{E::NavigateBack{}}));
    EXPECT_TRUE(shown(harness).navigation.screens.empty());
    EXPECT_FALSE(shown(harness).home_selection());
    capture.clear();
    // An empty stack has no tasks screen to take the event, so it gets the same warning as a
    // screen of another kind.
    harness.step(event(E{E::Tasks{{screens::tasks::TasksScreenEvent::SkipOccurrence{}}}}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"tasks event arrived for non-tasks screen, ignoring event"});
}

TEST(ActiveWorkspace, ContactsDroppedOnGroupsMoveOnlyWhenTheGroupDiffers) {
    RootHarness harness(testing::active_workspace(), kActiveDay);
    const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
    const auto value = domain_identifiers::ContactIdValue::from(grace);

    // Grace is already in Guide. The candidate is still recorded, marked as rejected, so the
    // windows can show that a drop here would do nothing.
    harness.step(event(E{E::ConsiderMove{value, ContactGroup::Guide}}));
    ASSERT_TRUE(shown(harness).move_candidate);
    EXPECT_TRUE(shown(harness).move_candidate->rejected);
    log::testing::RecordCapture capture("info");
    // Dropping onto the contact's own group publishes nothing and is no error, hence no warning,
    // but it still ends the drag by clearing the candidate.
    const auto same = harness.step(event(E{E::MoveContact{value, ContactGroup::Guide}}));
    EXPECT_TRUE(same.published.empty());
    EXPECT_TRUE(capture.messages(log::Level::warn).empty());
    EXPECT_FALSE(shown(harness).move_candidate);

    harness.step(event(E{E::ConsiderMove{value, ContactGroup::Partner}}));
    EXPECT_FALSE(shown(harness).move_candidate->rejected);
    const auto moved = harness.step(event(E{E::MoveContact{value, ContactGroup::Partner}}));
    // Exactly one request must be published, since the next statement indexes the first one and
    // reads it as an UpdateContact.
    ASSERT_EQ(testing::published_cases(moved), std::vector<std::size_t>{2});
    const auto& edit = orvella::get<orvella::commands::request::CommandRequest::UpdateContact>(
                           moved.published[0].value)
                           .edit;
    EXPECT_EQ(edit.group.value(), ContactGroup::Partner);
    // The edit marks only the group as changed; a move must not carry the contact's other fields
    // along as edits.
    EXPECT_FALSE(edit.first_name.is_changed());
    EXPECT_EQ(harness.document().contacts.at(grace).group, ContactGroup::Partner);

    // A freshly generated id that no contact in the document has, as when a contact disappears
    // during a drag.
    const auto gone =
        domain_identifiers::ContactIdValue::from(documents::id::ContactId::generate());
    // The capture was not cleared since the first drop, so the single warning expected here also
    // shows that the successful move logged none.
    harness.step(event(E{E::MoveContact{gone, ContactGroup::Align}}));
    EXPECT_EQ(
        capture.messages(log::Level::warn),
        std::vector<std::string>{"move contact group failed: contact not found, ignoring event"});
}

TEST(ActiveWorkspace, WorkflowsThatCannotOpenSayWhy) {
    RootHarness harness(testing::active_workspace(), kActiveDay);
    harness.subject().add_contact("Grace", ContactGroup::Guide);
    const auto gone = documents::id::ContactId::generate();
    // The steps in `before` run ahead of the capture, `warning` is the start of the expected
    // message, and `renders` counts the renders of the refused open alone.
    struct Case {
        std::vector<activity::WorkspaceActivityEvent> before;
        Open request;
        std::string warning;
        std::size_t renders;
    };
    // Grace is in Guide, so with the Partner screen on top there is nobody to add an action for.
    // The first three refusals still render once; the unavailable occurrence does not render at
    // all.
    const std::vector<Case> cases{
        {{event(group_screen(ContactGroup::Partner))},
         {Open::AddAction{}},
         "add action workflow refused: no eligible recipients",
         1},
        {{},
         {Open::EditContact{domain_identifiers::ContactIdValue::from(gone)}},
         "edit contact workflow could not resolve contact: ",
         1},
        {{},
         {Open::DeactivateContact{domain_identifiers::ContactIdValue::from(gone)}},
         "deactivate contact workflow could not resolve contact: ",
         1},
        {{},
         {Open::EditAction{
             domain_identifiers::OccurrenceIdValue::from(documents::id::OccurrenceId::generate())}},
         "edit action occurrence is unavailable, ignoring event",
         0},
    };
    // All cases share one harness, so each must end with no workflow open; otherwise the next
    // request would be refused for that reason instead of its own.
    for (const auto& c : cases) {
        for (const auto& step : c.before) {
            harness.step(step);
        }
        // Created after the preparing steps, so that their log records cannot count towards the
        // one warning expected.
        log::testing::RecordCapture capture("info");
        const auto seen = harness.step(open(c.request));
        const auto warnings = capture.messages(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U) << c.warning;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The text after the colon in the contact warnings is therefore not compared.
        EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0U) << warnings[0];
        EXPECT_EQ(seen.renders, c.renders) << c.warning;
        EXPECT_FALSE(shown(harness).workflow);
    }
}

TEST(ActiveWorkspace, OpenedWorkflowsTakeWhatTheScreenOnTopShows) {
    RootHarness harness(testing::active_workspace(), kActiveDay);
    const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
    using W = workflows::WorkspaceActivityWorkflow;

    harness.step(open({Open::AddContact{ContactGroup::Partner}}));
    // Refers into the open workflow, so it is read before the cancel below closes that workflow.
    const auto& added = orvella::get<W::AddContact>(shown(harness).workflow->value).workflow;
    EXPECT_EQ(
        orvella::get<workflows::contact::ContactWorkflow::Add>(added.value).form.details.group,
        ContactGroup::Partner);
    harness.step(event(E{E::Workflow{{workflows::ActiveWorkspaceWorkflowEvent::Contact{
        {workflows::contact::ContactWorkflowEvent::Cancel{}}}}}}));
    EXPECT_FALSE(shown(harness).workflow);

    harness.step(event(E{E::Navigate{WorkspaceDestination{
        WorkspaceDestination::Individual{{screens::IndividualScreenSelection::Contact{
            domain_identifiers::ContactIdValue::from(grace)}}}}}}));
    // The request names no target: the workflow takes Grace from the contact screen on top and
    // marks the target as given.
    harness.step(open({Open::RecordInteraction{}}));
    const auto& recording =
        orvella::get<W::RecordInteraction>(shown(harness).workflow->value).workflow;
    EXPECT_TRUE(recording.target_given);
    EXPECT_EQ(recording.action.target,
              (orvella::commands::individual::IndividualTarget{
                  orvella::commands::individual::IndividualTarget::Contact{grace}}));
}

// Works on a workspace directly, without the root, because the failure handler is called by itself
// here. Its four calls cover no selected details, another occurrence, the matching one and an
// empty stack.
TEST(ActiveWorkspace, AnActionEditFailureReachesOnlyTheDetailsOfThatOccurrence) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kActiveDay);
    const auto grace = subject.add_contact("Grace");
    const auto coffee = subject.add_action(
        documents::people::individual::IndividualId::contact(grace), "Coffee", kActiveDay);
    // Passing true gives the workspace its default tasks screen, which the test needs on top of
    // the stack. The workspace is returned out of the callback and used after the read.
    auto workspace = task_selection::context::TasksContext::read(
        subject.store(), kActiveDay, temporal::timezone::Timezone::utc(),
        [](const task_selection::context::TasksContext& context) {
            return ActiveWorkspace::initial(context, true);
        });
    const screens::tasks::ActionEditFailure failure{
        screens::tasks::ActionEditFailure::MissingRepeats{}};
    auto& screen = *workspace.navigation.screens.back().tasks_screen();

    log::testing::RecordCapture capture("info");
    workspace.fail_action_edit(coffee.occurrence_id, failure);
    screen.command_input =
        screens::tasks::TasksCommandInput{screens::tasks::TasksCommandInput::OccurrenceDate{
            {}, documents::id::OccurrenceId::generate()}};
    workspace.fail_action_edit(coffee.occurrence_id, failure);
    // Neither refused call may leave a failure behind, or the details of another occurrence would
    // show it.
    EXPECT_FALSE(screen.action_edit_failure);
    screen.command_input = screens::tasks::TasksCommandInput{
        screens::tasks::TasksCommandInput::OccurrenceDate{{}, coffee.occurrence_id}};
    workspace.fail_action_edit(coffee.occurrence_id, failure);
    EXPECT_EQ(screen.action_edit_failure, failure);
    // Destroys the screen that `screen` refers to, so from here on only the workspace itself may
    // be used.
    workspace.navigation.screens.clear();
    workspace.fail_action_edit(coffee.occurrence_id, failure);
    // Three warnings for four calls: the one that matched the occurrence logs nothing.
    EXPECT_EQ(capture.messages(log::Level::warn),
              (std::vector<std::string>{"action edit failed with no selected action details",
                                        "action edit failed for a different selected action",
                                        "action edit failed while Tasks was not selected"}));
}

TEST(ActiveWorkspace, LeavingTypedJournalTextWaitsForItToBeStored) {
    RootHarness harness(testing::active_workspace(), kActiveDay);
    const auto grace = harness.subject().add_contact("Grace", ContactGroup::Guide);
    const auto coffee = harness.subject().add_action(
        documents::people::individual::IndividualId::contact(grace), "Coffee", kActiveDay);
    using T = screens::tasks::TasksScreenEvent;
    // Selecting the entry makes the tasks screen show its journal form, whose attachment the typed
    // text below must name.
    harness.step(event(E{E::Tasks{T{T::TasksSection{
        {screens::tasks::TasksSectionEvent::Select{{screens::tasks::TasksSelection::Entry{
            domain_identifiers::EntryIdValue::from(coffee.entry_id)}}}}}}}}));
    const auto* tasks = shown(harness).navigation.screens.back().tasks_screen();
    ASSERT_TRUE(tasks->journal_form);
    using Live = live_text::LiveTextContentEvent;
    // Debounced: the typed text waits for its timer, which nobody answers here.
    harness.step(event(E{E::Tasks{T{T::Observations{
        {tasks->journal_form->attachment(),
         Live{Live::Edited{{"Calm", forms::forms::text::content::ContentSource::User}}}}}}}}));

    auto& activity = harness.activity();
    // Calls the activity directly instead of stepping the harness, so that the answers stay in the
    // probe and the time between storing the text and leaving the screen can be examined.
    runtime::testing::Probe<activity::WorkspaceActivityEvent> leaving(activity.update_with_settings(
        event(group_screen(ContactGroup::Guide)), harness.subject().store(), harness.settings()));
    EXPECT_TRUE(shown(harness).pending_navigation);
    EXPECT_EQ(shown(harness).navigation.screens.size(), 1U);
    // Leaving commits the typed text at once, without its timer. The document already holds it
    // while the navigation still waits for the answer.
    EXPECT_EQ(harness.document().entries.at(coffee.entry_id).observations, "Calm");

    log::testing::RecordCapture capture("info");
    // A second navigation neither replaces the held one nor queues behind it, which is why the
    // test ends on Guide and not on Align.
    runtime::testing::Probe<activity::WorkspaceActivityEvent> second(activity.update_with_settings(
        event(group_screen(ContactGroup::Align)), harness.subject().store(), harness.settings()));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{
                  "navigation is already awaiting journal text results, ignoring event"});

    // The text's answer comes back: the held navigation goes without a further event.
    for (auto& answer : leaving.take_events()) {
        // Feeding the answers back releases the held navigation, and the stack grows from 1 screen
        // to 2.
        harness.step(std::move(answer));
    }
    EXPECT_FALSE(shown(harness).pending_navigation);
    ASSERT_EQ(shown(harness).navigation.screens.size(), 2U);
    EXPECT_EQ(*shown(harness).home_selection(),
              screens::HomeSelection{screens::HomeSelection::Group{ContactGroup::Guide}});
}

}  // namespace
}  // namespace orvella::workspace_activity::active
