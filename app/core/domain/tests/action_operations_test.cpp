// Creating, ending, deleting and editing actions with their series of occurrences.
#include <gtest/gtest.h>

#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::work::action {
namespace {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using testing::day;
using testing::Fixture;
using testing::id_text;
using testing::IndividualId;
using testing::outcome_message;

// Builds the operation without applying it, so a test can send it, expect a refusal or place it in
// a table. The creation day comes from the fixture; unless told otherwise, the action is an event
// owned by the user.
create::CreateActionOperation create_op(const Fixture& fixture, const IndividualId& target,
                                        std::string name, Schedule schedule,
                                        ActionKind kind = ActionKind::Event,
                                        Owner owner = Owner::Mine) {
    return {.action = {.name = std::move(name),
                       .schedule = std::move(schedule),
                       .target = target,
                       .kind = kind,
                       .owner = owner},
            .today = fixture.today()};
}

// Each case breaks one rule and is otherwise valid, so the expected message shows which check
// refused it.
TEST(CreateAction, Refusals) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    // Generated but never added, so looking this contact up has to fail.
    const auto gone = ContactId::generate();
    // Grace stays in the document as an inactive contact, which is why her case expects a
    // different message from the missing one.
    fixture.deactivate(grace);
    auto ended = testing::repeating("weekly", day("2026-01-05"));
    // The series runs from 5 January to 1 February 2026, so no occurrence is left from the
    // fixture's today onwards.
    orvella::get<Schedule::Repeating>(ended.value).recurrence.ending = day("2026-02-01");
    struct Case {
        const char* name;
        create::CreateActionOperation operation;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"blank name",
         create_op(fixture, IndividualId::user(), " \t", testing::once(fixture.today())),
         "expected action name to have a value but it has no value"},
        {"missing contact",
         create_op(fixture, IndividualId::contact(gone), "Call", testing::once(fixture.today())),
         "contact " + id_text(gone) + " does not exist"},
        {"inactive contact",
         create_op(fixture, IndividualId::contact(grace), "Call", testing::once(fixture.today())),
         "contact " + id_text(grace) + " is inactive"},
        {"recurrence ended before today", create_op(fixture, IndividualId::user(), "Call", ended),
         "expected a scheduled occurrence before the recurrence end to have a value but it has no "
         "value"},
    };
    // The expectations do not stop the loop, so one failing case cannot hide the others, and the
    // case name tells them apart.
    for (const Case& c : cases) {
        // Plain auto makes a copy. A reference would follow the fixture's document and could not
        // reveal a change.
        const auto before = fixture.document();
        EXPECT_EQ(outcome_message(fixture.apply(c.operation)), c.expected) << c.name;
        EXPECT_EQ(fixture.document(), before) << c.name;
    }
}

TEST(CreateAction, WritesTheActionItsFirstOccurrenceTaskAndEntry) {
    Fixture fixture;
    // A one-time date in the past is accepted, unlike a repetition that has already ended.
    const auto past = day("2026-02-01");
    auto created = fixture.apply(create_op(fixture, IndividualId::user(), "Retro",
                                           testing::once(past), ActionKind::Event, Owner::Theirs));
    // Stops here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(created);
    const auto& document = fixture.document();
    // The operation asked for Theirs, but an event does not keep that choice.
    EXPECT_EQ(document.actions.at(created->action_id).owner, Owner::Mine) << "events are mine";
    EXPECT_EQ(document.occurrences.at(created->occurrence_id).date, past);
    EXPECT_EQ(document.tasks.at(created->task_id).due, past);
    // The due date follows the schedule into the past, while the creation date stays today.
    EXPECT_EQ(document.tasks.at(created->task_id).created, fixture.today());
    EXPECT_EQ(document.entries.at(created->entry_id).occurrence_id, created->occurrence_id);

    // The same owner with a commitment, to show that the override above belongs to events alone.
    // The different name keeps the duplicate rule out of the way.
    auto commitment =
        fixture.apply(create_op(fixture, IndividualId::user(), "Report", testing::once(past),
                                ActionKind::Commitment, Owner::Theirs));
    ASSERT_TRUE(commitment);
    EXPECT_EQ(fixture.document().actions.at(commitment->action_id).owner, Owner::Theirs);
}

