// Correcting a completed entry: only completed entries open, a save must change something, all
// three values travel, and after a refusal only cancel is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/command_feed/entry_requests.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::edit_completed_entry {
namespace {

using documents::people::individual::IndividualId;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using journal_entry_form::JournalEntryFormEvent;
using journal_entry_form::Sentiment;
using E = EditCompletedEntryWorkflowEvent;

// The day the entries are created against; completion happens a week later, on 2026-03-09.
const auto kCorrectionDay = testing::day("2026-03-02");

// Text is marked as coming from the user, while text seeded by opening an entry carries the System
// source.
E observations(std::string text) {
    return {E::Form{{JournalEntryFormEvent::EditObservations{
        TextContent{std::move(text), ContentSource::User}}}}};
}
E sentiment(Sentiment chosen) {
    return {E::Form{{JournalEntryFormEvent::SelectSentiment{chosen}}}};
}

// Holds one completed and one open entry, so a test can try both sides of the rule about which
// entries open.
struct Entries {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kCorrectionDay};
    domain::work::ActionReferences done =
        subject.add_action(IndividualId::user(), "Report", kCorrectionDay);
    domain::work::ActionReferences open =
        subject.add_action(IndividualId::user(), "Review", testing::day("2026-03-05"));
    // The member initialisers have already run here, so done refers to a real entry that can be
    // completed.
    Entries() {
        // Stored: observations "went well", comments "call back", positive.
        subject.complete(done.entry_id, "call back", Sentiment::Positive,
                         testing::day("2026-03-09"));
    }
};

// The warning of a refused save, or "saved" with the draft's sentiment.
std::string saved(EditCompletedEntryWorkflow workflow, std::vector<E> events) {
    // Every form event must keep the workflow open, since the continuing arm is read unchecked.
    for (auto& event : events) {
        workflow =
            std::move(orvella::get<0>(update(std::move(workflow), std::move(event)).arm).state);
    }
    // Started after the form events, so only warnings from the save itself are collected.
    log::testing::RecordCapture capture("info");
    // Read before the workflow is moved into update. Both outcomes are then checked against it, so
    // can_save and the save cannot disagree unnoticed.
    const bool could_save = workflow.can_save();
    auto outcome = update(std::move(workflow), E{E::Save{}});
    if (outcome.is_continuing()) {
        EXPECT_FALSE(could_save);
        const auto warnings = capture.messages(log::Level::warn);
        // A refusal that logged nothing gives an empty string, which fails against each expected
        // message.
        return warnings.empty() ? "" : warnings.back();
    }
    EXPECT_TRUE(could_save);
    auto& transition = orvella::get<1>(outcome.arm).transition;
    // This refers into outcome, which stays alive to the end of the function.
    const auto& attempt =
        *orvella::get<EditCompletedEntryWorkflowTransition::Saved>(transition.value).attempt;
    const auto& draft = attempt.draft;
    // Both texts count as changed even when the user touched only the sentiment: once a save is
    // valid, the draft carries every value, not just the edited one.
    EXPECT_TRUE(draft.observations.is_changed());
    EXPECT_TRUE(draft.comments.is_changed());
    EXPECT_FALSE(draft.next_action.is_changed());

    // The published correction carries all three values and leaves the next step alone.
    using Text = domain::concrete_operation_value::TextOperationValue;
    using orvella::commands::update_entry::JournalNextActionEdit;
    using orvella::commands::update_entry::SentimentEdit;
    // Builds the outgoing request from the same attempt, so the checks below cover the step from
    // draft to published edit as well.
    const auto request = command_feed::entry_correction(attempt);
    const auto& edit =
        orvella::get<orvella::commands::request::CommandRequest::UpdateEntry>(request.value).edit;
    EXPECT_EQ(edit.entry_id.as_str(), documents::id::to_string(attempt.workflow.entry));
    EXPECT_EQ(edit.journal.observations, Text::changed("went well"));
    EXPECT_EQ(edit.journal.comments, Text::changed("call back"));
    // The draft's sentiment is wrapped twice, as an operation value and as an optional, hence the
    // double dereference. The request must say Set with that value.
    EXPECT_EQ(edit.journal.sentiment,
              (SentimentEdit{SentimentEdit::Set{**draft.sentiment.value()}}));
    EXPECT_EQ(edit.journal.next_action,
              (JournalNextActionEdit{JournalNextActionEdit::Unchanged{}}));
    return "saved " + std::string(documents::work::reaction::to_string(**draft.sentiment.value()));
}

TEST(EditCompletedEntryWorkflow, OpensOnlyForCompletedEntries) {
    Entries entries;
    const auto reader = entries.subject.store().reader();
    // An entry still open and an id the document does not hold give the same empty result.
    EXPECT_FALSE(EditCompletedEntryWorkflow::open(entries.open.entry_id, reader));
    EXPECT_FALSE(EditCompletedEntryWorkflow::open(documents::id::EntryId::generate(), reader));
    const auto workflow = EditCompletedEntryWorkflow::open(entries.done.entry_id, reader);
    ASSERT_TRUE(workflow);
    // The System source marks the text as loaded rather than typed.
    EXPECT_EQ(workflow->form.observations.content(),
              (TextContent{"went well", ContentSource::System}));
    // The baseline is the stored sentiment that a later choice is compared with.
    EXPECT_EQ(workflow->sentiment_baseline, Sentiment::Positive);
}

TEST(EditCompletedEntryWorkflow, SavesOnlyRealCorrections) {
    Entries entries;
    // Opens a new workflow on each call, because saved consumes the one it is given and no case
    // may see another's edits.
    const auto open = [&] {
        return *EditCompletedEntryWorkflow::open(entries.done.entry_id,
                                                 entries.subject.store().reader());
    };
    // Positive is stored, so Neutral alone is a real change.
    EXPECT_EQ(saved(open(), {sentiment(Sentiment::Neutral)}), "saved neutral");
    // Trailing spaces do not count: "went well   " is treated as the stored "went well", so the
    // form is valid but unchanged.
    EXPECT_EQ(saved(open(), {observations("went well   ")}),
              "completed-entry correction save fired without a valid change");
    // Blank observations make the form invalid, which is reported differently from a valid form
    // without changes.
    EXPECT_EQ(saved(open(), {observations("  ")}),
              "completed-entry correction save fired while the form was invalid");

    auto refused = open();
    // The failure is set by hand to put the workflow in its refused state. The Negative choice
    // would otherwise be a saveable change, so the warning shows that the refusal takes
    // precedence.
    refused.failure = EditCompletedEntryWorkflowFailure{
        EditCompletedEntryWorkflowFailure::CorrectionRefused{"entry cannot be edited"}};
    EXPECT_EQ(saved(std::move(refused), {sentiment(Sentiment::Negative)}),
              "completed-entry correction save fired after terminal refusal");

    // With no stored comments any valid save is a change.
    auto without_comments = open();
    // The form still holds "call back", but there is no longer a baseline to equal it. The save
    // therefore goes through with no events at all and the sentiment stays positive.
    without_comments.comments_baseline.reset();
    EXPECT_EQ(saved(std::move(without_comments), {}), "saved positive");
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::edit_completed_entry
