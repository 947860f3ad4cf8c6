// Byte layouts of the tasks screen's event and of the journal form's live text: the cases the
// shell sends keep their indices, and the answers the core raises for itself never cross.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using E = TasksScreenEvent;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using live_text::LiveTextContentEvent;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Checks the outermost event of the tasks screen, whose index comes before the payloads of the
// section, edit and live text events, and checks the live text event on its own as well. It covers
// four things in turn: the bytes of the cases that cross, the bytes that must be refused, the
// cases that cannot be written, and a round trip on the shell side. One identifier text serves for
// the task, the entry and the occurrence, so the outer index tells their rows apart.
constexpr const char* kScreenOccurrenceId = "c4d5e6f7-a8b9-4c0d-9e1f-203142536475";

// The number 7 as eight bytes, low byte first. It stands for the commit number in one row and for
// the attachment number in others, since both have the same width.
const auto kEightByteSeven = hex("07 00 00 00 00 00 00 00");

// Edited is case 0 and the User source is index 0, so the bytes are four zeros, the text with its
// length, and four more zeros. For "abc" that is 4 + 8 + 3 + 4 = 19.
LiveTextContentEvent edited_by_user(const char* typed) {
    return {LiveTextContentEvent::Edited{{typed, ContentSource::User}}};
}

// Accepting and rejecting the same commit differ only in the first byte, 01 against 02, so
// swapping the two cases would turn one answer into the other without a decoding error.
TEST(TasksScreenLayout, LiveText) {
    // The attached form has no case index of its own: its eight-byte attachment number comes first
    // and the live text event follows. A flush on attachment 1 is therefore 8 + 4 = 12 bytes. A
    // System source is written as index 1 after the text.
    wire::testing::expect_layouts({
        layout("CommitAccepted3", LiveTextContentEvent{LiveTextContentEvent::CommitAccepted{{3}}},
               "01 00 00 00 03 00 00 00 00 00 00 00"),
        layout("CommitRejected3", LiveTextContentEvent{LiveTextContentEvent::CommitRejected{{3}}},
               "02 00 00 00 03 00 00 00 00 00 00 00"),
        layout("CommitAccepted7", LiveTextContentEvent{LiveTextContentEvent::CommitAccepted{{7}}},
               concat({index(1), kEightByteSeven})),
        layout("ObserveCommitted",
               LiveTextContentEvent{
                   LiveTextContentEvent::ObserveCommitted{{"kept", ContentSource::System}}},
               concat({index(3), text("kept"), index(1)})),
        layout("Flush", LiveTextContentEvent{LiveTextContentEvent::Flush{}}, "04 00 00 00"),
        layout("EditedAbc", edited_by_user("abc"),
               "00 00 00 00 03 00 00 00 00 00 00 00 61 62 63 00 00 00 00"),
        layout("AttachedFlush",
               live_journal_form::AttachedLiveTextEvent{1, {LiveTextContentEvent::Flush{}}},
               "01 00 00 00 00 00 00 00 04 00 00 00"),
    });
}

TEST(TasksScreenLayout, EveryBridgeCase) {
    const auto occurrence =
        domain_identifiers::OccurrenceIdValue::from_str(kScreenOccurrenceId).value();
    // Entry and task are made from the occurrence's text; they are different C++ types, but all
    // three encode to the same 44 bytes.
    const auto entry = domain_identifiers::EntryIdValue::from_str(kScreenOccurrenceId).value();
    const auto task = domain_identifiers::TaskIdValue::from_str(kScreenOccurrenceId).value();
    const auto id = text(kScreenOccurrenceId);
    const DatePickerEvent submit{DatePickerEvent::SubmitExpression{}};
    // The tail shared by the observations and comments rows, 4 + 8 + 9 + 4 = 25 bytes. Only the
    // outer index, 4 or 5, says which of the two texts was edited.
    const auto typed = concat({index(0), text("Good call"), index(0)});
    // The rows run through outer indices 0 to 10 in order. Sorting shows three indices in a row:
    // screen case 0, list event case 1, direction 1. An edit puts its identifier right behind the
    // outer index, with the input after it, so a date edit of a task is 1, the identifier, then
    // picker case 3.
    wire::testing::expect_layouts({
        layout("TasksSectionSort",
               E{E::TasksSection{{TasksSectionEvent::Sort{TasksSortDirection::Descending}}}},
               "00 00 00 00 01 00 00 00 01 00 00 00"),
        layout("EditTaskDate", E{E::EditTaskDate{task, submit}}, concat({index(1), id, index(3)})),
        layout("EditScheduleTask", E{E::EditScheduleTask{task, {ScheduleTaskEvent::Create{}}}},
               concat({index(2), id, index(1)})),
        layout("EditOccurrenceDate", E{E::EditOccurrenceDate{occurrence, submit}},
               concat({index(3), id, index(3)})),
        layout("Observations", E{E::Observations{{7, edited_by_user("Good call")}}},
               concat({index(4), kEightByteSeven, typed})),
        layout("Comments", E{E::Comments{{7, edited_by_user("Good call")}}},
               concat({index(5), kEightByteSeven, typed})),
        layout("EditEntrySentiment", E{E::EditEntrySentiment{entry, Sentiment::Negative}},
               concat({index(6), id, hex("01 00 00 00 00")})),
        layout("EditEntryNextAction",
               E{E::EditEntryNextAction{entry, {EntryNextActionEvent::ChooseDefer{}}}},
               concat({index(7), id, index(1)})),
        layout("CompleteStoredEntry", E{E::CompleteStoredEntry{entry}}, concat({index(8), id})),
        layout("SkipOccurrence", E{E::SkipOccurrence{occurrence}}, concat({index(9), id})),
        layout("ActionDetails",
               E{E::ActionDetails{{TasksActionDetailsScreenEvent::EditDate{submit}}}},
               "0A 00 00 00 00 00 00 00 03 00 00 00"),
    });
    // 36 characters behind an eight-byte length.
    EXPECT_EQ(wire::encode(E{E::SkipOccurrence{occurrence}}).value().size(), 4U + 8U + 36U);
}

