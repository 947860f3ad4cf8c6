// Byte layouts of the tasks screen's edits: each names its target by identifier text and then
// carries its input; the deferral and the rescheduling share one layout.
#include <gtest/gtest.h>

#include <optional>

#include "app/core/workspace_activity/screens/tasks/screen/tasks_edit_events.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::work::reaction::Sentiment;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Checks edits that are written as identifier text followed directly by their input, with no case
// index in front, and one event of the action details that has no identifier. One identifier text
// is reused for tasks, entries and occurrences, so the expected bytes share a prefix and the rows
// differ in what follows it. The refusal rows keep that prefix valid in order to reach the input,
// and the last test breaks the identifier itself.
constexpr const char* kEditId = "9b8a7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

// The type appears only in the return value, so callers have to name it explicitly. It must offer
// from_str, and the result is unwrapped without a check because the constant is well formed.
template <class Id>
Id edit_id() {
    return Id::from_str(kEditId).value();
}

// Dismissing is picker case 2 with no payload, so as the input of an edit it adds exactly 02 00 00
// 00.
const DatePickerEvent kDismiss{DatePickerEvent::DismissExpression{}};

TEST(TasksEditsLayout, IdentifierThenInput) {
    // Eight bytes of length and 36 characters, so each row that starts with it has 44 bytes before
    // its input.
    const auto id = text(kEditId);
    const auto entry = edit_id<domain_identifiers::EntryIdValue>();
    // The completion request is the identifier alone, 44 bytes. A cleared sentiment adds the
    // single tag 00, and a positive one adds tag 01 and index 2, giving 45 and 49 bytes. The title
    // row nests two indices, form case 0 and title case 2, before the text and its source. The
    // task and occurrence date rows expect identical bytes, so the reader has to know which type
    // it is decoding.
    wire::testing::expect_layouts({
        layout("CompleteRequest", EntryCompleteRequest{entry}, id),
        layout("ScheduleCreate",
               ScheduleTaskEdit{edit_id<domain_identifiers::TaskIdValue>(),
                                {ScheduleTaskEvent::Create{}}},
               concat({id, index(1)})),
        layout("ScheduleFormTitle",
               ScheduleTaskEdit{
                   edit_id<domain_identifiers::TaskIdValue>(),
                   {ScheduleTaskEvent::Form{{workflows::action::ActionFormEvent::EditTitle{
                       {"Call", ContentSource::User}}}}}},
               concat({id, index(0), index(2), text("Call"), index(0)})),
        layout("SentimentCleared", EntrySentimentEdit{entry, std::nullopt},
               concat({id, hex("00")})),
        layout("SentimentPositive", EntrySentimentEdit{entry, Sentiment::Positive},
               concat({id, hex("01 02 00 00 00")})),
        layout("NextChooseEvent", EntryNextActionEdit{entry, {EntryNextActionEvent::ChooseEvent{}}},
               concat({id, index(0)})),
        layout("NextChooseDefer", EntryNextActionEdit{entry, {EntryNextActionEvent::ChooseDefer{}}},
               concat({id, index(1)})),
        layout("NextEventName",
               EntryNextActionEdit{
                   entry, {EntryNextActionEvent::EditEventName{{"Lunch", ContentSource::User}}}},
               concat({id, index(2), text("Lunch"), index(0)})),
        layout("NextDate", EntryNextActionEdit{entry, {EntryNextActionEvent::EditDate{kDismiss}}},
               concat({id, index(3), index(2)})),
        layout("TaskDate", TaskDateEdit{edit_id<domain_identifiers::TaskIdValue>(), kDismiss},
               concat({id, index(2)})),
        layout("OccurrenceDate",
               OccurrenceDateEdit{edit_id<domain_identifiers::OccurrenceIdValue>(), kDismiss},
               concat({id, index(2)})),
        layout("ActionDetailsDate",
               TasksActionDetailsScreenEvent{TasksActionDetailsScreenEvent::EditDate{kDismiss}},
               concat({index(0), index(2)})),
    });
}

TEST(TasksEditsLayout, RefusedInputs) {
    // A valid identifier in front lets decoding get as far as the input, so the refusal is about
    // the input and names its type.
    const auto id = text(kEditId);
    // The short row announces 0x24 = 36 characters but supplies only 39 62, the two characters
    // "9b". The length itself is read without trouble, and the refusal reports 36 bytes needed
    // with 2 remaining. The details event has the single case 0, so 1 is already out of range.
    wire::testing::expect_refusals({
        refused_index<ScheduleTaskEdit>("ScheduleIndex2", concat({id, index(2)}),
                                        "ScheduleTaskEvent", 2, 2),
        refused_index<EntryNextActionEdit>("NextIndex4", concat({id, index(4)}),
                                           "EntryNextActionEvent", 4, 4),
        refused_index<EntrySentimentEdit>("SentimentIndex3", concat({id, hex("01 03 00 00 00")}),
                                          "Sentiment", 3, 3),
        refused<EntrySentimentEdit>("SentimentTag2", concat({id, hex("02")}),
                                    "invalid value: integer `2`, expected an option tag 0 or 1",
                                    "Incorrect value for option tag: 2"),
        refused_index<TasksActionDetailsScreenEvent>("DetailsIndex1", index(1),
                                                     "TasksActionDetailsScreenEvent", 1, 1),
        refused<EntryCompleteRequest>("ShortIdentifier", hex("24 00 00 00 00 00 00 00 39 62"),
                                      "unexpected end of input: needed 36 bytes, 2 remain",
                                      "Input is too small"),
    });
}

// Uses the two edits with the least around the identifier: one holds nothing else, the other adds
// one picker index.
TEST(TasksEditsLayout, CoreRefusesTargetsThatAreNoIdentifiers) {
    const auto padded = wire::decode<EntryCompleteRequest>(
        text(" 9B8A7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D "), wire::Side::core);
    // A refusal ends the test here, before the entry is read through the result.
    ASSERT_TRUE(padded.has_value()) << padded.error().message;
    // The padding and the upper case are gone after decoding, so later comparisons of identifiers
    // work on one form.
    EXPECT_EQ(padded->entry_id.as_str(), kEditId);
    EXPECT_FALSE(wire::decode<EntryCompleteRequest>(text("entry 1"), wire::Side::core).has_value());
    // Index 2 is a valid picker case, which leaves the text "task" as the only thing to refuse.
    EXPECT_FALSE(
        wire::decode<TaskDateEdit>(concat({text("task"), index(2)}), wire::Side::core).has_value());
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
