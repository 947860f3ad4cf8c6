// Saving and completing journal entries: the next-step rules by the entry's state, the journal
// completeness check, and what reaches the document through the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::commands::entry {
namespace {

using documents::people::individual::IndividualId;
using screens::tasks::EntryNextActionState;
using Text = documents::OperationValue<std::string>;

// Serves both as the store's today and as the date of the lunch, so the entry under test falls on
// the very day it is completed.
const auto kEntryDay = testing::day("2026-03-02");
// Noon UTC on the entry day: 20,514 days since the epoch times 86,400 is 1,772,409,600, and 43,200
// seconds more give 1,772,452,800. If the entry day moves, this has to move with it.
const temporal::time::Instant kEntryNoon{1'772'452'800, 0};

// Leaves each journal field as stored, so a case using it shows the effect of the next-step choice
// alone.
JournalChanges no_changes() {
    return {Text::unchanged(), documents::OperationValue<std::optional<Sentiment>>::unchanged(),
            Text::unchanged()};
}

// Changes both texts and the sentiment, which is enough for the completeness check to pass on an
// entry whose stored journal is empty.
JournalChanges full_journal() {
    return {Text::changed("went well"),
            documents::OperationValue<std::optional<Sentiment>>::changed(Sentiment::Positive),
            Text::changed("again soon")};
}

// Unchanged and Clear are different requests: once a deferral is recorded, saving with Clear is
// refused as locked, while Unchanged never asks for the step to be removed.
const NextActionChoice kUnchanged{NextActionChoice::Unchanged{}};
const NextActionChoice kClear{NextActionChoice::Clear{}};
NextActionChoice defer_to(std::string date) {
    return {NextActionChoice::Defer{testing::day(date)}};
}
NextActionChoice event(std::string name, std::string date) {
    return {NextActionChoice::Event{std::move(name), testing::day(date)}};
}

// A lunch with Grace today whose entry is open.
struct Journal {
    // The three members are initialized in the order they are declared, and each needs the one
    // before: the contact is added to the store, and the lunch targets the contact. Reordering
    // them would read a member before it exists.
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kEntryDay};
    documents::id::ContactId grace = subject.add_contact("Grace");
    domain::work::ActionReferences lunch =
        subject.add_action(IndividualId::contact(grace), "Lunch", kEntryDay);

    // Flattens the result into one string, so a table can hold success and refusal in the same
    // column. A refusal appears as the text of its failure, such as "next action locked".
    std::string save(NextActionChoice next, JournalChanges changes) {
        auto saved =
            SaveDraftEntryCommand{std::move(next), std::move(changes), lunch.entry_id}.execute(
                subject.store());
        return saved ? "saved" : to_string(saved.error().failure);
    }
    // Takes its instant and day from the constants, so the result does not depend on the clock.
    // Here "completed" means success, whereas save gives the same word as its refusal for an entry
    // that is already complete.
    std::string complete(NextActionChoice next, JournalChanges changes) {
        auto completed =
            CompleteEntryCommand{std::move(next), std::move(changes), lunch.entry_id}.execute(
                subject.store(), kEntryNoon, kEntryDay);
        return completed ? "completed" : to_string(completed.error().failure);
    }
    // Reads the store anew on each call, so the answer reflects whatever was saved or added just
    // before.
    EntryNextActionState state() {
        return EntryNextActionState::for_entry(subject.store().reader(), lunch.entry_id);
    }
};

// Each case brings a fresh entry into a starting state, saves once, and checks the answer and the
// document separately.
TEST(EntryCommands, SavingDraftsByTheEntrysNextStep) {
    struct Case {
        const char* name;
        std::function<void(Journal&)> before;
        NextActionChoice next;
        JournalChanges changes;
        std::string outcome;
        // Whether the document differs after the save. The outcome alone does not tell: clearing
        // while no step is chosen answers "saved" yet edits nothing.
        bool edits;
    };
    const auto nothing = [](Journal&) {};
    // A recorded step can be repeated but not replaced or removed. Saving "Call" on 9 March twice
    // succeeds without a second edit, while "Call" after a deferral is "not needed" and clearing
    // that deferral is "locked". A name of two spaces counts as missing.
    const std::vector<Case> cases{
        {"nothing to change", nothing, kUnchanged, no_changes(), "saved", false},
        {"texts", nothing, kUnchanged, full_journal(), "saved", true},
        {"a deferral while none is chosen", nothing, defer_to("2026-03-09"), no_changes(), "saved",
         true},
        {"a blank event name", nothing, event("  ", "2026-03-09"), no_changes(),
         "next action incomplete", false},
        {"the event already recorded",
         [](Journal& j) { EXPECT_EQ(j.save(event("Call", "2026-03-09"), no_changes()), "saved"); },
         event("Call", "2026-03-09"), no_changes(), "saved", false},
        {"another step once one is recorded",
         [](Journal& j) { EXPECT_EQ(j.save(defer_to("2026-03-09"), no_changes()), "saved"); },
         event("Call", "2026-03-09"), no_changes(), "next action not needed", false},
        {"clearing a recorded deferral",
         [](Journal& j) { EXPECT_EQ(j.save(defer_to("2026-03-09"), no_changes()), "saved"); },
         kClear, no_changes(), "next action locked", false},
        {"clearing while none is chosen", nothing, kClear, no_changes(), "saved", false},
        {"a completed entry",
         [](Journal& j) {
             // The setup needs the full journal and a next step, since either one missing would
             // refuse the completion and leave the entry open for the save that follows.
             EXPECT_EQ(j.complete(defer_to("2026-03-09"), full_journal()), "completed");
         },
         kUnchanged, full_journal(), "completed", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new workspace for each case keeps the steps recorded by one from deciding the outcome
        // of the next.
        Journal journal;
        test.before(journal);
        // This copies the document, because auto drops the reference that document() returns; a
        // reference could end up being compared with itself. It is taken after the setup, so only
        // the save under test can make a difference.
        const auto before = journal.subject.document();
        EXPECT_EQ(journal.save(test.next, test.changes), test.outcome);
        EXPECT_EQ(journal.subject.document() != before, test.edits);
    }
}

// Completion is refused unless the journal is full and exactly one source supplies the next step:
// the choice in the command or a later occurrence with the same contact.
TEST(EntryCommands, CompletingNeedsAJournalAndANextStep) {
    struct Case {
        const char* name;
        bool later_dinner;
        NextActionChoice next;
        JournalChanges changes;
        std::string outcome;
    };
    // Only the comments are left unchanged. The lunch has none stored, so the merged journal still
    // lacks them and the completion is refused.
    auto no_comments = full_journal();
    no_comments.comments = Text::unchanged();
    const std::vector<Case> cases{
        {"a full journal with a deferral", false, defer_to("2026-03-09"), full_journal(),
         "completed"},
        {"no next step while none follows", false, kUnchanged, full_journal(),
         "next action required"},
        {"stored comments empty", false, defer_to("2026-03-09"), no_comments, "journal incomplete"},
        {"a later occurrence is the next step", true, kUnchanged, full_journal(), "completed"},
        {"a deferral when a later occurrence follows", true, defer_to("2026-03-09"), full_journal(),
         "next action not needed"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Journal journal;
        // Dinner with Grace on 5 March comes three days after the lunch and so becomes its next
        // step. That makes an unchanged choice sufficient and a deferral superfluous.
        if (test.later_dinner) {
            journal.subject.add_action(IndividualId::contact(journal.grace), "Dinner",
                                       testing::day("2026-03-05"));
        }
        // Taken after the optional dinner, so that changes made while setting up are not counted.
        const auto changes = journal.subject.change_count();
        EXPECT_EQ(journal.complete(test.next, test.changes), test.outcome);
        const bool completed = test.outcome == "completed";
        // A completion writes the journal, the next step and the completion time as a single
        // change; a refusal adds none.
        EXPECT_EQ(journal.subject.change_count() - changes, completed ? 1u : 0u);
        const auto stored = journal.subject.store().reader().entry(journal.lunch.entry_id);
        EXPECT_EQ(stored->completed_at.has_value(), completed);
    }
}

// An unchanged choice is resolved to the dinner's own occurrence, first in the state a screen
// shows and then in the draft built for the completion.
TEST(EntryCommands, CompletionNamesTheLaterOccurrenceThatFollows) {
    Journal journal;
    const auto dinner = journal.subject.add_action(IndividualId::contact(journal.grace), "Dinner",
                                                   testing::day("2026-03-05"));
    EXPECT_EQ(journal.state(),
              EntryNextActionState{EntryNextActionState::AlreadyDefined{dinner.occurrence_id}});

    // Both checks take only a reader, so they can run on the same command in turn without altering
    // the entry.
    const CompleteEntryCommand command{kUnchanged, no_changes(), journal.lunch.entry_id};
    const auto prepared = command.completion_draft(journal.subject.store().reader());
    // The journal is still empty; the next step alone passes.
    EXPECT_EQ(prepared.error(), EntryCommandFailure::JournalIncomplete);
    EXPECT_TRUE(command.check_next_action(journal.subject.store().reader()));

    const CompleteEntryCommand full{kUnchanged, full_journal(), journal.lunch.entry_id};
    const auto draft = full.completion_draft(journal.subject.store().reader());
    ASSERT_TRUE(draft);
    // The result and the draft inside it are checked one after the other, because the comparison
    // below dereferences both.
    ASSERT_TRUE(draft->draft);
    EXPECT_EQ(draft->draft->next_action,
              NextActionPatch::changed(domain::work::entry::NextActionDraft{
                  domain::work::entry::NextActionDraft::ExistingUpcoming{dinner.occurrence_id}}));
}

// The state moves from Missing to NewActionDraft once an event is saved. An entry of a repeating
// action reports the series without any step being saved for it.
TEST(EntryNextActionStates, FollowTheRecordedStepTheSeriesOrNothing) {
    Journal journal;
    EXPECT_EQ(journal.state(), EntryNextActionState{EntryNextActionState::Missing{}});
    EXPECT_EQ(journal.save(event("Call", "2026-03-09"), no_changes()), "saved");
    EXPECT_EQ(journal.state(), EntryNextActionState{EntryNextActionState::NewActionDraft{}});

    const auto review =
        journal.subject.add_series(IndividualId::user(), "Review", "weekly", kEntryDay);
    EXPECT_EQ(EntryNextActionState::for_entry(journal.subject.store().reader(), review.entry_id),
              EntryNextActionState{EntryNextActionState::RecurringAction{}});
    // An id the store does not hold gives Missing, the same answer as an open entry without a
    // step, so callers cannot tell the two apart by this state.
    EXPECT_EQ(EntryNextActionState::for_entry(journal.subject.store().reader(),
                                              documents::id::EntryId::generate()),
              EntryNextActionState{EntryNextActionState::Missing{}});
}

// Refusals with a counterpart on the screen map to it and shed their ids. The others become an
// InvariantViolation that carries text: the reason as given for an action that is not editable, or
// a composed sentence for a missing contact.
TEST(ActionEditFailures, MapDomainRefusalsByMeaning) {
    using E = domain::error::Error;
    using F = screens::tasks::ActionEditFailure;
    using documents::work::action_kind::ActionKind;
    using documents::work::action_kind::Owner;
    const auto action = documents::id::ActionId::generate();
    // Kept in a variable because the expected message has to contain the same id as the error.
    const auto contact = documents::id::ContactId::generate();
    const std::vector<std::pair<E, F>> cases{
        {E{E::ActionNotFound{action}}, F{F::MissingAction{}}},
        {E{E::ActionNotEditable{action, "its history is fixed"}},
         F{F::InvariantViolation{"its history is fixed"}}},
        {E{E::ActionEndBeforeHistory{action}}, F{F::EndingBeforeCompletedHistory{}}},
        {E{E::ActionOwnerNotAllowed{action, Owner::Theirs, ActionKind::Event}},
         F{F::UnsupportedOwner{Owner::Theirs, ActionKind::Event}}},
        {E{E::OccurrenceNotFound{documents::id::OccurrenceId::generate()}},
         F{F::MissingOccurrence{}}},
        {E{E::DuplicateOpenAction{action}}, F{F::DuplicateOpenAction{}}},
        {E{E::ContactNotFound{contact}},
         F{F::InvariantViolation{"contact " + documents::id::to_string(contact) +
                                 " does not exist"}}},
    };
    for (const auto& [error, failure] : cases) {
        EXPECT_EQ(F::from_domain_error(error), failure) << domain::error::to_string(error);
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::commands::entry
