// Byte layouts of the workflows that write a journal entry: recording an interaction with its
// recipient choices, correcting a completed entry with the refusal of its last save, and the
// workflow cases that carry them, as the core writes them and the shell reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::
    journal_layout_test {
namespace {

using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using components::testing::time_changed_bytes;
using ::orvella::commands::individual::IndividualTarget;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;
using Failure = EditCompletedEntryWorkflowFailureViewModel;

// Shared by input and expected bytes, and later by both failure cases, so that their message
// cannot be what differs.
constexpr const char* kUnavailable = "This change is no longer available. Nothing was changed.";

// Everything except the enabled flag is fixed, which lets a later test attribute a changed byte to
// that flag.
components::command::Command complete_command(bool enabled) {
    return {"Complete", icon::AppIcon::Complete, CommandAction::CompleteTask, time_changed(),
            enabled};
}

// The 01 after the label marks the icon as present. Icon and action numbers are taken from the
// enumerators, so reordering those enums does not break these bytes, while reordering the
// command's fields does.
Bytes complete_command_bytes(bool enabled) {
    return concat({text("Complete"), hex("01"),
                   index(static_cast<std::uint32_t>(icon::AppIcon::Complete)),
                   index(static_cast<std::uint32_t>(CommandAction::CompleteTask)),
                   time_changed_bytes(), hex(enabled ? "01" : "00")});
}

// The form is left empty, and the failure defaults to absent, so a test states only what it is
// about.
RecordInteractionWorkflowViewModel interaction(std::vector<ActionTargetChoiceViewModel> targets,
                                               bool can_save,
                                               std::optional<std::string> failure = std::nullopt) {
    return {"Record Interaction",       "Who is this for?",
            std::move(targets),         {},
            complete_command(can_save), plain_command("Cancel", CommandAction::Cancel),
            std::move(failure)};
}

// The failure comes last, absent as one zero byte.
Bytes interaction_bytes(const Bytes& targets, bool can_save, const Bytes& failure = hex("00")) {
    // The targets must arrive with their own count in front, because nothing is added here. The
    // zero_count after them is the empty form.
    return concat({text("Record Interaction"), text("Who is this for?"), targets, zero_count,
                   complete_command_bytes(can_save),
                   plain_command_bytes("Cancel", CommandAction::Cancel), failure});
}

// Save is disabled here, and correction_bytes expects the same, so the two must be changed
// together.
EditCompletedEntryWorkflowViewModel correction(std::optional<Failure> failure) {
    return {"Edit",
            std::move(failure),
            {},
            plain_command("Save action", CommandAction::SaveEntry, false),
            plain_command("Cancel", CommandAction::Cancel)};
}

// The failure must bring its own presence byte: 00 alone when there is none, or 01 followed by the
// case index and the message.
Bytes correction_bytes(const Bytes& failure) {
    return concat({text("Edit"), failure, zero_count,
                   plain_command_bytes("Save action", CommandAction::SaveEntry, false),
                   plain_command_bytes("Cancel", CommandAction::Cancel)});
}

TEST(JournalWorkflowLayout, RecordingAnInteraction) {
    // One target is written as a count of one, the name, a flag byte, the case index (0 for the
    // user) and its event. A refusal replaces the closing 00 with 01 and the message.
    wire::testing::expect_layouts({
        // Opened for one person: no targets, eight zero bytes before the form.
        layout("ForOnePerson", interaction({}, false), interaction_bytes(zero_count, false)),
        layout(
            "WithTheUserToChoose",
            interaction({{"Ada Lovelace", true, {IndividualTarget::User{}}, time_changed()}}, true),
            interaction_bytes(concat({hex("01 00 00 00 00 00 00 00"), text("Ada Lovelace"),
                                      hex("01"), index(0), time_changed_bytes()}),
                              true)),
        layout("Refused", interaction({}, true, "Make it active first."),
               interaction_bytes(zero_count, true,
                                 concat({hex("01"), text("Make it active first.")}))),
    });
}

TEST(JournalWorkflowLayout, CorrectingACompletedEntry) {
    // A refusal without a message is still a failure: it writes 01, index 1 and an empty text,
    // where no failure at all writes a single 00.
    wire::testing::expect_layouts({
        layout("WithoutFailure", correction(std::nullopt), correction_bytes(hex("00"))),
        layout("EntryUnavailable", correction(Failure{Failure::EntryUnavailable{kUnavailable}}),
               correction_bytes(concat({hex("01"), index(0), text(kUnavailable)}))),
        layout("CorrectionRefusedWithoutMessage", correction(Failure{Failure::CorrectionRefused{}}),
               correction_bytes(concat({hex("01"), index(1), zero_count}))),
    });
}

TEST(JournalWorkflowLayout, CorrectingIsCaseFiveAndRecordingCaseSix) {
    using W = WorkspaceActivityWorkflowViewModel;
    // The case index is put in front of the workflow's own bytes, which stay the same as when it
    // is written alone. Moving either case within the workflow list would change the 5 or the 6.
    wire::testing::expect_layouts({
        layout("EditCompletedEntryIsFive", W{W::EditCompletedEntry{correction(std::nullopt)}},
               concat({index(5), correction_bytes(hex("00"))})),
        layout("RecordInteractionIsSix", W{W::RecordInteraction{interaction({}, false)}},
               concat({index(6), interaction_bytes(zero_count, false)})),
    });
}

TEST(JournalWorkflowLayout, AnUnknownFailureIsRefused) {
    // The failure has cases 0 and 1, so 2 is the first unknown index. In the second check it sits
    // behind the title and the presence byte, and the error must still name the failure type, not
    // the workflow around it.
    wire::testing::expect_refusals({
        refused_index<Failure>("IndexTwo", concat({index(2), zero_count}),
                               "EditCompletedEntryWorkflowFailureViewModel", 2, 2),
        refused_index<EditCompletedEntryWorkflowViewModel>(
            "InsideTheWorkflow", concat({text("Edit"), hex("01"), index(2), zero_count}),
            "EditCompletedEntryWorkflowFailureViewModel", 2, 2),
    });
}

TEST(JournalWorkflowLayout, OnlyTheCaseTellsTheFailuresApart) {
    // Both failures carry the same message, so equality and hash can tell them apart only if the
    // case itself takes part.
    const Failure unavailable{Failure::EntryUnavailable{kUnavailable}};
    const Failure refused{Failure::CorrectionRefused{kUnavailable}};
    EXPECT_NE(unavailable, refused);
    EXPECT_NE(wire::hash(unavailable), wire::hash(refused));
    // The reverse also has to hold: equal values must give equal hashes, otherwise a hash could
    // report a change where there is none.
    const Failure copy = refused;
    EXPECT_EQ(copy, refused);
    EXPECT_EQ(wire::hash(copy), wire::hash(refused));
}

TEST(JournalWorkflowLayout, SavingBecomingPossibleChangesOneByte) {
    // The two workflows differ only in can_save, which ends up as the enabled byte of the Complete
    // command.
    const auto disabled = wire::encode(interaction({}, false), wire::Side::core).value();
    const auto enabled = wire::encode(interaction({}, true), wire::Side::core).value();
    // Must be an assertion, because the loop below runs to the size of the first buffer and
    // indexes the second with the same position.
    ASSERT_EQ(disabled.size(), enabled.size());
    std::size_t differing = 0;
    for (std::size_t at = 0; at < disabled.size(); ++at) {
        // Counts differing positions instead of stopping at the first, so a change that spread to
        // other fields would raise the total above one.
        differing += disabled[at] != enabled[at] ? 1U : 0U;
    }
    EXPECT_EQ(differing, 1U);
    // Equality has to notice the flag as well, so that comparing view models agrees with comparing
    // their bytes.
    EXPECT_NE(interaction({}, false), interaction({}, true));
}

}  // namespace
}  // namespace
   // orvella::view::authenticated::active::ready::workspace_activity::active::journal_layout_test