// The outer index is valid in the nested rows, so the refusal comes from the inner type and
// carries its name. Index 11 follows the last case that crosses, and live text index 5 follows the
// flush at 4; neither number leads to one of the internal cases tested below.
TEST(TasksScreenLayout, RefusedBytes) {
    wire::testing::expect_refusals({
        refused_index<E>("Index11", hex("0B 00 00 00"), "TasksScreenEvent", 11, 11),
        refused_index<E>("ActionDetailsInner1", hex("0A 00 00 00 01 00 00 00"),
                         "TasksActionDetailsScreenEvent", 1, 1),
        refused_index<LiveTextContentEvent>("LiveTextIndex5", hex("05 00 00 00"),
                                            "LiveTextContentEvent", 5, 5),
        refused_index<E>("ObservationsIndex5", concat({index(4), kEightByteSeven, index(5)}),
                         "LiveTextContentEvent", 5, 5),
        refused<E>("ObservationsSevenBytes", hex("04 00 00 00 07 00 00 00 00 00 00"),
                   "unexpected end of input: needed 8 bytes, 7 remain", "Input is too small"),
    });
}

TEST(TasksScreenLayout, InternalCasesAreNeverWritten) {
    // The generated identifier differs from run to run, which does no harm because the expected
    // message depends on the case and not on its contents.
    const EntryTextCommitResult result{
        documents::id::EntryId::generate(), 3, {2}, EntryTextField::Comments, std::nullopt};
    // The message is compared as text and says EntryTextCommitResult, the payload's type, where
    // the C++ case is called EntryTextCommitted. A change to either name has to keep this string
    // in step.
    wire::testing::expect_not_serialized(
        E{E::EntryTextCommitted{result}},
        "the enum variant TasksScreenEvent::EntryTextCommitResult cannot be serialized");
    // Used twice, alone and inside a comments event. The comments case itself can be written, as
    // case 5 above shows, so in the second check it is the inner case that stops the whole event.
    const LiveTextContentEvent elapsed{
        LiveTextContentEvent::DebounceElapsed{{4}, {live_text::TimerOutcome::Cleared{}}}};
    wire::testing::expect_not_serialized(
        elapsed, "the enum variant LiveTextContentEvent::DebounceElapsed cannot be serialized");
    // Nor inside the event that carries it.
    wire::testing::expect_not_serialized(
        E{E::Comments{{2, elapsed}}},
        "the enum variant LiveTextContentEvent::DebounceElapsed cannot be serialized");
}

// Equality and hash both have to take in the attachment number, or edits from two attachments with
// the same text would count as one event.
TEST(TasksScreenLayout, AttachmentTellsEventsApart) {
    const live_journal_form::AttachedLiveTextEvent first{1, edited_by_user("abc")};
    // Encodes and decodes on the same side, so the comparison is between two values as the shell
    // holds them.
    auto round_trip = wire::decode<live_journal_form::AttachedLiveTextEvent>(
        wire::encode(first, wire::Side::shell).value(), wire::Side::shell);
    ASSERT_TRUE(round_trip.has_value());
    EXPECT_EQ(round_trip.value(), first);
    // Equal values must have equal hashes. The unequal pair below is compared by value alone,
    // because different values may still share a hash.
    EXPECT_EQ(wire::hash(round_trip.value()), wire::hash(first));
    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // after 2 would otherwise split the macro's argument.
    EXPECT_NE((live_journal_form::AttachedLiveTextEvent{2, edited_by_user("abc")}), first);
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
