// Editing an action from one of its occurrences: the form seeded from the stored action, the
// touched fields, and the commit that carries only those.
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::action_edit {
namespace {

using action::ActionFormEvent;
using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using screens::tasks::ScheduleEdit;
using E = EditActionWorkflowEvent;

// The day passed to every update and date check, so that resolving the form's date does not depend
// on the clock.
const auto kEditToday = testing::day("2026-03-02");

// Takes the event by value and moves it into the workflow's Form event, so tests can write bare
// form events.
E form(ActionFormEvent event) {
    return {E::Form{std::move(event)}};
}
// A recurrence choice is nested three deep: a Select inside a section event, inside the form's
// Recurrence event, inside the workflow event.
E recurrence_choice(action::RecurrenceSelection selection) {
    return form({ActionFormEvent::Recurrence{action::RecurrenceSectionEvent{
        action::RecurrenceSectionEvent::Select{std::move(selection)}}}});
}

// Declaration order matters: report's initialiser uses grace, and all three use subject. The
// report is a one-time commitment owned by the contact, and the review is a weekly series of the
// user's, so the tests can change owner and schedule from known values.
struct Actions {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kEditToday};
    documents::id::ContactId grace = subject.add_contact("Grace");
    domain::work::ActionReferences report =
        subject.add_action(IndividualId::contact(grace), "Send report", testing::day("2026-03-04"),
                           ActionKind::Commitment, Owner::Theirs);
    domain::work::ActionReferences review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-03-02"));

    EditActionWorkflow open(const domain::work::ActionReferences& action) {
        // The result is dereferenced unchecked, so this helper is only for occurrences whose
        // action is still stored. The absent case calls the workflow's own open instead.
        return *EditActionWorkflow::open(action.occurrence_id, subject.store().reader());
    }
};

// Runs the events and saves: the commit, or "open" when the workflow stayed open.
std::unique_ptr<screens::tasks::ActionEditCommit> saved(EditActionWorkflow workflow,
                                                        std::vector<E> events) {
    // Each event must leave the workflow continuing, because the first arm is taken without a
    // check. The workflow is moved into update and replaced by the state handed back, so nothing
    // reads it in between.
    for (auto& event : events) {
        auto outcome = update(std::move(workflow), std::move(event), kEditToday);
        workflow = std::move(orvella::get<0>(outcome.arm).state);
    }
    auto outcome = update(std::move(workflow), E{E::Save{}}, kEditToday);
    // A null pointer reports a save that did not finish, which lets tests assert on the result as
    // a boolean.
    if (outcome.is_continuing()) {
        return nullptr;
    }
    // The second arm holds the finished transition. The commit is owned by a unique_ptr, so it is
    // moved out rather than copied.
    auto& transition = orvella::get<1>(outcome.arm).transition;
    return std::move(orvella::get<EditActionWorkflowTransition::Saved>(transition.value).attempt);
}

// Opening fills the form from stored values without marking anything as touched. The changed set
// is therefore empty and can_save is false even though the form itself is complete.
TEST(EditActionWorkflow, OpensSeededFromTheStoredAction) {
    Actions actions;
    const auto workflow = actions.open(actions.report);
    EXPECT_EQ(workflow.form.title.content().value, "Send report");
    EXPECT_EQ(workflow.form.date.resolved(kEditToday), testing::day("2026-03-04"));
    EXPECT_EQ(workflow.form.target,
              (orvella::commands::individual::IndividualTarget{
                  orvella::commands::individual::IndividualTarget::Contact{actions.grace}}));
    EXPECT_EQ(workflow.form.owner, Owner::Theirs);
    EXPECT_TRUE(workflow.changed.empty());
    EXPECT_FALSE(workflow.can_save(kEditToday));

    const auto series = actions.open(actions.review);
    // A series is seeded with its rule text and its start day, where the one-time report is seeded
    // with a date.
    EXPECT_EQ(series.form.recurrence.selection,
              (action::RecurrenceSelection{action::RecurrenceSelection::Selected{"weekly"}}));
    EXPECT_EQ(series.form.recurrence.starting, testing::day("2026-03-02"));

    // This is a local copy, so erasing the action leaves the store as it was. A reader over the
    // copy must give no workflow, although the occurrence id itself came from a valid action.
    auto document = actions.subject.document();
    document.actions.erase(actions.report.action_id);
    EXPECT_FALSE(EditActionWorkflow::open(actions.report.occurrence_id,
                                          domain::workspace::WorkspaceReader(document)));
}

TEST(EditActionWorkflow, CommitsOnlyTheTouchedFields) {
    Actions actions;
    log::testing::RecordCapture capture("info");
    // With no events before it, the save is refused: the result is null and exactly one warning is
    // logged. The capture is created first so that it sees that warning.
    EXPECT_FALSE(saved(actions.open(actions.report), {}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"edit action save fired before any field changed"});

    // The same kind again is a change; the target never is.
    const auto same_kind =
        saved(actions.open(actions.report),
              {form({ActionFormEvent::SelectKind{ActionKind::Commitment}}),
               form({ActionFormEvent::SelectTarget{
                   {orvella::commands::individual::IndividualTarget::User{}}}})});
    ASSERT_TRUE(same_kind);
    // The stored kind is already Commitment. The field still travels as changed, because selecting
    // it counts as touching it; values are not compared with the stored ones.
    EXPECT_EQ(same_kind->kind,
              documents::OperationValue<ActionKind>::changed(ActionKind::Commitment));
    EXPECT_FALSE(same_kind->owner.is_changed());
    EXPECT_FALSE(same_kind->title.is_changed());
    // An empty date and a NoChange schedule both mean the stored values stay. Sending the form's
    // seeded date here would turn an untouched field into an edit.
    EXPECT_FALSE(same_kind->date);
    EXPECT_EQ(same_kind->schedule, ScheduleEdit{ScheduleEdit::NoChange{}});
    EXPECT_EQ(same_kind->occurrence_id, actions.report.occurrence_id);

    // An event is the user's own: the owner changes with the kind.
    const auto to_event = saved(actions.open(actions.report),
                                {form({ActionFormEvent::SelectKind{ActionKind::Event}})});
    ASSERT_TRUE(to_event);
    // The report is stored as Theirs and no owner event was sent, so Mine can only come from
    // selecting the Event kind.
    EXPECT_EQ(to_event->owner, documents::OperationValue<Owner>::changed(Owner::Mine));

    const auto one_time = saved(actions.open(actions.review),
                                {recurrence_choice({action::RecurrenceSelection::None{}})});
    ASSERT_TRUE(one_time);
    // Removing the rule from a weekly series is sent as an explicit OneTime, distinct from
    // NoChange, which would leave it repeating.
    EXPECT_EQ(one_time->schedule, ScheduleEdit{ScheduleEdit::OneTime{}});

    const auto fortnightly =
        saved(actions.open(actions.review),
              {recurrence_choice({action::RecurrenceSelection::Selected{"every 2 weeks"}})});
    // Only the rule was chosen, yet the schedule also carries the start day 2026-03-02, taken from
    // the seeded form. In the nested optional below, the outer one is engaged and the inner one
    // empty: the ending is set, and set to none.
    ASSERT_TRUE(fortnightly);
    // Set in full: the series has no ending, so none is sent rather than the stored one kept.
    EXPECT_EQ(
        fortnightly->schedule,
        (ScheduleEdit{ScheduleEdit::Repeating{
            testing::day("2026-03-02"), "every 2 weeks",
            std::optional<std::optional<temporal::date::Date>>(std::in_place, std::nullopt)}}));
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::action_edit
