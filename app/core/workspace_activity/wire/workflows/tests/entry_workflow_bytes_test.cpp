// Byte layouts of the interaction-recording and completed-entry workflows: the same journal edits
// sit one index lower in the entry form than in the interaction form.
#include <gtest/gtest.h>

#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_event.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using documents::work::reaction::Sentiment;
using edit_completed_entry::EditCompletedEntryWorkflowEvent;
using forms::forms::text::content::ContentSource;
using journal_entry_form::JournalEntryFormEvent;
using record_interaction::RecordInteractionFormEvent;
using record_interaction::RecordInteractionWorkflowEvent;
using wire::testing::concat;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Puts a form event behind the workflow's case 0, so the rows built with it start with index 0 and
// then give the form's own case.
RecordInteractionWorkflowEvent interaction_edit(RecordInteractionFormEvent event) {
    return {RecordInteractionWorkflowEvent::Form{std::move(event)}};
}

// The counterpart for correcting a completed entry; its form is also case 0, but what follows is
// numbered by JournalEntryFormEvent.
EditCompletedEntryWorkflowEvent entry_correction(JournalEntryFormEvent event) {
    return {EditCompletedEntryWorkflowEvent::Form{std::move(event)}};
}

// The interaction form has four cases, with the nested action form first, then observations,
// sentiment and comments. The action form keeps its own numbering inside it, so a change to
// ActionFormEvent shows up here as well as in the action workflows.
TEST(EntryWorkflowEventsLayout, InteractionRecording) {
    // ActionTitle is the deepest row: 0 for the workflow's form, 0 for the action, 2 for
    // EditTitle, then the text and 0 for the user as its source. Comments shows the other source,
    // System, as 1, which is still written after an empty text.
    wire::testing::expect_layouts({
        layout("ActionTitle",
               interaction_edit({RecordInteractionFormEvent::Action{
                   {action::ActionFormEvent::EditTitle{{"Lunch", ContentSource::User}}}}}),
               concat({index(0), index(0), index(2), text("Lunch"), index(0)})),
        layout("Observations",
               interaction_edit({RecordInteractionFormEvent::EditObservations{
                   {"Went well", ContentSource::User}}}),
               concat({index(0), index(1), text("Went well"), index(0)})),
        layout("SentimentPositive",
               interaction_edit({RecordInteractionFormEvent::SelectSentiment{Sentiment::Positive}}),
               "00 00 00 00 02 00 00 00 02 00 00 00"),
        layout("Comments",
               interaction_edit(
                   {RecordInteractionFormEvent::EditComments{{"", ContentSource::System}}}),
               concat({index(0), index(3), wire::testing::zero_count, index(1)})),
        layout("Save", RecordInteractionWorkflowEvent{RecordInteractionWorkflowEvent::Save{}},
               "01 00 00 00"),
        layout("Cancel", RecordInteractionWorkflowEvent{RecordInteractionWorkflowEvent::Cancel{}},
               "02 00 00 00"),
    });
}

// Without an action case in front, observations, sentiment and comments are 0, 1 and 2. A positive
// sentiment is 0, 1, 2 here and 0, 2, 2 in the interaction workflow, so bytes for one must not be
// decoded as the other.
TEST(EntryWorkflowEventsLayout, CompletedEntryCorrection) {
    // Two sentiments are pinned to fix the ends of that enumeration: Negative is 0 and Positive is
    // 2, and the refusal test shows that 3 is already past its cases.
    wire::testing::expect_layouts({
        layout("Observations",
               entry_correction(
                   {JournalEntryFormEvent::EditObservations{{"Late", ContentSource::User}}}),
               concat({index(0), index(0), text("Late"), index(0)})),
        layout("SentimentPositive",
               entry_correction({JournalEntryFormEvent::SelectSentiment{Sentiment::Positive}}),
               "00 00 00 00 01 00 00 00 02 00 00 00"),
        layout("SentimentNegative",
               entry_correction({JournalEntryFormEvent::SelectSentiment{Sentiment::Negative}}),
               "00 00 00 00 01 00 00 00 00 00 00 00"),
        layout("Comments",
               entry_correction(
                   {JournalEntryFormEvent::EditComments{{"Next time", ContentSource::User}}}),
               concat({index(0), index(2), text("Next time"), index(0)})),
        layout("Save", EditCompletedEntryWorkflowEvent{EditCompletedEntryWorkflowEvent::Save{}},
               "01 00 00 00"),
        layout("Cancel", EditCompletedEntryWorkflowEvent{EditCompletedEntryWorkflowEvent::Cancel{}},
               "02 00 00 00"),
    });
}

// Each form is tried at its own limit: index 4 is the first one refused in the interaction form,
// but 3 in the entry form. Sentiment is refused at 3 through either path, because both reach the
// same enumeration behind different outer indices.
TEST(EntryWorkflowEventsLayout, IndicesPastTheCasesAreRefused) {
    // TextCutShort announces five characters in an eight-byte count, low byte first, and supplies
    // only 41. The count itself is readable, so the failure is about the text: 5 bytes needed, 1
    // remaining.
    wire::testing::expect_refusals({
        refused_index<RecordInteractionWorkflowEvent>("Interaction", index(3),
                                                      "RecordInteractionWorkflowEvent", 3, 3),
        refused_index<RecordInteractionWorkflowEvent>(
            "InteractionForm", concat({index(0), index(4)}), "RecordInteractionFormEvent", 4, 4),
        refused_index<RecordInteractionWorkflowEvent>(
            "InteractionSentiment", concat({index(0), index(2), index(3)}), "Sentiment", 3, 3),
        refused_index<RecordInteractionWorkflowEvent>("InteractionActionForm",
                                                      concat({index(0), index(0), index(6)}),
                                                      "ActionFormEvent", 6, 6),
        refused_index<EditCompletedEntryWorkflowEvent>("Correction", index(3),
                                                       "EditCompletedEntryWorkflowEvent", 3, 3),
        refused_index<EditCompletedEntryWorkflowEvent>("EntryForm", concat({index(0), index(3)}),
                                                       "JournalEntryFormEvent", 3, 3),
        refused_index<EditCompletedEntryWorkflowEvent>(
            "EntrySentiment", concat({index(0), index(1), index(3)}), "Sentiment", 3, 3),
        refused<EditCompletedEntryWorkflowEvent>(
            "TextCutShort",
            concat({index(0), index(0), wire::testing::hex("05 00 00 00 00 00 00 00 41")}),
            "unexpected end of input: needed 5 bytes, 1 remain", "Input is too small"),
    });
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
