// The shell's tasks screen event and live text: the same bytes as the core's for every case the
// shell declares, and its own refusals of the indices it does not.
#include <gtest/gtest.h>

#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app {
namespace {

using ShellTasks = TasksScreenEvent;
using ShellLive = LiveTextContentEvent;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Written in lower case with hyphens because the expected bytes contain this very text, so parsing
// and writing the id must give it back unchanged.
constexpr const char* kShellOccurrenceId = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";

// The source is User, index 0, which is what the last four bytes of the expected edit stand for.
ShellLive typed(const char* value) {
    return {ShellLive::Edited{{value, ContentSource::User}}};
}

TEST(ShellTasksEventsLayout, SameBytesAsTheCore) {
    const auto occurrence =
        domain_identifiers::OccurrenceIdValue::from_str(kShellOccurrenceId).value();
    // The number 7 in eight bytes, lowest byte first, which comes before the live text event in
    // Observations and Comments.
    const auto seven = hex("07 00 00 00 00 00 00 00");
    // Nineteen bytes: index 0 for Edited, the length 3 in eight bytes, the letters 61 62 63 and
    // index 0 for the source User.
    const auto abc = hex("00 00 00 00 03 00 00 00 00 00 00 00 61 62 63 00 00 00 00");
    // Has no fields, so inside ActionDetails it is index 2 alone: the row reads 10 for
    // ActionDetails, 0 for EditDate and 2 for this case.
    const DatePickerEvent dismiss{DatePickerEvent::DismissExpression{}};
    // Observations and Comments carry the same payload and differ only in their index, 4 against
    // 5, so swapping the two would show up here. SortDescending is three indices deep: section 0,
    // Sort 1, Descending 1.
    wire::testing::expect_layouts({
        layout("EditedAbc", typed("abc"), abc),
        layout("CommitAccepted3", ShellLive{ShellLive::CommitAccepted{{3}}},
               "01 00 00 00 03 00 00 00 00 00 00 00"),
        layout("CommitRejected3", ShellLive{ShellLive::CommitRejected{{3}}},
               "02 00 00 00 03 00 00 00 00 00 00 00"),
        layout("ObserveCommitted",
               ShellLive{ShellLive::ObserveCommitted{{"", ContentSource::System}}},
               concat({index(3), wire::testing::zero_count, index(1)})),
        layout("Flush", ShellLive{ShellLive::Flush{}}, "04 00 00 00"),
        layout("AttachedFlush", AttachedLiveTextEvent{1, {ShellLive::Flush{}}},
               "01 00 00 00 00 00 00 00 04 00 00 00"),
        layout("SkipOccurrence", ShellTasks{ShellTasks::SkipOccurrence{occurrence}},
               concat({index(9), text(kShellOccurrenceId)})),
        layout("Observations", ShellTasks{ShellTasks::Observations{{7, typed("abc")}}},
               concat({index(4), seven, abc})),
        layout("Comments", ShellTasks{ShellTasks::Comments{{7, typed("abc")}}},
               concat({index(5), seven, abc})),
        layout("ActionDetails",
               ShellTasks{ShellTasks::ActionDetails{
                   {workspace_activity::screens::tasks::TasksActionDetailsScreenEvent::EditDate{
                       dismiss}}}},
               "0A 00 00 00 00 00 00 00 02 00 00 00"),
        layout("SortDescending",
               ShellTasks{ShellTasks::TasksSection{
                   {workspace_activity::screens::tasks::TasksSectionEvent::Sort{
                       workspace_activity::screens::tasks::TasksSortDirection::Descending}}}},
               "00 00 00 00 01 00 00 00 01 00 00 00"),
    });
}

// Inner failures name the inner type: 0A is a valid screen event, but the 1 after it is refused by
// TasksActionDetailsScreenEvent. AttachedIndex5 first reads its eight-byte number and then fails
// on the event. ObservationsSevenBytes has a valid index 4 but one byte too few for the number, so
// 7 of the 8 bytes remain.
TEST(ShellTasksEventsLayout, RefusedIndices) {
    wire::testing::expect_refusals({
        refused_index<ShellTasks>("Index11", hex("0B 00 00 00"), "TasksScreenEvent", 11, 11),
        refused_index<ShellTasks>("ActionDetailsInner1", hex("0A 00 00 00 01 00 00 00"),
                                  "TasksActionDetailsScreenEvent", 1, 1),
        refused_index<ShellLive>("LiveTextIndex5", hex("05 00 00 00"), "LiveTextContentEvent", 5,
                                 5),
        refused_index<AttachedLiveTextEvent>("AttachedIndex5",
                                             hex("01 00 00 00 00 00 00 00 05 00 00 00"),
                                             "LiveTextContentEvent", 5, 5),
        refused_index<ShellTasks>("SectionIndex3", hex("00 00 00 00 03 00 00 00"),
                                  "TasksSectionEvent", 3, 3),
        refused<ShellTasks>("ObservationsSevenBytes", hex("04 00 00 00 07 00 00 00 00 00 00"),
                            "unexpected end of input: needed 8 bytes, 7 remain",
                            "Input is too small"),
    });
}

// Checks that reading back what the shell wrote gives an equal value with an equal hash, and that
// the number in front of the live text event counts as part of the value.
TEST(ShellTasksEventsLayout, AttachedEventsRoundTripAndHashByTheirFields) {
    const AttachedLiveTextEvent first{1, typed("abc")};
    const auto decoded = wire::decode<AttachedLiveTextEvent>(
        wire::encode(first, wire::Side::shell).value(), wire::Side::shell);
    // Stops the test here if reading failed, since the checks below take the decoded value.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(decoded.value(), first);
    EXPECT_EQ(wire::hash(decoded.value()), wire::hash(first));
    // Has the same text as the first and differs only in its number, 2 instead of 1, so that
    // number alone must make both the values and their bytes unequal.
    const AttachedLiveTextEvent second{2, typed("abc")};
    EXPECT_NE(second, first);
    EXPECT_NE(wire::encode(second, wire::Side::shell).value(),
              wire::encode(first, wire::Side::shell).value());
}

}  // namespace
}  // namespace orvella::app
