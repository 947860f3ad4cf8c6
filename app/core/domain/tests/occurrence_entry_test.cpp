// Skipping, rescheduling and deferring work; completing, recording and editing journal entries.
#include <gtest/gtest.h>

#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/task/defer.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::work {
namespace {

using documents::work::occurrence::OccurrenceState;
using entry::EntryDraft;
using entry::NextActionDraft;
using entry::NextActionResolution;
using primitives::string::NonEmptyString;
using testing::day;
using testing::Fixture;
using testing::IndividualId;
using testing::outcome_message;

std::string id_text(const auto& id) {
    return documents::id::to_string(id);
}

using Text = documents::OperationValue<entry::OptionalText>;
Text text(std::string_view value) {
    return Text::changed(NonEmptyString::from_str(value).value());
}

EntryDraft draft_with_next(NextActionDraft next) {
    auto draft = testing::complete_draft(day("2026-01-01"));
    draft.next_action =
        documents::OperationValue<std::optional<NextActionDraft>>::changed(std::move(next));
    return draft;
}

entry::complete::CompleteEntryOperation completion(const Fixture& fixture, const EntryId& entry_id,
                                                   std::optional<EntryDraft> draft) {
    return {std::move(draft), entry_id, testing::at_noon(fixture.today()), fixture.today()};
}

TEST(SkipOccurrence, SkipsAndMakesSureTheNextOneExists) {
    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    auto skipped =
        fixture.apply(occurrence::SkipOccurrenceOperation{fixture.today(), weekly.occurrence_id});
    ASSERT_TRUE(skipped) << outcome_message(skipped);
    const auto& document = fixture.document();
    EXPECT_EQ(document.occurrences.at(weekly.occurrence_id).state, OccurrenceState::Skipped);
    EXPECT_FALSE(document.tasks.contains(weekly.task_id));
    EXPECT_FALSE(document.entries.contains(weekly.entry_id));
    EXPECT_EQ(document.occurrences.at(skipped->occurrence_id).date, day("2026-03-09"));

    EXPECT_EQ(outcome_message(fixture.apply(
                  occurrence::SkipOccurrenceOperation{fixture.today(), weekly.occurrence_id})),
              "occurrence " + id_text(weekly.occurrence_id) +
                  " cannot change because only scheduled occurrences are open for this change");
}

TEST(SkipOccurrence, ReusesAnExistingNextOccurrence) {
    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    auto document = fixture.document();
    const auto& first = document.occurrences.at(weekly.occurrence_id);
    const auto next_week = materialized_occurrence_plan(
        weekly.action_id,
        {NonEmptyString::from_str("Review").value(), first.target, first.kind, first.owner},
        day("2026-03-09"), fixture.today());
    apply_materialized_occurrence_plan(document, next_week);
    fixture.cached().replace(document);

    auto skipped =
        fixture.apply(occurrence::SkipOccurrenceOperation{fixture.today(), weekly.occurrence_id});
    ASSERT_TRUE(skipped) << outcome_message(skipped);
    EXPECT_EQ(*skipped, next_week.ids);
    EXPECT_EQ(fixture.document().occurrences.size(), 2U);
}

TEST(SkipOccurrence, RefusesOneTimeAndMissingWork) {
    Fixture fixture;
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto before = fixture.document();
    EXPECT_EQ(outcome_message(fixture.apply(
                  occurrence::SkipOccurrenceOperation{fixture.today(), call.occurrence_id})),
              "expected recurring action " + id_text(call.action_id) +
                  " to have a value but it has no value");
    EXPECT_EQ(fixture.document(), before);
    const auto missing = OccurrenceId::generate();
    EXPECT_EQ(outcome_message(
                  fixture.apply(occurrence::SkipOccurrenceOperation{fixture.today(), missing})),
              "expected occurrence " + id_text(missing) + " to have a value but it has no value");
}

TEST(RescheduleOccurrence, MovesTheOccurrenceItsTasksAndAOneTimeAction) {
    Fixture fixture;
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto later = day("2026-03-12");
    ASSERT_TRUE(
        fixture.apply(occurrence::RescheduleOccurrenceOperation{later, call.occurrence_id}));
    EXPECT_EQ(fixture.document().occurrences.at(call.occurrence_id).date, later);
    EXPECT_EQ(fixture.document().tasks.at(call.task_id).due, later);
    EXPECT_EQ(fixture.document().actions.at(call.action_id).schedule, testing::once(later));

    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    ASSERT_TRUE(
        fixture.apply(occurrence::RescheduleOccurrenceOperation{later, weekly.occurrence_id}));
    EXPECT_EQ(fixture.document().actions.at(weekly.action_id).schedule,
              testing::repeating("weekly", fixture.today()));

    fixture.complete(call.entry_id, later);
    EXPECT_EQ(outcome_message(fixture.apply(
                  occurrence::RescheduleOccurrenceOperation{later, call.occurrence_id})),
              "occurrence " + id_text(call.occurrence_id) +
                  " cannot change because completed occurrence history cannot be changed");
}

TEST(DeferTask, MovesOnlyTheTask) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto task =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace));
    ASSERT_EQ(task.size(), 1U);
    const auto later = day("2026-03-20");
    ASSERT_TRUE(fixture.apply(task::defer::DeferTaskOperation{later, task.front()}));
    EXPECT_EQ(fixture.document().tasks.at(task.front()).due, later);

    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    ASSERT_TRUE(fixture.apply(task::defer::DeferTaskOperation{later, call.task_id}));
    EXPECT_EQ(fixture.document().occurrences.at(call.occurrence_id).date, fixture.today());
    fixture.complete(call.entry_id, later);
    EXPECT_EQ(
        outcome_message(fixture.apply(task::defer::DeferTaskOperation{later, call.task_id})),
        "expected open task " + id_text(call.task_id) + " to have a value but it has no value");

    const auto alan = fixture.add_contact("Alan");
    const auto alan_task =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(alan)).front();
    fixture.deactivate(alan);
    auto inactive = fixture.document();
    inactive.insert_task(
        alan_task,
        {.kind = {documents::work::task::TaskReference::Schedule{IndividualId::contact(alan)}},
         .created = fixture.today(),
         .due = fixture.today(),
         .completed_at = std::nullopt});
    workspace::WorkspaceWriter writer(inactive);
    EXPECT_EQ(outcome_message(
                  std::move(task::defer::DeferTaskOperation{later, alan_task}).fulfill(writer)),
              "contact " + id_text(alan) + " is inactive");
}

