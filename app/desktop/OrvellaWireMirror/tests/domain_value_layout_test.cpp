// The small values many view models, events and integration requests embed, and the time values
// and date picker events, with the bytes the system gives for them on both sides: the shell
// refuses an unknown case by the enumeration's name before reading a payload, and only the core
// refuses a zero count.
#include <gtest/gtest.h>

#include <string>

#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/documents/work/occurrence_wire.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/integration/command_failure.hpp"
#include "lib/temporal/time.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::app {
namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::occurrence::OccurrenceState;
using documents::work::occurrence::ShownOccurrenceState;
using documents::work::reaction::Sentiment;
using domain::concrete_operation_value::ActionKindOperationValue;
using domain::concrete_operation_value::ContactGroupOperationValue;
using domain::concrete_operation_value::OwnerOperationValue;
using domain::concrete_operation_value::TextOperationValue;
using domain::people::group_name::GroupNameRefusal;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker_option::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using temporal::offset::RelativeOffset;
using temporal::recurrence::Interval;
using wire::Side;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::shell_index_refusal;
using wire::testing::text;
using wire::testing::zero_count;

// The result of Interval::from is dereferenced unchecked, so pass only counts that it accepts; the
// tests here use 2, 3 and 300.
Interval count(std::uint16_t n) {
    return *Interval::from(n);
}

// A case travels as a four-byte index, lowest byte first, with no name beside it. Reordering
// enumerators, or inserting one before the end, changes the bytes of the cases after it and breaks
// these rows.
TEST(DomainValueLayout, EnumerationsAreTheirCaseIndex) {
    // The last row shows an enumeration inside a larger value: an eight-byte length of 3, the
    // bytes 61 62 63 for "abc", then index 1 for System, 15 bytes with no padding between the
    // parts.
    wire::testing::expect_layouts({
        layout("commitment", ActionKind::Commitment, "01 00 00 00"),
        layout("theirs", Owner::Theirs, "01 00 00 00"),
        layout("network", ContactGroup::Network, "03 00 00 00"),
        layout("positive", Sentiment::Positive, "02 00 00 00"),
        layout("skipped", OccurrenceState::Skipped, "01 00 00 00"),
        layout("shown completed", ShownOccurrenceState::Completed, "02 00 00 00"),
        layout("inactive", ContactLifecycle::Inactive, "01 00 00 00"),
        layout("system", ContentSource::System, "01 00 00 00"),
        layout("taken", GroupNameRefusal::Taken, "03 00 00 00"),
        layout("hidden characters", GroupNameRefusal::HiddenCharacters, "04 00 00 00"),
        layout("text content", TextContent{"abc", ContentSource::System},
               "03 00 00 00 00 00 00 00 61 62 63 01 00 00 00"),
    });
    // Each refused index equals the number of cases, the first value beyond the valid range.
    // ShownOccurrenceState has three cases where OccurrenceState has two, but its refusal carries
    // the name OccurrenceState as well, so only the index and the accepted count tell the two
    // apart.
    wire::testing::expect_refusals({
        refused_index<ActionKind>("action kind 2", index(2), "ActionKind", 2, 2),
        refused_index<Owner>("owner 2", index(2), "Owner", 2, 2),
        refused_index<ContactGroup>("group 4", index(4), "ContactGroup", 4, 4),
        refused_index<Sentiment>("sentiment 3", index(3), "Sentiment", 3, 3),
        refused_index<OccurrenceState>("occurrence state 2", index(2), "OccurrenceState", 2, 2),
        refused_index<ShownOccurrenceState>("shown occurrence state 3", index(3), "OccurrenceState",
                                            3, 3),
        refused_index<ContactLifecycle>("lifecycle 2", index(2), "ContactLifecycle", 2, 2),
        refused_index<ContentSource>("source 2", index(2), "ContentSource", 2, 2),
        refused_index<GroupNameRefusal>("refusal 5", index(5), "GroupNameRefusal", 5, 5),
    });
}

// Index 0 stands alone for an unchanged value, and index 1 is followed by the new one. A receiver
// can thus tell a field that was left as it is from one that was set to its first case or to empty
// text.
TEST(DomainValueLayout, OperationValuesCarryTheNewValueOnlyWhenChanged) {
    // Changing text to empty still writes index 1 and a zero length, whereas unchanged text is
    // four zero bytes with nothing after them. Merging the two would turn clearing a field into
    // leaving it alone.
    wire::testing::expect_layouts({
        layout("text unchanged", TextOperationValue::unchanged(), "00 00 00 00"),
        layout("text changed to empty", TextOperationValue::changed(""),
               concat({index(1), zero_count})),
        layout("text changed", TextOperationValue::changed("Ada"), concat({index(1), text("Ada")})),
        layout("kind changed", ActionKindOperationValue::changed(ActionKind::Commitment),
               "01 00 00 00 01 00 00 00"),
        layout("owner changed", OwnerOperationValue::changed(Owner::Theirs),
               "01 00 00 00 01 00 00 00"),
        layout("group changed", ContactGroupOperationValue::changed(ContactGroup::Guide),
               "01 00 00 00 02 00 00 00"),
        layout("group unchanged", ContactGroupOperationValue::unchanged(), "00 00 00 00"),
    });
    // In the last row the outer index 1 is accepted, so reading goes on into the payload, where
    // kind 2 is out of range. The refusal names the innermost type that failed.
    wire::testing::expect_refusals({
        refused_index<TextOperationValue>("text 2", index(2), "TextOperationValue", 2, 2),
        refused_index<ActionKindOperationValue>("kind 2", index(2), "ActionKindOperationValue", 2,
                                                2),
        refused_index<OwnerOperationValue>("owner 2", index(2), "OwnerOperationValue", 2, 2),
        refused_index<ContactGroupOperationValue>("group 2", index(2), "ContactGroupOperationValue",
                                                  2, 2),
        // The payload's own refusal, not the operation value's.
        refused_index<ActionKindOperationValue>("changed to kind 2", hex("01 00 00 00 02 00 00 00"),
                                                "ActionKind", 2, 2),
    });
}

