// Byte layouts of the tasks list's events: one filter change, the sort direction or the selected
// item. A nested value's refusal is the refusal of the whole event.
#include <gtest/gtest.h>

#include <optional>

#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using F = TasksSectionFilter;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Checks the bytes of the list's filter changes and of the event that wraps them, first from value
// to bytes, then with bytes that must be refused, and last with identifier text decoded on the
// core side. A filter change starts with its own four-byte case index, followed by its payload if
// it has one. Inside the list event, another index comes before that. The identifier constant is
// in canonical form, because it is also the text expected back from a loosely written one.
constexpr const char* kFilterTaskId = "3e0c7f52-1b2a-4c3d-9e8f-a0b1c2d3e4f5";

// The case indices are a contract with whoever writes the bytes, so inserting a filter case in the
// middle shifts the later rows.
TEST(SectionFilterLayout, EveryGroupOfCases) {
    const auto task_id = domain_identifiers::TaskIdValue::from_str(kFilterTaskId).value();
    // Submitting is picker case 3 and carries nothing more, so the start and end date rows differ
    // only in their outer index, 0B against 0C.
    const DatePickerEvent submit{DatePickerEvent::SubmitExpression{}};
    // An optional sentiment adds a one-byte tag after the case index: clearing it takes 4 + 1 = 5
    // bytes, while Positive adds its own index 2 and takes 9. The list case carries a whole
    // filters value, so its default form is index 9 followed by 24 bytes. Clearing the search is
    // 10 00 00 00 alone, and gains four zero bytes in front when the list event wraps it as its
    // case 0.
    wire::testing::expect_layouts({
        layout("Everyone", F{F::Everyone{}}, "00 00 00 00"),
        layout("Group", F{F::Group{documents::people::group::ContactGroup::Guide}},
               "01 00 00 00 02 00 00 00"),
        layout("IndividualUser",
               F{F::Individual{{orvella::commands::individual::IndividualTarget::User{}}}},
               "02 00 00 00 00 00 00 00"),
        layout("TaskId", F{F::TaskId{task_id}}, concat({index(3), text(kFilterTaskId)})),
        layout("StatusCompleted", F{F::Status{TasksFilter::Completed}}, "07 00 00 00 01 00 00 00"),
        layout("KindJournal", F{F::Kind{TaskKindFilter::Journal}}, "08 00 00 00 02 00 00 00"),
        layout("List", F{F::List{}},
               concat({index(9), index(0), index(0), index(0), hex("00 00 00 00"),
                       wire::testing::zero_count})),
        layout("OwnerTheirs", F{F::Owner{OwnerScope::Theirs}}, "0A 00 00 00 02 00 00 00"),
        layout("StartDate", F{F::StartDate{submit}}, "0B 00 00 00 03 00 00 00"),
        layout("EndDate", F{F::EndDate{submit}}, "0C 00 00 00 03 00 00 00"),
        layout("Search", F{F::Search{{"Ann", ContentSource::User}}},
               concat({index(13), text("Ann"), index(0)})),
        layout("NoSentiment", F{F::SentimentChoice{std::nullopt}}, "0E 00 00 00 00"),
        layout("PositiveSentiment", F{F::SentimentChoice{Sentiment::Positive}},
               "0E 00 00 00 01 02 00 00 00"),
        layout("ClearDates", F{F::ClearDates{}}, "0F 00 00 00"),
        layout("ClearSearch", F{F::ClearSearch{}}, "10 00 00 00"),
        layout("SortDescending",
               TasksSectionEvent{TasksSectionEvent::Sort{TasksSortDirection::Descending}},
               "01 00 00 00 01 00 00 00"),
        layout("FilterClearSearch",
               TasksSectionEvent{TasksSectionEvent::Filter{F{F::ClearSearch{}}}},
               "00 00 00 00 10 00 00 00"),
        layout("SelectTask",
               TasksSectionEvent{TasksSectionEvent::Select{{TasksSelection::Task{task_id}}}},
               concat({index(2), index(0), text(kFilterTaskId)})),
    });
}

// The bad number sits at a different depth from row to row. With 07 and then 3, the outer index is
// valid and the refusal names the status filter. With tag 2 after 0E, decoding stops at the tag,
// before a sentiment index is looked for. Three bytes are too few even for the outer index, so the
// short row fails before a case is chosen.
TEST(SectionFilterLayout, RefusedIndices) {
    wire::testing::expect_refusals({
        refused_index<F>("Index17", hex("11 00 00 00"), "TasksSectionFilter", 17, 17),
        refused_index<F>("StatusIndex3", hex("07 00 00 00 03 00 00 00"), "TasksFilter", 3, 3),
        refused_index<F>("SentimentIndex3", hex("0E 00 00 00 01 03 00 00 00"), "Sentiment", 3, 3),
        refused_index<TasksSectionEvent>("EventIndex3", hex("03 00 00 00"), "TasksSectionEvent", 3,
                                         3),
        refused_index<TasksSectionEvent>("SortIndex2", hex("01 00 00 00 02 00 00 00"),
                                         "TasksSortDirection", 2, 2),
        refused<F>("SentimentTag2", hex("0E 00 00 00 02"),
                   "invalid value: integer `2`, expected an option tag 0 or 1",
                   "Incorrect value for option tag: 2"),
        refused<F>("ShortStatus", hex("07 00 00"),
                   "unexpected end of input: needed 4 bytes, 3 remain", "Input is too small"),
    });
}

TEST(SectionFilterLayout, CoreTakesIdentifiersInAnyUuidFormAndRefusesOtherText) {
    // Two leading spaces, upper case and a trailing tab make 39 characters, so these bytes are
    // longer than what the decoded value encodes to: 51 against 48. A decode followed by an encode
    // therefore need not return the bytes that came in.
    const auto loose = concat({index(3), text("  3E0C7F52-1B2A-4C3D-9E8F-A0B1C2D3E4F5\t")});
    const auto decoded = wire::decode<F>(loose, wire::Side::core);
    // Stops the test here on a refusal, because the lines below read the decoded value.
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ(orvella::get<F::TaskId>(decoded->value).id.as_str(), kFilterTaskId);
    // Re-encoded in the canonical form.
    EXPECT_EQ(wire::encode(decoded.value()).value(), concat({index(3), text(kFilterTaskId)}));

    // Runs through indices 3 to 6, upper end included. Index 7 is the status case, which takes an
    // index rather than text, so both bounds have to follow if cases are inserted or moved.
    for (std::uint32_t id_case = 3; id_case <= 6; ++id_case) {
        // Adds the index to a failure message; without it, a failure would not tell which of the
        // four passes it came from.
        SCOPED_TRACE(id_case);
        EXPECT_FALSE(wire::decode<F>(concat({index(id_case), text("task-7")}), wire::Side::core)
                         .has_value());
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
