// The onboarding walk through a store: each step commits what the user decided before the next
// one shows, publishes it only after the commit, and refuses events meant for another step.
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/workspace_activity/onboard/activity/tests/published.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::onboard {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using goal::Goal;
using testing::StoreKind;
using testing::StoreUnderTest;
using Probe = runtime::testing::Probe<OnboardingEvent>;
using UserEvent = user::UserScreenEvent;
using GoalEvent = goal_screen::GoalScreenEvent;
using PeopleEvent = people::PeopleScreenEvent;
using ContactEvent = workflows::contact::ContactWorkflowEvent;
using ReviewEvent = review::ReviewScreenEvent;

// The day the store is set up with and the day passed to each update. The walk expects a check-in
// of 2026-03-09, seven days later, so moving this date moves that expectation too.
const auto kOnboardingDay = testing::day("2026-03-02");
constexpr auto kEnglish = localization::Locale::English;

// Marks the text as coming from the user. The source matters: the same text marked System does not
// count as an unsaved edit.
TextContent typed(std::string text) {
    return TextContent{std::move(text), ContentSource::User};
}

// The nested braces wrap the edit twice, first as a user screen event and then as the activity's
// User case. There is one overload for each kind of edit.
OnboardingEvent user_event(UserEvent::EditFirstName e) {
    return {OnboardingEvent::User{{e}}};
}
OnboardingEvent user_event(UserEvent::EditLastName e) {
    return {OnboardingEvent::User{{e}}};
}
OnboardingEvent user_event(UserEvent::EditContext e) {
    return {OnboardingEvent::User{{e}}};
}
OnboardingEvent submit() {
    return {OnboardingEvent::User{{UserEvent::Submit{}}}};
}
OnboardingEvent select(Goal goal) {
    return {OnboardingEvent::Goal{{GoalEvent::Select{goal}}}};
}
OnboardingEvent goal_proceed() {
    return {OnboardingEvent::Goal{{GoalEvent::Proceed{}}}};
}
OnboardingEvent goal_back() {
    return {OnboardingEvent::Goal{{GoalEvent::Back{}}}};
}
OnboardingEvent people(PeopleEvent event) {
    return {OnboardingEvent::People{std::move(event)}};
}
// Contact workflow events have no case of their own in the activity. They travel inside a People
// event, so they reach the form only while the people step is showing.
OnboardingEvent contact(ContactEvent event) {
    return people(PeopleEvent{PeopleEvent::Contact{std::move(event)}});
}
OnboardingEvent review(ReviewEvent event) {
    return {OnboardingEvent::Review{std::move(event)}};
}

// A first-run workspace: no names yet, default group contexts, no group names.
documents::workspace::WorkspaceDocument new_workspace() {
    // The two empty strings are the names, which must be typed before the user step can submit.
    // The four words are the group contexts; the review test relies on "partner" being the stored
    // text of the Partner group.
    return documents::workspace::WorkspaceDocument::for_new_user(
        "", "", {"align", "partner", "guide", "network"});
}

// A store and an activity driven together, one event at a time. Tests can also assign the activity
// directly to begin at a later step without walking there.
struct Walk {
    explicit Walk(StoreKind kind = StoreKind::Memory,
                  documents::workspace::WorkspaceDocument document = new_workspace())
        : subject(kind, std::move(document), kOnboardingDay),
          activity(OnboardingWorkspaceActivity::from_workspace(subject.store().reader())) {}

    // Runs one event through the activity and returns what that event alone asked of the shell.
    // The probe is built anew for each call, so renders and published requests do not add up over
    // a walk.
    testing::ShellRequests step(OnboardingEvent event) {
        Probe probe(activity.update(std::move(event), subject.store(), kOnboardingDay, kEnglish));
        return testing::shell_requests(probe);
    }
    // The printed form names the current step first, so tests compare either the whole text or
    // just its beginning.
    std::string shown() const { return to_string(activity); }

    // Must stay declared before the activity. Members are built in declaration order, and the
    // activity reads its first screen from this store.
    StoreUnderTest subject;
    OnboardingWorkspaceActivity activity;
};

class OnboardingWalk : public ::testing::TestWithParam<StoreKind> {};

// Goes through the whole onboarding in order, from an empty workspace to an active one. Each part
// starts from the state the previous part committed, so the blocks cannot be reordered.
TEST_P(OnboardingWalk, EachStepCommitsThenPublishes) {
    Walk walk(GetParam());
    // The spaces around the name are deliberate. The field takes the text as typed and the submit
    // trims it, so " Ada " ends up in the document as "Ada".
    EXPECT_EQ(walk.step(user_event(UserEvent::EditFirstName{typed(" Ada ")})).renders, 1U);
    walk.step(user_event(UserEvent::EditLastName{typed("Lovelace")}));
    walk.step(user_event(UserEvent::EditContext{typed("Engines")}));

    auto submitted = walk.step(submit());
    // A single updateUser request (case 0) is published for the submit, and by then the store
    // already holds both the name and the context.
    EXPECT_EQ(testing::published_cases(submitted), (std::vector<std::size_t>{0}));
    EXPECT_EQ(walk.subject.document().user_first_name, "Ada");
    EXPECT_EQ(walk.subject.document().user_context, "Engines");
    EXPECT_EQ(walk.shown(), "goal step (goal)");

    walk.step(select(Goal::LeadMyTeam));
    auto goal = walk.step(goal_proceed());
    // Builds the same proposal the goal step works from, so the stored groups are compared with it
    // and no group names are written out here.
    const auto selection = goal::GoalSelection::selection(Goal::LeadMyTeam, kEnglish);
    ASSERT_TRUE(selection);
    // Four updateGroup requests (case 1), one for each of the four contact groups.
    EXPECT_EQ(testing::published_cases(goal), (std::vector<std::size_t>{1, 1, 1, 1}));
    EXPECT_TRUE(selection->is_saved_in(walk.subject.document()));
    // Published requests keep their order, so the last one is the Network edit. This is a
    // reference into `goal`, which has to outlive it.
    const auto& network = orvella::get<orvella::commands::request::CommandRequest::UpdateGroup>(
                              goal.published.back().value)
                              .edit;
    EXPECT_EQ(network.group, ContactGroup::Network);
    EXPECT_EQ(network.name.value(), selection->network.name.as_str());
    EXPECT_EQ(walk.shown(), "people step (people)");

    walk.step(people(PeopleEvent{PeopleEvent::Add{}}));
    // Each event is taken by value because the elements of an initializer list are const. Moving
    // from the copy is what lets it be handed on to the step.
    for (auto event : {ContactEvent{ContactEvent::EditFirstName{typed("Grace")}},
                       ContactEvent{ContactEvent::EditLastName{typed("Hopper")}},
                       ContactEvent{ContactEvent::EditContext{typed("Navy")}},
                       ContactEvent{ContactEvent::ChooseEvent{}},
                       ContactEvent{ContactEvent::EditEventName{typed("Coffee")}}}) {
        walk.step(contact(std::move(event)));
    }
    // The save is what writes the contact: one addContact request (case 3) is published and the
    // document then holds one contact.
    auto added = walk.step(contact(ContactEvent{ContactEvent::Save{}}));
    EXPECT_EQ(testing::published_cases(added), (std::vector<std::size_t>{3}));
    EXPECT_EQ(walk.subject.document().contacts.size(), 1U);

    // Leaving the people step has nothing left to commit, since the contact was stored by its own
    // save.
    EXPECT_TRUE(walk.step(people(PeopleEvent{PeopleEvent::Proceed{}})).published.empty());
    EXPECT_EQ(walk.shown(), "review step (review)");
    // Taken just before the finish, so that the check at the end measures the finish alone.
    const auto changes = walk.subject.change_count();
    auto finished = walk.step(review(ReviewEvent{ReviewEvent::Finish{}}));
    // An assertion that stops the test, because the first published request is read right after
    // it.
    ASSERT_EQ(testing::published_cases(finished), (std::vector<std::size_t>{4}));
    const auto& completion =
        orvella::get<orvella::commands::request::CommandRequest::CompleteOnboarding>(
            finished.published[0].value)
            .completion;
    // The finish falls on 2026-03-02 and nobody moved the check-in, so it lands a week later, on
    // 2026-03-09.
    EXPECT_EQ(completion.check_in_on.as_str(), "2026-03-09");
    EXPECT_EQ(walk.subject.document().stage, documents::workspace::Stage::Active);
    // Completing the onboarding is one store change, whatever it sets in the document.
    EXPECT_EQ(walk.subject.change_count(), changes + 1);
}

// Runs the same walk against both kinds of store, which must therefore agree on commits, change
// counts and published requests.
INSTANTIATE_TEST_SUITE_P(Stores, OnboardingWalk,
                         ::testing::Values(StoreKind::Memory, StoreKind::Document),
                         [](const auto& param_info) {
                             return testing::to_string(param_info.param);
                         });

// A workspace whose user step is done and whose groups already hold the goal's proposals.
std::unique_ptr<Walk> at_goal_step(Goal saved_goal) {
    auto document = new_workspace();
    document.user_first_name = "Ada";
    document.user_last_name = "Lovelace";
    document.user_context = "Engines";
    const auto selection = goal::GoalSelection::selection(saved_goal, kEnglish);
    // The proposals are written into the plain document before any store exists, so they do not
    // show up as store changes later.
    for (const auto& edit : selection->group_edits()) {
        document.update_group_name(edit.group, edit.name.value()->as_str());
        document.update_group_context(edit.group, *edit.context.value());
    }
    // Built on the heap and handed over by pointer, so the store and the activity stay where they
    // were constructed. Callers must keep the pointer for as long as they use the reference taken
    // from it.
    auto walk = std::make_unique<Walk>(StoreKind::Memory, std::move(document));
    // The fields are prefilled from the document and valid, so a bare submit is enough to move on
    // to the goal step.
    walk->step(submit());
    return walk;
}

// The goal screen recognises a goal whose proposals the groups already hold. It shows that goal as
// both selected and saved, and proceeding then has nothing to write.
TEST(OnboardingSteps, TheSavedGoalProceedsWithoutATransaction) {
    auto owned = at_goal_step(Goal::FindAJob);
    auto& walk = *owned;
    // Counted after the helper's submit, so an unchanged count speaks for the proceed alone.
    const auto changes = walk.subject.change_count();
    const auto& goal = orvella::get<goal_screen::GoalScreen>(walk.activity.step());
    EXPECT_EQ(goal.selected, Goal::FindAJob);
    EXPECT_EQ(goal.saved, Goal::FindAJob);

    auto proceeded = walk.step(goal_proceed());
    EXPECT_TRUE(proceeded.published.empty());
    EXPECT_EQ(walk.subject.change_count(), changes);
    EXPECT_EQ(walk.shown(), "people step (people)");
}

// A goal that was picked but not committed belongs to the activity, not just to the goal screen.
// It has to outlive the trip back to the user step and count as unsaved there.
TEST(OnboardingSteps, AGoalChosenBeforeGoingBackSurvivesTheUserStep) {
    auto owned = at_goal_step(Goal::FindAJob);
    auto& walk = *owned;
    walk.step(select(Goal::BuildCommunity));
    EXPECT_TRUE(walk.activity.has_unsaved_edits(walk.subject.document()));
    walk.step(goal_back());
    ASSERT_TRUE(orvella::holds_alternative<user::UserScreen>(walk.activity.step()));
    EXPECT_TRUE(walk.activity.has_unsaved_edits(walk.subject.document()));

    walk.step(submit());
    const auto& goal = orvella::get<goal_screen::GoalScreen>(walk.activity.step());
    // Selected comes from the pick carried through the user step, while saved is read from the
    // stored groups, which still match FindAJob. The two must be able to differ.
    EXPECT_EQ(goal.selected, Goal::BuildCommunity);
    EXPECT_EQ(goal.saved, Goal::FindAJob);
}

TEST(OnboardingSteps, UnsavedEditsCountOnlyWhatTheUserTyped) {
    Walk walk;
    const auto& stored = walk.subject.document();
    EXPECT_FALSE(walk.activity.has_unsaved_edits(stored));
    // "Ada" differs from the stored empty name, but its source is System, so the difference does
    // not count.
    walk.step(user_event(UserEvent::EditFirstName{TextContent{"Ada", ContentSource::System}}));
    EXPECT_FALSE(walk.activity.has_unsaved_edits(stored));
    // This text does come from the user, yet it equals the stored empty name. It takes both a user
    // source and a difference to count, as "Ada" shows next.
    walk.step(user_event(UserEvent::EditFirstName{typed("")}));
    EXPECT_FALSE(walk.activity.has_unsaved_edits(stored));
    walk.step(user_event(UserEvent::EditFirstName{typed("Ada")}));
    EXPECT_TRUE(walk.activity.has_unsaved_edits(stored));

    // People: an open workflow; review: an edited context or a moved check-in.
    walk.subject.add_contact("Grace", ContactGroup::Align);
    // Places the activity straight into the people step. The steps before it play no part in this
    // check.
    walk.activity =
        OnboardingWorkspaceActivity(OnboardingWorkspaceActivity::Step(people::PeopleScreen{}));
    EXPECT_FALSE(walk.activity.has_unsaved_edits(stored));
    // Opening the add form is enough, even with nothing typed into it yet.
    walk.step(people(PeopleEvent{PeopleEvent::Add{}}));
    EXPECT_TRUE(walk.activity.has_unsaved_edits(stored));
    walk.activity = OnboardingWorkspaceActivity(
        OnboardingWorkspaceActivity::Step(review::ReviewScreen::from_workspace(kEnglish)));
    EXPECT_FALSE(walk.activity.has_unsaved_edits(stored));
    // Moves the check-in to 2026-03-20 and leaves the contexts alone, so the moved date by itself
    // makes the review unsaved.
    walk.step(review(ReviewEvent{
        ReviewEvent::EditCheckIn{{forms::forms::date::date_picker::DatePickerEvent::Select{
            forms::forms::date::date_picker_option::DatePickerOption::from_date(
                testing::day("2026-03-20"))}}}}));
    EXPECT_TRUE(walk.activity.has_unsaved_edits(stored));
}

TEST(OnboardingSteps, InvalidSubmitsAndProceedsStayWithoutWriting) {
    struct Case {
        std::vector<OnboardingEvent> events;
        std::string warning;
        std::string shown;
    };
    // In the first case the names resolve and the blank context trims to nothing. In the second
    // the last name is missing and so is the context, but the submit checks first name, last name
    // and context in that order and stops at the first failure, so one warning is logged.
    const std::vector<Case> cases{
        {{user_event(UserEvent::EditFirstName{typed("Ada")}),
          user_event(UserEvent::EditLastName{typed("Lovelace")}),
          user_event(UserEvent::EditContext{typed("   ")}), submit()},
         "user submit fired with invalid context; the view should gate this on can_submit",
         "user step (user ("},
        {{user_event(UserEvent::EditFirstName{typed("Ada")}), submit()},
         "user last name submit fired with invalid content; the view should gate this on "
         "can_submit",
         "user step (user ("},
    };
    for (const auto& c : cases) {
        Walk walk;
        log::testing::RecordCapture capture("info");
        for (const auto& event : c.events) {
            walk.step(event);
        }
        // Comparing the whole list also shows that the edits before the submit logged no warning.
        EXPECT_EQ(capture.messages(log::Level::warn), std::vector<std::string>{c.warning});
        EXPECT_EQ(walk.subject.change_count(), 0U);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the text prints the fields.
        EXPECT_EQ(walk.shown().rfind(c.shown, 0), 0U) << walk.shown();
    }
    auto owned = at_goal_step(Goal::FindAJob);
    auto& walk = *owned;
    // Replaces the prefilled goal screen with an empty one, because the helper's workspace would
    // otherwise arrive with a goal already selected.
    walk.activity =
        OnboardingWorkspaceActivity(OnboardingWorkspaceActivity::Step(goal_screen::GoalScreen{}));
    log::testing::RecordCapture capture("info");
    walk.step(goal_proceed());
    EXPECT_EQ(
        capture.messages(log::Level::warn),
        std::vector<std::string>{"continue with no goal selected; the view should gate this"});
}

TEST(OnboardingSteps, EventsForAnotherStepAreRefused) {
    struct Case {
        OnboardingEvent event;
        std::string warning;
    };
    // Each walk begins at the user step, so these three events all belong to a step that is not
    // showing.
    const std::vector<Case> cases{
        {goal_proceed(), "goal event arrived in non-Goal step, ignoring event"},
        {people(PeopleEvent{PeopleEvent::Proceed{}}),
         "people event arrived in non-People step, ignoring event"},
        {review(ReviewEvent{ReviewEvent::Finish{}}),
         "review event arrived in non-Review step, ignoring event"},
    };
    for (const auto& c : cases) {
        Walk walk;
        log::testing::RecordCapture capture("info");
        const auto seen = walk.step(c.event);
        // A refused event does not even render. That differs from an invalid submit, which keeps
        // its step but renders.
        EXPECT_EQ(seen.renders, 0U);
        EXPECT_EQ(capture.messages(log::Level::warn), std::vector<std::string>{c.warning});
        EXPECT_EQ(walk.shown().rfind("user step", 0), 0U);
    }
    auto owned = at_goal_step(Goal::FindAJob);
    auto& walk = *owned;
    log::testing::RecordCapture capture("info");
    // The mirror case: the helper has already left the user step, so a second submit is the stray
    // event.
    walk.step(submit());
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"user event arrived in non-User step, ignoring event"});
}