TEST(CreateAction, ADuplicateIsRefusedUntilTheFirstIsNoLongerOpen) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    // A contact added by the fixture starts with one open schedule task, which gives the next
    // check something to see disappear.
    EXPECT_EQ(testing::open_schedule_tasks_for(fixture.document(), IndividualId::contact(grace)),
              1U);
    const auto first =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    EXPECT_EQ(testing::open_schedule_tasks_for(fixture.document(), IndividualId::contact(grace)),
              0U)
        << "the new action supersedes the deferral";
    // Surrounding spaces do not make a name different: " Lunch " collides with the open "Lunch"
    // for the same contact, date and schedule.
    EXPECT_EQ(outcome_message(fixture.apply(create_op(fixture, IndividualId::contact(grace),
                                                      " Lunch ", testing::once(fixture.today())))),
              "open action " + id_text(first.action_id) +
                  " already exists with the same individual, name, date, and schedule/recurrence");
    EXPECT_TRUE(fixture.apply(
        create_op(fixture, IndividualId::contact(grace), "lunch", testing::once(fixture.today()))))
        << "names differing in case are different";
    // Completion closes the first lunch, so the identical request that was refused above now
    // passes. The lower-case one is still open but does not match.
    fixture.complete(first.entry_id, day("2026-04-01"));
    EXPECT_TRUE(fixture.apply(
        create_op(fixture, IndividualId::contact(grace), "Lunch", testing::once(fixture.today()))));
}

// Four actions are prepared so that each fails a different condition for ending a series.
TEST(EndAction, Refusals) {
    Fixture fixture;
    const auto once =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    // Recurring, but nothing in it has been completed, so there is no history that an ending could
    // preserve.
    const auto fresh = fixture.add_action(IndividualId::user(), "Weekly",
                                          testing::repeating("weekly", fixture.today()));
    const auto grace = fixture.add_contact("Grace");
    // This series replaces Grace's initial deferral. Once its first entry is completed, the
    // following occurrence is her only next step, and ending the series would leave her without
    // one.
    const auto only = fixture.add_action(IndividualId::contact(grace), "Standup",
                                         testing::repeating("weekly", fixture.today()));
    fixture.complete(only.entry_id, fixture.today());
    const auto missing = ActionId::generate();
    struct Case {
        const char* name;
        ActionId action_id;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"missing", missing, "action " + id_text(missing) + " does not exist"},
        {"one-time", once.action_id,
         "action " + id_text(once.action_id) + " cannot be ended because it is not recurring"},
        {"no history", fresh.action_id,
         "action " + id_text(fresh.action_id) +
             " cannot be ended because it has no completed downstream history"},
        {"only next step", only.action_id,
         "action " + id_text(only.action_id) +
             " cannot be ended because this is the contact's only required next action; schedule "
             "or defer another next action before ending it"},
    };
    for (const Case& c : cases) {
        const auto before = fixture.document();
        EXPECT_EQ(outcome_message(fixture.apply(end::EndActionOperation{c.action_id})), c.expected)
            << c.name;
        EXPECT_EQ(fixture.document(), before) << c.name;
    }
}

// Ending keeps what was completed and drops what is still open, so the test needs one occurrence
// of each sort.
TEST(EndAction, RemovesTheOpenFutureAndBoundsTheRecurrence) {
    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    // Completing an entry of a recurring action creates the next occurrence. The resolution
    // carries the identifiers of that occurrence, its task and its entry, which are checked for
    // removal below.
    const auto completion = fixture.complete(weekly.entry_id, fixture.today());
    const auto next =
        orvella::get<entry::NextActionResolution::RecurringOccurrence>(completion.resolution.value)
            .references;
    // The impact is read before the action ends and counts only the open occurrence with its task
    // and entry; the completed one is not part of it.
    EXPECT_EQ(
        workspace::WorkspaceReader(fixture.document()).action_end_impact(weekly.action_id).value(),
        (ActionRemovalImpact{.occurrences = 1, .tasks = 1, .entries = 1}));
    ASSERT_TRUE(fixture.apply(end::EndActionOperation{weekly.action_id}));
    const auto& document = fixture.document();
    EXPECT_FALSE(document.occurrences.contains(next.occurrence_id));
    EXPECT_FALSE(document.tasks.contains(next.task_id));
    EXPECT_FALSE(document.entries.contains(next.entry_id));
    // The action itself survives with a bounded recurrence. Today is also the date the series
    // starts.
    EXPECT_EQ(
        orvella::get<Schedule::Repeating>(document.actions.at(weekly.action_id).schedule.value)
            .recurrence.ending,
        fixture.today());
    // A second attempt gets its own message, so ending is not silently repeatable.
    EXPECT_EQ(outcome_message(fixture.apply(end::EndActionOperation{weekly.action_id})),
              "action " + id_text(weekly.action_id) + " has already ended");
}