TEST(CompleteEntry, RequiredFieldsAreCheckedInOrderAndNothingIsSaved) {
    struct Case {
        const char* name;
        Text observations;
        Text comments;
        bool with_sentiment;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"blank observations", text("  "), text("c"), true,
         "expected observations to have a value but it has no value"},
        {"no comments", text("o"), Text::changed(std::nullopt), true,
         "expected comments to have a value but it has no value"},
        {"no sentiment", text("o"), text("c"), false,
         "expected sentiment to have a value but it has no value"},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        const auto call =
            fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
        auto draft = testing::complete_draft(day("2026-04-01"));
        draft.observations = c.observations;
        draft.comments = c.comments;
        if (!c.with_sentiment) {
            draft.sentiment =
                documents::OperationValue<std::optional<entry::Sentiment>>::changed(std::nullopt);
        }
        const auto before = fixture.document();
        EXPECT_EQ(outcome_message(fixture.apply(completion(fixture, call.entry_id, draft))),
                  c.expected)
            << c.name;
        EXPECT_EQ(fixture.document(), before) << c.name;
    }
}

TEST(CompleteEntry, ResolvesTheNextStep) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto alan = fixture.add_contact("Alan");
    const auto deferral = day("2026-03-20");

    // A deferral: one schedule task for the same individual, created today.
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    auto deferred = fixture.complete(lunch.entry_id, deferral);
    const auto task_id =
        orvella::get<NextActionResolution::Deferred>(deferred.resolution.value).task_id;
    EXPECT_EQ(fixture.document().tasks.at(task_id).due, deferral);
    EXPECT_EQ(fixture.document().tasks.at(task_id).created, fixture.today());
    EXPECT_FALSE(fixture.document().entries.at(lunch.entry_id).next_action);
    EXPECT_EQ(fixture.document().tasks.at(lunch.task_id).completed_at,
              testing::at_noon(fixture.today()));
    EXPECT_EQ(outcome_message(fixture.apply(completion(fixture, lunch.entry_id, std::nullopt))),
              "expected incomplete entry " + id_text(lunch.entry_id) +
                  " to have a value but it has no value");

    // A recurring action ignores the drafted deferral and reuses its next occurrence.
    const auto weekly = fixture.add_action(IndividualId::contact(alan), "Standup",
                                           testing::repeating("weekly", fixture.today()));
    const auto skipped_to =
        fixture.apply(occurrence::SkipOccurrenceOperation{fixture.today(), weekly.occurrence_id});
    ASSERT_TRUE(skipped_to);
    const auto next_week = fixture.complete(skipped_to->entry_id, deferral);
    const auto recurring =
        orvella::get<NextActionResolution::RecurringOccurrence>(next_week.resolution.value);
    EXPECT_EQ(fixture.document().occurrences.at(recurring.references.occurrence_id).date,
              day("2026-03-16"));

    // A drafted action for another individual is refused.
    const auto call =
        fixture.add_action(IndividualId::contact(grace), "Call", testing::once(fixture.today()));
    const auto for_alan = NextActionDraft{
        NextActionDraft::NewAction{{.target = IndividualId::contact(alan),
                                    .kind = documents::work::action_kind::ActionKind::Event,
                                    .name = "Ping",
                                    .schedule = testing::once(deferral),
                                    .owner = documents::work::action_kind::Owner::Mine}}};
    EXPECT_EQ(outcome_message(
                  fixture.apply(completion(fixture, call.entry_id, draft_with_next(for_alan)))),
              "expected next action for same individual to have a value but it has no value");

    // An upcoming occurrence on the same date is not upcoming.
    const auto same_day =
        fixture.add_action(IndividualId::contact(grace), "Tea", testing::once(fixture.today()));
    EXPECT_EQ(outcome_message(fixture.apply(completion(
                  fixture, call.entry_id,
                  draft_with_next({NextActionDraft::ExistingUpcoming{same_day.occurrence_id}})))),
              "expected upcoming occurrence " + id_text(same_day.occurrence_id) +
                  " to have a value but it has no value");
    const auto later =
        fixture.add_action(IndividualId::contact(grace), "Walk", testing::once(deferral));
    auto chosen = fixture.apply(
        completion(fixture, call.entry_id,
                   draft_with_next({NextActionDraft::ExistingUpcoming{later.occurrence_id}})));
    ASSERT_TRUE(chosen) << outcome_message(chosen);
    EXPECT_EQ(orvella::get<NextActionResolution::ExistingUpcoming>(chosen->resolution.value)
                  .occurrence_id,
              later.occurrence_id);
}