// Leaving the review with a context the free-text rule refuses would drop it unseen: the review
// stays with what was typed (its field says why), nothing is stored or published; once the
// context is mended the same way out is taken.
TEST(OnboardingSteps, AReviewContextThatCannotBeStoredKeepsTheReviewAndItsText) {
    struct Row {
        std::string name;
        std::string context;
        ReviewEvent way_out;
        std::string left_to;
    };
    // Both ways out of the review are covered. Two texts hold a control character and one is
    // 10,001 letters long. The hex escape ends at the bracket, which is not a hex digit.
    const std::vector<Row> rows{
        {"BackWithATerminalEscape", "Ship\x1b[31m", ReviewEvent{ReviewEvent::Back{}},
         "people step"},
        {"EditUserWithTooLongAText", std::string(10'001, 's'), ReviewEvent{ReviewEvent::EditUser{}},
         "user step"},
        {"BackWithABell", "Ship\a", ReviewEvent{ReviewEvent::Back{}}, "people step"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto document = new_workspace();
        document.user_first_name = "Ada";
        document.user_context = "Engines";
        Walk walk(StoreKind::Memory, std::move(document));
        walk.subject.add_contact("Grace", ContactGroup::Partner);
        walk.activity = OnboardingWorkspaceActivity(
            OnboardingWorkspaceActivity::Step(review::ReviewScreen::from_workspace(kEnglish)));
        walk.step(review(
            ReviewEvent{ReviewEvent::EditGroupContext{ContactGroup::Partner, typed(row.context)}}));
        // Counted after the text was typed, so the comparison below covers the refused way out and
        // nothing before it.
        const auto changes = walk.subject.change_count();

        const auto refused = walk.step(review(row.way_out));
        // The refusal renders once so that the field can show its reason, although nothing was
        // committed.
        EXPECT_EQ(refused.renders, 1U);
        EXPECT_TRUE(refused.published.empty());
        ASSERT_EQ(walk.shown(), "review step (review)");
        const auto& screen = orvella::get<review::ReviewScreen>(walk.activity.step());
        ASSERT_EQ(screen.edited_contexts.count(ContactGroup::Partner), 1U);
        // The text is kept exactly as typed, neither trimmed nor shortened, so the user can
        // correct it.
        EXPECT_EQ(screen.edited_contexts.at(ContactGroup::Partner).content().value, row.context);
        EXPECT_EQ(walk.subject.change_count(), changes);
        EXPECT_EQ(walk.subject.document().partner_context, "partner");

        walk.step(review(ReviewEvent{
            ReviewEvent::EditGroupContext{ContactGroup::Partner, typed("Ship calmly")}}));
        // The row's event is copied into each call, so the very same way out is tried twice. This
        // time the context is stored before the review is left.
        walk.step(review(row.way_out));
        EXPECT_EQ(walk.shown().rfind(row.left_to, 0), 0U) << walk.shown();
        EXPECT_EQ(walk.subject.document().partner_context, "Ship calmly");
    }
}

TEST(OnboardingSteps, AFinishThatLeavesOnboardingOpenPublishesNothingAndMayBeRetried) {
    // A contact but no context of the user's own: the finish is not ready.
    auto document = new_workspace();
    document.user_first_name = "Ada";
    Walk walk(StoreKind::Memory, std::move(document));
    walk.subject.add_contact("Grace");
    walk.activity = OnboardingWorkspaceActivity(
        OnboardingWorkspaceActivity::Step(review::ReviewScreen::from_workspace(kEnglish)));

    log::testing::RecordCapture capture("info");
    auto finished = walk.step(review(ReviewEvent{ReviewEvent::Finish{}}));
    EXPECT_TRUE(finished.published.empty());
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"review finish left onboarding incomplete"});
    EXPECT_EQ(walk.subject.document().stage, documents::workspace::Stage::Onboarding);
    ASSERT_EQ(walk.shown(), "review step (review)");
    // Must be false again after the failed finish, or the review would still be waiting and could
    // not be finished a second time.
    EXPECT_FALSE(orvella::get<review::ReviewScreen>(walk.activity.step()).completion_pending);

    // Going back to the user step stores nothing and publishes nothing.
    auto edited = walk.step(review(ReviewEvent{ReviewEvent::EditUser{}}));
    EXPECT_TRUE(edited.published.empty());
    EXPECT_EQ(walk.shown().rfind("user step", 0), 0U);
}

}  // namespace
}  // namespace orvella::workspace_activity::onboard