// The cases share one fixture and their order matters: the first two are refused and leave the
// lunch in place, and the last one deletes it.
TEST(DeleteAction, TheOnlyNextStepOfAContactNeedsAReplacement) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    // Adding the lunch supersedes the deferral Grace started with, so deleting it would leave her
    // with no next step.
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-05")));
    // The user needs no next step the way a contact does, so a replacement makes no sense for this
    // action and is refused.
    const auto user_call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto plan_on = people::contact::ContactNextStep{
        people::contact::ContactNextStep::PlanOn{day("2026-03-20")}};
    struct Case {
        const char* name;
        deletion::DeleteActionOperation operation;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"no replacement",
         {std::nullopt, lunch.action_id, fixture.today()},
         "choose the contact's next action before deleting action " + id_text(lunch.action_id)},
        {"replacement for the user's action",
         {plan_on, user_call.action_id, fixture.today()},
         "action " + id_text(user_call.action_id) +
             " cannot be deleted because a replacement requires a contact action"},
        {"a replacement like the deleted action itself",
         {people::contact::ContactNextStep{
              people::contact::ContactNextStep::Schedule{"Lunch", day("2026-03-05")}},
          lunch.action_id, fixture.today()},
         "accepted"},
    };
    // Refusals and the one acceptance go through the same loop; outcome_message gives "accepted"
    // when the operation succeeds.
    for (const Case& c : cases) {
        const auto before = fixture.document();
        auto result = fixture.apply(c.operation);
        EXPECT_EQ(outcome_message(result), c.expected) << c.name;
        // Only a refusal must leave the document untouched, so the accepted case skips this
        // comparison.
        if (!result) {
            EXPECT_EQ(fixture.document(), before) << c.name;
        }
    }
    // The lunch was deleted and replaced by an identical new one: Grace has exactly one step.
    EXPECT_FALSE(fixture.document().actions.contains(lunch.action_id));
    // The empty last argument excludes no occurrence, so the replacement lunch counts.
    EXPECT_TRUE(work::has_open_next_step_excluding_occurrences(fixture.document(),
                                                               IndividualId::contact(grace), {}));
}

// Two open actions make the rule turn round: while another step exists, a replacement is refused
// rather than required.
TEST(DeleteAction, AReplacementWhenAnotherStepExistsOrThatDuplicatesIsRefused) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-05")));
    const auto dinner = fixture.add_action(IndividualId::contact(grace), "Dinner",
                                           testing::once(day("2026-03-06")));
    const auto plan_on = people::contact::ContactNextStep{
        people::contact::ContactNextStep::PlanOn{day("2026-03-20")}};
    // Dinner still stands as Grace's next action, so planning a further date in place of the lunch
    // is rejected.
    EXPECT_EQ(outcome_message(fixture.apply(
                  deletion::DeleteActionOperation{plan_on, lunch.action_id, fixture.today()})),
              "action " + id_text(lunch.action_id) +
                  " cannot be deleted because the contact already has another next action; review "
                  "deletion again");
    // The same deletion without a replacement goes through and leaves dinner as the only step,
    // which sets up the next check.
    ASSERT_TRUE(fixture.apply(
        deletion::DeleteActionOperation{std::nullopt, lunch.action_id, fixture.today()}));
    // The deleted dinner is gone before its replacement is planned: no duplicate of itself.
    EXPECT_EQ(outcome_message(fixture.apply(deletion::DeleteActionOperation{
                  people::contact::ContactNextStep{
                      people::contact::ContactNextStep::Schedule{"Dinner", day("2026-03-06")}},
                  dinner.action_id, fixture.today()})),
              "accepted");
}

// Reading the impact and applying the deletion answer differently for the same completed action.
TEST(DeleteAction, CompletedHistoryGoesThroughTheHistoryPlan) {
    Fixture fixture;
    // An action for the user, so the rule about a contact's next step does not interfere and no
    // replacement is needed.
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    fixture.complete(call.entry_id, day("2026-04-01"));
    // The reader refuses to give an impact once there is completed history.
    EXPECT_EQ(
        outcome_message(
            workspace::WorkspaceReader(fixture.document()).action_delete_impact(call.action_id)),
        "action " + id_text(call.action_id) +
            " has completed downstream history and cannot be deleted");
    // The operation still succeeds and removes the completed entry along with the action.
    ASSERT_TRUE(fixture.apply(
        deletion::DeleteActionOperation{std::nullopt, call.action_id, fixture.today()}));
    EXPECT_FALSE(fixture.document().actions.contains(call.action_id));
    EXPECT_FALSE(fixture.document().entries.contains(call.entry_id));
}