// Another device may have given the occurrence a second journal task: a completion completes
// both and a refused one leaves both open, told from the document alone or from the cached work
// index when one was built.
class CompleteEntryWithTwoJournalTasks : public ::testing::TestWithParam<bool> {};

TEST_P(CompleteEntryWithTwoJournalTasks, CompletesOrKeepsEveryJournalTask) {
    Fixture fixture;
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    auto merged = fixture.document();
    const auto second = TaskId::generate();
    merged.insert_task(second, merged.tasks.at(call.task_id));
    fixture.cached().replace(std::move(merged));
    fixture.cached().reconcile_domain_invariants(fixture.today());
    ASSERT_EQ(journal_task_ids_for_occurrence(fixture.document(), call.occurrence_id).size(), 2U);
    if (GetParam()) {
        ASSERT_EQ(fixture.cached().work_index()->links.journal_tasks_of(call.occurrence_id).size(),
                  2U);
    }
    auto refused = testing::complete_draft(day("2026-04-01"));
    refused.sentiment =
        documents::OperationValue<std::optional<entry::Sentiment>>::changed(std::nullopt);
    const auto before = fixture.document();
    EXPECT_EQ(outcome_message(fixture.apply(completion(fixture, call.entry_id, refused))),
              "expected sentiment to have a value but it has no value");
    EXPECT_EQ(fixture.document(), before);
    fixture.complete(call.entry_id, day("2026-04-01"));
    for (const TaskId& task_id : {call.task_id, second}) {
        EXPECT_EQ(fixture.document().tasks.at(task_id).completed_at,
                  testing::at_noon(fixture.today()));
    }
}