// An instant is twelve bytes, eight and then four, written without the padding a C++ struct may
// have in memory.
TEST(TimeValueLayout, InstantsAndOffsets) {
    // An offset's count takes two bytes, lowest first, right after the case index. 300 is 256 +
    // 44, hence 2C 01; a count above 255 is used so that a swapped or dropped byte shows. Offsets
    // without a count, such as Tomorrow, end after their index.
    wire::testing::expect_layouts({
        layout("instant", temporal::time::Instant{1, 2}, "01 00 00 00 00 00 00 00 02 00 00 00"),
        layout("tomorrow", RelativeOffset{RelativeOffset::Tomorrow{}}, "00 00 00 00"),
        layout("in 2 weeks", RelativeOffset{RelativeOffset::InWeeks{count(2)}},
               "04 00 00 00 02 00"),
        layout("in 300 years", RelativeOffset{RelativeOffset::InYears{count(300)}},
               "08 00 00 00 2C 01"),
    });
    // RelativeOffset runs from 0 to 8, with InYears as its last case, so 9 is refused; the
    // picker's option and event have four cases each and refuse 4.
    wire::testing::expect_refusals({
        refused_index<RelativeOffset>("offset 9", index(9), "RelativeOffset", 9, 9),
        refused_index<DatePickerOption>("option 4", index(4), "DatePickerOption", 4, 4),
        refused_index<DatePickerEvent>("event 4", index(4), "DatePickerEvent", 4, 4),
    });
    // A count of zero: only the core refuses it.
    const auto zero_days = hex("02 00 00 00 00 00");
    // The bytes are well formed, index 2 for Days and a two-byte count, so the refusal comes from
    // the count's value and not from a short or unknown input.
    EXPECT_FALSE(wire::decode<RelativeOffset>(zero_days, Side::core).has_value());
    // The same offset is now wrapped as a picker event: index 0 for Select, index 1 for Offset,
    // then the six bytes above. The zero count must be refused at this depth too, not only when an
    // offset is decoded by itself.
    const auto event = concat({index(0), index(1), zero_days});
    EXPECT_FALSE(wire::decode<DatePickerEvent>(event, Side::core).has_value());
}

// Indices are written from the outermost type inwards, with any payload last. Selecting "in 3
// days" gives 0 for Select, 1 for Offset, 2 for Days and then the two-byte count 3, 14 bytes in
// all; next year has no count and ends at 12.
TEST(TimeValueLayout, DatePickerEventsNestTheirCaseIndices) {
    const std::string day = "2026-03-10";
    // The expression events cover both shapes: submitting and dismissing are an index alone, while
    // an edit always carries its text, so an empty one still writes a zero length.
    wire::testing::expect_layouts({
        layout("select next year",
               DatePickerEvent{DatePickerEvent::Select{
                   DatePickerOption{DatePickerOption::Offset{{RelativeOffset::NextYear{}}}}}},
               "00 00 00 00 01 00 00 00 07 00 00 00"),
        layout("select in 3 days",
               DatePickerEvent{DatePickerEvent::Select{
                   DatePickerOption{DatePickerOption::Offset{{RelativeOffset::Days{count(3)}}}}}},
               "00 00 00 00 01 00 00 00 02 00 00 00 03 00"),
        layout("submit", DatePickerEvent{DatePickerEvent::SubmitExpression{}}, "03 00 00 00"),
        layout("dismiss", DatePickerEvent{DatePickerEvent::DismissExpression{}}, "02 00 00 00"),
        layout("empty expression", DatePickerEvent{DatePickerEvent::EditExpression{""}},
               concat({index(1), zero_count})),
        layout("none", DatePickerOption{DatePickerOption::None{}}, "00 00 00 00"),
        layout("custom", DatePickerOption{DatePickerOption::Custom{}}, "03 00 00 00"),
    });
    // A date option's text is carried as it stands, a day or not.
    const auto not_a_day = concat({index(2), text("2026-02-30")});
    // The same type is decoded for both sides, and here neither checks the calendar. That differs
    // from DateOperationValue, where the core refuses a text such as 30 February.
    for (const Side side : {Side::core, Side::shell}) {
        const auto decoded = wire::decode<DatePickerOption>(not_a_day, side);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        // Writing the value back must reproduce the input exactly, which shows that the text was
        // neither corrected nor dropped on the way in.
        EXPECT_EQ(wire::encode(decoded.value(), side).value(), not_a_day);
    }
    const auto dated = concat({index(2), text(day)});
    // The 22 bytes are four for the option's index, eight for the length and ten for the
    // characters of the date.
    EXPECT_EQ(dated.size(), 22U);
}

}  // namespace
}  // namespace orvella::app
