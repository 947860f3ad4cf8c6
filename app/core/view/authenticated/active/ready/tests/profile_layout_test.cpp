// Byte layouts of the profile's context block, heat-map, sentiment trend and recent entries, of
// the profile section, and of the individual and group screens, which the core writes and the
// shell reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using components::command::CommandAction;
using components::prose_text::ExpansionPolicy;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using documents::people::group::ContactGroup;
using group_empty_state_view_model::GroupEmptyStateViewModel;
using group_screen_content_view_model::GroupScreenContentViewModel;
using profile::ContextContent;
using profile::ContextViewModel;
using profile::HistoryHeatmapActiveDayViewModel;
using profile::HistoryHeatmapDayViewModel;
using profile::HistoryHeatmapGridViewModel;
using profile::HistoryHeatmapSpanViewModel;
using profile::HistoryHeatmapViewModel;
using profile::RecentJournalEntryViewModel;
using profile::Sentiment;
using profile::SentimentTrendViewModel;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// Writes the low byte first, and the cast keeps just the lowest eight bits after each shift. For
// 4294967296, which is 2 to the power 32, the first four bytes are 0, the fifth is 1 and the last
// three are 0.
Bytes u64(std::uint64_t value) {
    Bytes bytes;
    for (int shift = 0; shift < 64; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// Encodes as the core side does and unwraps the result. Inside a larger expected layout it shows
// where a nested part sits; the nested part's own bytes have to be spelled out by a test of their
// own, as ContextBlock does for placeholder_context.
template <class T>
Bytes bytes_of(const T& value) {
    return wire::encode(value, wire::Side::core).value();
}

// The two trailing strings are empty, so each encodes as a bare zero length.
ContextViewModel placeholder_context() {
    return {"Context", {ContextContent::Placeholder{"Why?"}}, "", ""};
}

// Everything but the two numbers under test is fixed. active_day_bytes repeats these values by
// hand, so the two functions must be changed together.
HistoryHeatmapActiveDayViewModel active_day(std::uint8_t intensity, std::uint8_t opacity) {
    return {"2026-03-02",
            Sentiment::Positive,
            intensity,
            color::AppColor::SentimentPositive,
            opacity,
            3,
            "e1",
            "a",
            plain_command("Mar 2", CommandAction::NavigateTasks)};
}

// Spells out the fields in wire order: the sentiment as index 2, the color as index 12, and
// intensity and opacity as single bytes. Nothing pads those single bytes, so the index or count
// after one starts at the very next byte.
Bytes active_day_bytes(std::uint8_t intensity, std::uint8_t opacity) {
    return concat({text("2026-03-02"), index(2), Bytes{intensity}, index(12), Bytes{opacity},
                   u64(3), text("e1"), text("a"),
                   plain_command_bytes("Mar 2", CommandAction::NavigateTasks)});
}

// Only the fields named here are set. The rest keep their defaults, and SectionAndScreens spells
// out how those encode.
profile::ProfileSectionViewModel empty_profile() {
    profile::ProfileSectionViewModel section;
    section.context = placeholder_context();
    section.open_upcoming = plain_command("Upcoming", CommandAction::NavigateTasks);
    section.open_history = plain_command("History", CommandAction::NavigateTasks);
    section.history = {HistoryHeatmapViewModel::Empty{{"None yet"}}};
    return section;
}

TEST(ProfileLayout, ContextBlock) {
    // Fills every part that the placeholder leaves empty, so the two labels of the expandable text
    // and both trailing strings can be seen in their places.
    const ContextViewModel prose{
        "Context",
        {ContextContent::Prose{{"Met at work", {ExpansionPolicy::Expandable{"more", "less"}}}}},
        "About",
        "Help"};
    // A text is an eight-byte length and then its characters, and a case is a four-byte index. The
    // empty placeholder still writes both, 12 zero bytes in all, so empty never means left out.
    wire::testing::expect_layouts({
        layout("EmptyPlaceholderIsIndexAndZeroLength",
               ContextContent{ContextContent::Placeholder{""}}, concat({index(0), zero_count})),
        layout("WithoutHelpEndsInTwoZeroLengths", placeholder_context(),
               concat({text("Context"), index(0), text("Why?"), zero_count, zero_count})),
        layout("ProseIsIndexOneAndItsText", prose,
               concat({text("Context"), index(1), text("Met at work"), index(1), text("more"),
                       text("less"), text("About"), text("Help")})),
    });
}

TEST(ProfileLayout, HeatmapDaysSpansAndGrid) {
    HistoryHeatmapGridViewModel one_column;
    // A single month span with no year and a width of 1, matching the one cell that each weekday
    // row receives below.
    one_column.months = {{std::nullopt, "Mar", 1}};
    // Pointers are used so that the push reaches the grid's own rows. All seven must get a cell,
    // because each row is written with its own count.
    for (auto* row :
         {&one_column.sundays, &one_column.mondays, &one_column.tuesdays, &one_column.wednesdays,
          &one_column.thursdays, &one_column.fridays, &one_column.saturdays}) {
        row->push_back({HistoryHeatmapDayViewModel::Excluded{}});
    }
    // Replaces the excluded cell rather than adding one, so the row still has length 1. The date
    // in active_day, 2 March 2026, is indeed a Monday.
    one_column.mondays[0] = {HistoryHeatmapDayViewModel::Active{active_day(33, 33)}};
    // The only row label that is set. The others stay empty and show up as zero counts in the
    // expected bytes.
    one_column.monday_label = "M";
    const Bytes excluded = index(0);
    // The span without a year takes 1 byte for the absent tag, 8 + 3 for "Feb" and 8 for the
    // number, 20 in all. The empty grid is eleven counts of 8 bytes, 88: the months, seven rows
    // and three labels. In the one-column grid a label stands directly before the second, fourth
    // and sixth rows, so "M" comes between the Sunday and Monday cells.
    wire::testing::expect_layouts({
        layout("SpanWithoutYearIs20Bytes", HistoryHeatmapSpanViewModel{std::nullopt, "Feb", 4},
               concat({hex("00"), text("Feb"), u64(4)})),
        layout("SpanWithYearBeforeLabel", HistoryHeatmapSpanViewModel{"2026", "Jan", 2},
               concat({hex("01"), text("2026"), text("Jan"), u64(2)})),
        layout("ExcludedIsFourZeroBytes",
               HistoryHeatmapDayViewModel{HistoryHeatmapDayViewModel::Excluded{}}, "00 00 00 00"),
        layout("InactiveDay",
               HistoryHeatmapDayViewModel{
                   HistoryHeatmapDayViewModel::Inactive{{"2026-03-03", "No entries"}}},
               concat({index(1), text("2026-03-03"), text("No entries")})),
        layout("ActiveDayFieldsFollowOneAnother", active_day(33, 33), active_day_bytes(33, 33)),
        layout("ActiveDayAtTheByteLimits", active_day(255, 100), active_day_bytes(255, 100)),
        layout("ActiveDayIsCaseTwo",
               HistoryHeatmapDayViewModel{HistoryHeatmapDayViewModel::Active{active_day(10, 20)}},
               concat({index(2), active_day_bytes(10, 20)})),
        layout("EmptyGridIs88ZeroBytes", HistoryHeatmapGridViewModel{}, Bytes(88, 0)),
        layout("OneColumnGrid", one_column,
               concat({u64(1),   hex("00"), text("Mar"), u64(1),   u64(1),
                       excluded, text("M"), u64(1),      index(2), active_day_bytes(33, 33),
                       u64(1),   excluded,  zero_count,  u64(1),   excluded,
                       u64(1),   excluded,  zero_count,  u64(1),   excluded,
                       u64(1),   excluded})),
        layout("EmptyHeatmapIsCaseZeroAndItsMessage",
               HistoryHeatmapViewModel{HistoryHeatmapViewModel::Empty{{"None yet"}}},
               concat({index(0), text("None yet")})),
    });
}

TEST(ProfileLayout, TrendAndRecentEntry) {
    // Both long texts are empty with the Full policy, to show that an empty text is still written
    // as a zero length and a policy index, with no tag byte to say whether it is there.
    RecentJournalEntryViewModel entry{"e1",
                                      plain_command("Call", CommandAction::NavigateTasks),
                                      "Call",
                                      "Event",
                                      icon::AppIcon::Event,
                                      color::AppColor::Event,
                                      "Monday",
                                      "Observations",
                                      {"", {ExpansionPolicy::Full{}}},
                                      "Reaction",
                                      Sentiment::Neutral,
                                      color::AppColor::SentimentNeutral,
                                      icon::AppIcon::SentimentNeutral,
                                      "Neutral",
                                      "Comments",
                                      {"", {ExpansionPolicy::Full{}}},
                                      "a"};
    // Takes the number from the enum, so the expected icons follow it if it is renumbered. The
    // colors are written as plain numbers and would make the test fail instead.
    const auto icon_of = [](icon::AppIcon icon) { return index(static_cast<std::uint32_t>(icon)); };
    // The trend alternates count and color, negative 10, neutral 11, positive 12, then one text. A
    // positive count of 2 to the power 32 needs a fifth byte, so a count cut to 32 bits would
    // arrive as 0.
    wire::testing::expect_layouts({
        layout("ZeroTrendIs44Bytes", SentimentTrendViewModel{},
               concat({u64(0), index(10), u64(0), index(11), u64(0), index(12), zero_count})),
        layout("CountsBeyond32Bits",
               SentimentTrendViewModel{0, color::AppColor::SentimentNegative, 0,
                                       color::AppColor::SentimentNeutral, 4294967296ULL,
                                       color::AppColor::SentimentPositive, "t"},
               concat({u64(0), index(10), u64(0), index(11), u64(4294967296ULL), index(12),
                       text("t")})),
        layout("EntryWithEmptyTextsHasNoOptionTags", entry,
               concat({text("e1"), plain_command_bytes("Call", CommandAction::NavigateTasks),
                       text("Call"), text("Event"), icon_of(icon::AppIcon::Event), index(3),
                       text("Monday"), text("Observations"), zero_count, index(0), text("Reaction"),
                       index(1), index(11), icon_of(icon::AppIcon::SentimentNeutral),
                       text("Neutral"), text("Comments"), zero_count, index(0), text("a")})),
    });
    // Three pairs of an 8-byte count and a 4-byte color make 36, and the empty text adds 8.
    EXPECT_EQ(bytes_of(SentimentTrendViewModel{}).size(), 44U);
}

TEST(ProfileLayout, SectionAndScreens) {
    auto section = empty_profile();
    // Between the two commands the same shape comes three times: an empty count, an icon, a color
    // and two more empty counts, for Event, Commitment and Schedule. empty_profile sets none of
    // these, so the icons and colors are the section's own defaults. The single 01 byte after them
    // is the flag for task targets.
    const Bytes section_bytes =
        concat({bytes_of(placeholder_context()),
                zero_count,
                plain_command_bytes("Upcoming", CommandAction::NavigateTasks),
                zero_count,
                index(static_cast<std::uint32_t>(icon::AppIcon::Event)),
                index(3),
                zero_count,
                zero_count,
                zero_count,
                index(static_cast<std::uint32_t>(icon::AppIcon::Commitment)),
                index(2),
                zero_count,
                zero_count,
                zero_count,
                index(static_cast<std::uint32_t>(icon::AppIcon::Schedule)),
                index(8),
                zero_count,
                zero_count,
                hex("01"),
                zero_count,
                plain_command_bytes("History", CommandAction::NavigateTasks),
                index(0),
                text("None yet")});
    // Set to true so that its byte stands out among the zeros around it. The screens below call
    // empty_profile() again and so carry the flag at its default.
    section.shows_task_targets = true;

    // No id is given, which encodes as an absent tag, and the kind is left at its default, index
    // 0.
    IndividualDetailsScreenViewModel user;
    user.name = "Ada";
    user.profile = empty_profile();
    user.recent_entries_title = "Recent";

    // Starts as a copy of the user's screen, so the expected bytes differ only in the id, the kind
    // and the moves set below.
    IndividualDetailsScreenViewModel contact = user;
    contact.id = "c1";
    contact.kind = task_summaries::target::TargetKindViewModel::Contact;
    // An empty list that is present, as opposed to no list. The last tag becomes 01 and a zero
    // count follows it, where the user's screen ends in 00 with nothing after.
    contact.move_group_commands = std::vector<components::command::Command>{};

    const contact_group::ContactGroupViewModel align{ContactGroup::Align, "Align", std::nullopt,
                                                     icon::AppIcon::Align, color::AppColor::Align};
    const move_contact_group::ContactGroupMoveTargetViewModel target{ContactGroup::Align, true,
                                                                     std::nullopt, time_changed()};
    // The content holds its Empty case, so the bytes go from index 0 straight to the context, then
    // the empty state, and the move target comes last.
    const GroupScreenViewModel empty_group{
        align, 0, "0 people",
        GroupScreenContentViewModel{GroupScreenContentViewModel::Empty{
            placeholder_context(),
            GroupEmptyStateViewModel{"Nobody", plain_command("Add", CommandAction::AddContact)}}},
        target};
    wire::testing::expect_layouts({
        layout("SectionWithoutRows", section, section_bytes),
        layout("UsersScreenWithEveryOptionAbsent", user,
               concat({hex("00"), index(0), text("Ada"), index(0), hex("00 00 00"),
                       bytes_of(empty_profile()), text("Recent"), zero_count, hex("00 00 00 00")})),
        layout("PresentEmptyMovesAreNotAbsent", contact,
               concat({hex("01"), text("c1"), index(1), text("Ada"), index(0), hex("00 00 00"),
                       bytes_of(empty_profile()), text("Recent"), zero_count, hex("00 00 00 01"),
                       zero_count})),
        layout("EmptyGroupIsContextThenEmptyState", empty_group,
               concat({bytes_of(align), u64(0), text("0 people"), index(0),
                       bytes_of(placeholder_context()), text("Nobody"),
                       plain_command_bytes("Add", CommandAction::AddContact), bytes_of(target)})),
    });
}

TEST(ProfileLayout, RefusedIndices) {
    // Cases are numbered from 0, so the first index past the end equals the number of cases: days
    // use 0, 1 and 2, and 3 is refused. The bytes stop right after the bad index, so it must be
    // refused when it is read, before any payload is looked for. The color and kind checks put
    // valid fields first, which shows that a bad index inside a larger value is refused too and
    // reported under its own type's name.
    wire::testing::expect_refusals({
        refused_index<ContextContent>("Context2", index(2), "ContextContent", 2, 2),
        refused_index<HistoryHeatmapDayViewModel>("Day3", index(3), "HistoryHeatmapDayViewModel", 3,
                                                  3),
        refused_index<HistoryHeatmapViewModel>("Heatmap2", index(2), "HistoryHeatmapViewModel", 2,
                                               2),
        refused_index<GroupScreenContentViewModel>("Content2", index(2),
                                                   "GroupScreenContentViewModel", 2, 2),
        refused_index<SentimentTrendViewModel>(
            "NeutralColor13", concat({u64(0), index(10), u64(0), index(13)}), "AppColor", 13, 13),
        refused_index<IndividualDetailsScreenViewModel>("Kind2", concat({hex("00"), index(2)}),
                                                        "TargetKindViewModel", 2, 2),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