INSTANTIATE_TEST_SUITE_P(DocumentOrIndex, CompleteEntryWithTwoJournalTasks, ::testing::Bool());

TEST(RecordInteraction, CreatesCompletedOneTimeWork) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const entry::record_interaction::RecordInteractionOperation record{
        .action = {.name = "Ran into Grace",
                   .schedule = testing::once(fixture.today()),
                   .target = IndividualId::contact(grace),
                   .kind = documents::work::action_kind::ActionKind::Event,
                   .owner = documents::work::action_kind::Owner::Mine},
        .draft = testing::complete_draft(day("2026-04-01")),
        .completed_at = testing::at_noon(fixture.today()),
        .today = fixture.today()};
    auto recorded = fixture.apply(record);
    ASSERT_TRUE(recorded) << outcome_message(recorded);
    EXPECT_TRUE(orvella::holds_alternative<NextActionResolution::NotRequired>(
        recorded->completion.resolution.value));
    EXPECT_TRUE(work::occurrence_is_completed(fixture.document(), recorded->action.occurrence_id));
    EXPECT_EQ(testing::open_schedule_tasks_for(fixture.document(), IndividualId::contact(grace)),
              1U)
        << "the superseded deferral went and the repair planned a new step";

    EXPECT_EQ(outcome_message(fixture.apply(record)), "accepted")
        << "the first one is completed, so not an open duplicate";
    fixture.deactivate(grace);
    const auto before = fixture.document();
    EXPECT_EQ(outcome_message(fixture.apply(record)), "contact " + id_text(grace) + " is inactive");
    EXPECT_EQ(fixture.document(), before);
}

// Told completed from the document alone, or from the cached work index when one was built.
class EditCompletedEntry : public ::testing::TestWithParam<bool> {};

TEST_P(EditCompletedEntry, ACompletedEntryStaysComplete) {
    Fixture fixture;
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto open_call =
        fixture.add_action(IndividualId::user(), "Other", testing::once(fixture.today()));
    fixture.complete(call.entry_id, day("2026-04-01"));
    if (GetParam()) {
        ASSERT_TRUE(fixture.cached().work_index()->completed_at(
            fixture.document().entries.at(call.entry_id).occurrence_id));
    }
    using Field = entry::edit::EntryTextField;
    struct Case {
        const char* name;
        EntryId entry_id;
        Field field;
        entry::OptionalText value;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"clearing completed comments", call.entry_id, Field::Comments, std::nullopt,
         "entry " + id_text(call.entry_id) +
             " cannot be edited because completed entries require comments"},
        {"blank completed observations", call.entry_id, Field::Observations,
         NonEmptyString::from_str("   ").value(),
         "entry " + id_text(call.entry_id) +
             " cannot be edited because completed entries require observations"},
        {"new completed observations", call.entry_id, Field::Observations,
         NonEmptyString::from_str(" better ").value(), "accepted"},
        {"clearing open comments", open_call.entry_id, Field::Comments, std::nullopt, "accepted"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome_message(fixture.apply(
                      entry::edit::EditEntryTextOperation{c.value, c.entry_id, c.field})),
                  c.expected)
            << c.name;
    }
    EXPECT_EQ(fixture.document().entries.at(call.entry_id).observations, " better ");
    EXPECT_EQ(outcome_message(fixture.apply(
                  entry::edit::EditEntrySentimentOperation{std::nullopt, call.entry_id})),
              "entry " + id_text(call.entry_id) +
                  " cannot be edited because completed entries require sentiment");
    EXPECT_EQ(outcome_message(fixture.apply(entry::edit::EditEntryOperation{
                  call.entry_id, draft_with_next({NextActionDraft::Defer{day("2026-05-01")}})})),
              "entry " + id_text(call.entry_id) +
                  " cannot be edited because completed entries cannot change next action");
}

INSTANTIATE_TEST_SUITE_P(DocumentOrIndex, EditCompletedEntry, ::testing::Bool());

}  // namespace
}  // namespace orvella::domain::work
