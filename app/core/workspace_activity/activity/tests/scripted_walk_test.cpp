// A new workspace from its first run to everyday work, through the activity root as the windows
// drive it: onboarding (user, a goal changed once, three people, review), then on the tasks
// screen an action planned, its occurrence completed with a journal entry and next step, a
// contact moved to another group, made inactive and active again. After each step the document
// and the published command requests are checked.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/workspace_activity/activity/tests/root_harness.hpp"

namespace orvella::workspace_activity::activity {
namespace {

using active::ActiveWorkspaceEvent;
using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using onboard::OnboardingEvent;
using testing::RootHarness;
using Request = orvella::commands::request::CommandRequest;
using WorkflowEvent = workflows::ActiveWorkspaceWorkflowEvent;

// Passed to the harness as today and to the profile queries as their day, so both must keep using
// this one constant. The dates picked in the walk, 2026-03-04 to 2026-03-16, all lie after it;
// moving it past them would change what is due.
const auto kWalkDay = testing::day("2026-03-02");

// All text entered in the walk goes through here, so it carries the user as its source.
TextContent typed(std::string text) {
    return TextContent{std::move(text), ContentSource::User};
}

// A screen event is wrapped twice on its way in, first as an onboarding event and then, by the
// harness helper, as the root event that step() accepts.
WorkspaceActivityEvent user(onboard::user::UserScreenEvent event) {
    return testing::onboarding_event({OnboardingEvent::User{std::move(event)}});
}
WorkspaceActivityEvent goal(onboard::goal_screen::GoalScreenEvent event) {
    return testing::onboarding_event({OnboardingEvent::Goal{std::move(event)}});
}
WorkspaceActivityEvent people(onboard::people::PeopleScreenEvent event) {
    return testing::onboarding_event({OnboardingEvent::People{std::move(event)}});
}
// During onboarding the contact form belongs to the people screen, so its events go through
// people() and not through workflow().
WorkspaceActivityEvent contact(workflows::contact::ContactWorkflowEvent event) {
    return people({onboard::people::PeopleScreenEvent::Contact{std::move(event)}});
}
// Reaches a workflow of the active workspace, so open() has to come first.
WorkspaceActivityEvent workflow(WorkflowEvent event) {
    return testing::active_event({ActiveWorkspaceEvent::Workflow{std::move(event)}});
}
WorkspaceActivityEvent open(active::ActiveWorkspaceWorkflowOpen request) {
    return testing::active_event({ActiveWorkspaceEvent::OpenWorkflow{std::move(request)}});
}
// The picker takes an option rather than a bare date, hence the conversion. The contact and action
// forms use this; the next step forms build their event with select_date.
forms::forms::date::date_picker::DatePickerEvent pick(temporal::date::Date date) {
    return {forms::forms::date::date_picker::DatePickerEvent::Select{
        forms::forms::date::date_picker_option::DatePickerOption::from_date(date)}};
}

// Adds one person through the contact form and returns only what the final save published. Last
// name, context and date are the same for each person; only first name and group vary.
std::vector<std::size_t> add_person(RootHarness& walk, std::string first, ContactGroup group) {
    using C = workflows::contact::ContactWorkflowEvent;
    // Add comes before the edits, which are addressed to the contact form on this screen.
    walk.step(people({onboard::people::PeopleScreenEvent::Add{}}));
    // Defer is chosen before the date is edited, the same order the next step forms follow further
    // down.
    for (auto event :
         {C{C::EditFirstName{typed(std::move(first))}}, C{C::EditLastName{typed("Example")}},
          C{C::EditContext{typed("Work")}}, C{C::SelectGroup{group}}, C{C::ChooseDefer{}},
          C{C::EditDate{pick(testing::day("2026-03-05"))}}}) {
        // The loop variable is a copy of the list element, so moving from it is fine; the elements
        // of an initializer list are const themselves.
        walk.step(contact(std::move(event)));
    }
    return testing::published_cases(walk.step(contact(C{C::Save{}})));
}

WorkspaceActivityEvent tasks(screens::tasks::TasksScreenEvent event) {
    return testing::active_event({ActiveWorkspaceEvent::Tasks{std::move(event)}});
}

// The journal entry of the one occurrence of the action named "Coffee".
documents::id::EntryId coffee_entry(const documents::workspace::WorkspaceDocument& document) {
    // An entry does not hold the action's name, so the search goes from entry to occurrence to
    // action. at() throws on a dangling id, which makes a broken reference fail the test instead
    // of being passed over.
    for (const auto& [entry_id, entry] : document.entries) {
        const auto& occurrence = document.occurrences.at(entry.occurrence_id);
        if (document.actions.at(occurrence.action_id).name == "Coffee") {
            return entry_id;
        }
    }
    throw std::runtime_error("no Coffee entry");
}

// The journal task of `entry` among the tasks the projection shows for `contact`.
std::optional<domain::profile::TaskProfile> journal_task(RootHarness& walk,
                                                         const documents::id::ContactId& contact,
                                                         const documents::id::EntryId& entry) {
    // Read from the store's projections, not from the document, so callers can check that the
    // projected view followed a change.
    const auto profile = walk.subject().store().projections().individual_profile(
        documents::people::individual::IndividualId::contact(contact), kWalkDay);
    // Both lists are searched, so the caller need not know on which side of today the task falls,
    // before or after completion.
    for (const auto* list : {&profile->tasks.due_by_today, &profile->tasks.due_after_today}) {
        for (const auto& task : *list) {
            // Tasks with other details give null here and are skipped.
            const auto* journal =
                orvella::get_if<domain::profile::TaskProfileDetails::Journal>(&task.details.value);
            if (journal != nullptr && journal->entry_id == entry) {
                return task;
            }
        }
    }
    return std::nullopt;
}

// Ids come into being during the walk, so people are found again by first name. The first match
// wins, which works because each name is used once.
documents::id::ContactId contact_named(const documents::workspace::WorkspaceDocument& document,
                                       const std::string& first_name) {
    for (const auto& [id, stored] : document.contacts) {
        if (stored.first_name == first_name) {
            return id;
        }
    }
    throw std::runtime_error("no contact " + first_name);
}

TEST(ScriptedWalk, FromFirstRunToEverydayWork) {
    RootHarness walk(documents::workspace::WorkspaceDocument::for_new_user(
                         "", "", {"align", "partner", "guide", "network"}),
                     kWalkDay);
    // step() hands the settings to each update, so this change counts from the first event without
    // a rebuild.
    walk.settings().autosave_timing = forms::AutosaveTiming::Immediate;
    using U = onboard::user::UserScreenEvent;
    walk.step(user(U{U::EditFirstName{typed("Ada")}}));
    walk.step(user(U{U::EditLastName{typed("Lovelace")}}));
    walk.step(user(U{U::EditContext{typed("Engines")}}));
    EXPECT_EQ(testing::published_cases(walk.step(user(U{U::Submit{}}))),
              std::vector<std::size_t>{0});

    using G = onboard::goal_screen::GoalScreenEvent;
    // The second choice has to replace the first, and only the state at Proceed is published.
    walk.step(goal(G{G::Select{onboard::goal::Goal::FindAJob}}));
    walk.step(goal(G{G::Select{onboard::goal::Goal::LeadMyTeam}}));
    EXPECT_EQ(testing::published_cases(walk.step(goal(G{G::Proceed{}}))),
              (std::vector<std::size_t>{1, 1, 1, 1}));
    EXPECT_TRUE(onboard::goal::GoalSelection::selection(onboard::goal::Goal::LeadMyTeam,
                                                        localization::Locale::English)
                    ->is_saved_in(walk.document()));

    EXPECT_EQ(add_person(walk, "Grace", ContactGroup::Align), std::vector<std::size_t>{3});
    EXPECT_EQ(add_person(walk, "Henry", ContactGroup::Guide), std::vector<std::size_t>{3});
    EXPECT_EQ(add_person(walk, "Ivy", ContactGroup::Partner), std::vector<std::size_t>{3});
    // Only the three added people count; the user's own details from the first screen add no
    // contact.
    EXPECT_EQ(walk.document().contacts.size(), 3U);

    walk.step(people({onboard::people::PeopleScreenEvent::Proceed{}}));
    const auto finished = walk.step(testing::onboarding_event(
        {OnboardingEvent::Review{{onboard::review::ReviewScreenEvent::Finish{}}}}));
    EXPECT_EQ(testing::published_cases(finished), std::vector<std::size_t>{4});
    // Fatal on failure, since everything below needs the active workspace. step() only reconciles,
    // so the switch away from onboarding needs the rebuild that follows.
    ASSERT_EQ(walk.document().stage, documents::workspace::Stage::Active);

    // The ready model rebuilds the activity once the stage is active: the tasks screen shows.
    walk.rebuild();
    ASSERT_FALSE(walk.activity().is_onboarding());
    // Checked with ASSERT because the next line indexes the first screen.
    ASSERT_EQ(walk.activity().active()->navigation.screens.size(), 1U);
    EXPECT_NE(walk.activity().active()->navigation.screens[0].tasks_screen(), nullptr);

    // Plan an action for Grace.
    const auto grace = contact_named(walk.document(), "Grace");
    // Taken as a baseline, so the later check holds however many actions onboarding left behind.
    const auto actions_before = walk.document().actions.size();
    walk.step(open({active::ActiveWorkspaceWorkflowOpen::AddActionFor{
        {orvella::commands::individual::IndividualTarget::Contact{grace}}}}));
    using A = workflows::action::ActionWorkflowEvent;
    using F = workflows::action::ActionFormEvent;
    walk.step(workflow({WorkflowEvent::Action{A{A::Form{F{F::EditTitle{typed("Coffee")}}}}}}));
    walk.step(workflow(
        {WorkflowEvent::Action{A{A::Form{F{F::EditDate{pick(testing::day("2026-03-04"))}}}}}}));
    const auto planned = walk.step(workflow({WorkflowEvent::Action{A{A::Save{}}}}));
    EXPECT_EQ(testing::published_cases(planned), std::vector<std::size_t>{5});
    EXPECT_EQ(walk.document().actions.size(), actions_before + 1);
    // A successful save also closes the workflow.
    EXPECT_FALSE(walk.activity().active()->workflow);

    // Complete its occurrence on the tasks screen: texts, sentiment and a deferred next step.
    const auto entry = coffee_entry(walk.document());
    // The task is returned by value, so it keeps showing the state before completion while the
    // steps below go on.
    const auto planned_task = journal_task(walk, grace, entry);
    ASSERT_TRUE(planned_task);
    EXPECT_EQ(planned_task->due, testing::day("2026-03-04"));
    EXPECT_FALSE(planned_task->completed_at);
    const auto entry_value = domain_identifiers::EntryIdValue::from(entry);
    using T = screens::tasks::TasksScreenEvent;
    // Selecting the entry has to come first: the journal form read below is expected only once an
    // entry is selected.
    walk.step(tasks(T{T::TasksSection{{screens::tasks::TasksSectionEvent::Select{
        {screens::tasks::TasksSelection::Entry{entry_value}}}}}}));
    // This pointer leads into the activity's own screens, so it is used at once and not kept
    // across the next step.
    const auto* screen = walk.activity().active()->navigation.screens.back().tasks_screen();
    ASSERT_TRUE(screen->journal_form);
    // The two text edits name the form by this attachment, while sentiment, next step and
    // completion name the entry by its id.
    const auto attachment = screen->journal_form->attachment();
    using Live = live_text::LiveTextContentEvent;
    walk.step(tasks(T{T::Observations{{attachment, Live{Live::Edited{typed("Calm")}}}}}));
    walk.step(tasks(T{T::Comments{{attachment, Live{Live::Edited{typed("Again soon")}}}}}));
    walk.step(tasks(
        T{T::EditEntrySentiment{entry_value, documents::work::reaction::Sentiment::Positive}}));
    using Next = screens::tasks::EntryNextActionEvent;
    walk.step(tasks(T{T::EditEntryNextAction{entry_value, Next{Next::ChooseDefer{}}}}));
    // select_date yields the form's own event; its value is unwrapped and put into the entry's
    // event type.
    walk.step(tasks(T{T::EditEntryNextAction{
        entry_value, Next{Next::Form::select_date(testing::day("2026-03-16")).value}}}));
    // One step is enough: it answers requests for the time and runs follow-up events until none
    // are left, so the document can be checked right after.
    const auto completed = walk.step(tasks(T{T::CompleteStoredEntry{entry_value}}));
    EXPECT_EQ(testing::published_cases(completed), std::vector<std::size_t>{13});
    const auto& stored_entry = walk.document().entries.at(entry);
    EXPECT_EQ(stored_entry.observations, "Calm");
    EXPECT_EQ(stored_entry.comments, "Again soon");
    EXPECT_EQ(stored_entry.sentiment, documents::work::reaction::Sentiment::Positive);
    // Completion is read through the workspace reader here and through the projection below, so
    // the two views have to agree.
    EXPECT_TRUE(domain::workspace::WorkspaceReader(walk.document()).entry(entry)->completed_at);
    const auto completed_task = journal_task(walk, grace, entry);
    ASSERT_TRUE(completed_task);
    EXPECT_TRUE(completed_task->completed_at);

    // Move Henry from guide to network.
    const auto henry = contact_named(walk.document(), "Henry");
    // Moving a contact is a single event; no workflow is opened or confirmed.
    const auto moved = walk.step(testing::active_event({ActiveWorkspaceEvent::MoveContact{
        domain_identifiers::ContactIdValue::from(henry), ContactGroup::Network}}));
    EXPECT_EQ(testing::published_cases(moved), std::vector<std::size_t>{2});
    EXPECT_EQ(walk.document().contacts.at(henry).group, ContactGroup::Network);
    // The projected group is checked as well as the stored one, since the two are read by
    // different routes.
    EXPECT_EQ(walk.subject()
                  .store()
                  .projections()
                  .individual_profile(documents::people::individual::IndividualId::contact(henry),
                                      kWalkDay)
                  ->summary.group,
              ContactGroup::Network);

    // Make Ivy inactive, then active again with a new next step.
    using L = workflows::contact_lifecycle::ContactLifecycleWorkflowEvent;
    const auto ivy = contact_named(walk.document(), "Ivy");
    const auto ivy_value = domain_identifiers::ContactIdValue::from(ivy);
    walk.step(open({active::ActiveWorkspaceWorkflowOpen::DeactivateContact{ivy_value}}));
    // Deactivation needs no input before Confirm, unlike activation below, which is given a next
    // step first.
    const auto deactivated =
        walk.step(workflow({WorkflowEvent::ContactLifecycle{L{L::Confirm{}}}}));
    EXPECT_EQ(testing::published_cases(deactivated), std::vector<std::size_t>{15});
    EXPECT_EQ(walk.document().contacts.at(ivy).lifecycle,
              documents::people::contact::ContactLifecycle::Inactive);
    EXPECT_EQ(
        walk.subject()
            .store()
            .projections()
            .individual_profile(documents::people::individual::IndividualId::contact(ivy), kWalkDay)
            ->lifecycle,
        documents::people::contact::ContactLifecycle::Inactive);

    walk.step(open({active::ActiveWorkspaceWorkflowOpen::ActivateContact{ivy_value}}));
    using N = workflows::next_action_form::NextActionFormEvent;
    walk.step(
        workflow({WorkflowEvent::ContactLifecycle{L{L::EditNextAction{N{N::ChooseDefer{}}}}}}));
    walk.step(workflow({WorkflowEvent::ContactLifecycle{
        L{L::EditNextAction{N::select_date(testing::day("2026-03-09"))}}}}));
    // The same Confirm event gave 15 above and gives 14 here: what was opened decides what is
    // published.
    const auto activated = walk.step(workflow({WorkflowEvent::ContactLifecycle{L{L::Confirm{}}}}));
    EXPECT_EQ(testing::published_cases(activated), std::vector<std::size_t>{14});
    EXPECT_EQ(walk.document().contacts.at(ivy).lifecycle,
              documents::people::contact::ContactLifecycle::Active);
    EXPECT_FALSE(walk.activity().active()->workflow);
}

}  // namespace
}  // namespace orvella::workspace_activity::activity