// One completed and one open occurrence are needed to tell which fields of an edit reach back into
// history.
TEST(EditActionSeries, RenamesOpenOccurrencesAndKeepsHistory) {
    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    const auto next = orvella::get<entry::NextActionResolution::RecurringOccurrence>(
                          fixture.complete(weekly.entry_id, fixture.today()).resolution.value)
                          .references;
    // The edit is addressed through the open occurrence yet changes the whole series. The schedule
    // is left unmarked, so no creation date for replacement work is required.
    ASSERT_TRUE(fixture.apply(edit_series::EditActionSeriesOperation{
        .occurrence_id = next.occurrence_id,
        .name = documents::OperationValue<std::string>::changed("Retro"),
        .kind = documents::OperationValue<ActionKind>::changed(ActionKind::Commitment),
        .owner = documents::OperationValue<Owner>::changed(Owner::Theirs),
        .schedule = {},
        .date = std::nullopt,
        .replacement_created = std::nullopt}));
    const auto& document = fixture.document();
    EXPECT_EQ(document.actions.at(weekly.action_id).name, "Retro");
    EXPECT_EQ(document.occurrences.at(next.occurrence_id).name, "Retro");
    // Only the name is preserved in history. The new kind and owner are applied to the completed
    // occurrence too, as the next two checks show.
    EXPECT_EQ(document.occurrences.at(weekly.occurrence_id).name, "Review") << "history keeps it";
    EXPECT_EQ(document.occurrences.at(weekly.occurrence_id).kind, ActionKind::Commitment);
    EXPECT_EQ(document.occurrences.at(weekly.occurrence_id).owner, Owner::Theirs);
}

// Turns a one-time action into a weekly one, first without and then with the creation date that a
// schedule edit requires.
TEST(EditActionSeries, ScheduleChanges) {
    Fixture fixture;
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto monday = day("2026-03-09");
    // The date passed here is today while the new series starts on 9 March 2026; the checks at the
    // end expect the start of the series to win.
    auto to_weekly = edit_series::EditActionSeriesOperation{
        .occurrence_id = call.occurrence_id,
        .name = {},
        .kind = {},
        .owner = {},
        .schedule =
            documents::OperationValue<Schedule>::changed(testing::repeating("weekly", monday)),
        .date = fixture.today(),
        .replacement_created = std::nullopt};
    const auto before = fixture.document();
    EXPECT_EQ(outcome_message(fixture.apply(to_weekly)),
              "action " + id_text(call.action_id) +
                  " cannot be edited because a schedule edit needs a creation date for replacement "
                  "work");
    EXPECT_EQ(fixture.document(), before);

    // The refused operation is sent again with only this field filled in, so the creation date
    // alone accounts for the different outcome.
    to_weekly.replacement_created = fixture.today();
    ASSERT_TRUE(fixture.apply(to_weekly));
    const auto& document = fixture.document();
    // Looked up by the identifiers from before the edit: the occurrence and its task are moved to
    // the new date, and the entry is kept.
    EXPECT_EQ(document.occurrences.at(call.occurrence_id).date, monday);
    EXPECT_EQ(document.tasks.at(call.task_id).due, monday);
    EXPECT_TRUE(document.entries.contains(call.entry_id));
}

// Tries the same edit with two endings, one before the completed occurrence and one that still
// includes it.
TEST(EditActionSeries, AnEndingBeforeHistoryIsRefused) {
    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    const auto next = orvella::get<entry::NextActionResolution::RecurringOccurrence>(
                          fixture.complete(weekly.entry_id, fixture.today()).resolution.value)
                          .references;
    auto bounded = testing::repeating("weekly", fixture.today());
    // 1 March 2026 falls before the completed history, so a series ending then would no longer
    // cover what was done.
    orvella::get<Schedule::Repeating>(bounded.value).recurrence.ending = day("2026-03-01");
    // The schedule is taken by value and moved into the operation, so bounded stays intact and can
    // be changed for the second attempt.
    const auto edit = [&](Schedule schedule) {
        return edit_series::EditActionSeriesOperation{
            .occurrence_id = next.occurrence_id,
            .name = {},
            .kind = {},
            .owner = {},
            .schedule = documents::OperationValue<Schedule>::changed(std::move(schedule)),
            .date = std::nullopt,
            .replacement_created = fixture.today()};
    };
    EXPECT_EQ(outcome_message(fixture.apply(edit(bounded))),
              "action " + id_text(weekly.action_id) + " cannot end before its completed history");
    // The bound is inclusive: an ending on the very day of the completed history is accepted.
    orvella::get<Schedule::Repeating>(bounded.value).recurrence.ending = fixture.today();
    ASSERT_TRUE(fixture.apply(edit(bounded)));
    // The open occurrence lies a week on, past the new ending, so the edit removes it.
    EXPECT_FALSE(fixture.document().occurrences.contains(next.occurrence_id));
}

}  // namespace
}  // namespace orvella::domain::work::action
