// Byte layouts of the sidebar's tile figures, paging, status footer, selection, contact list and
// filter, which the core writes and the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {
namespace {

using cloud_session::ConnectionStatusViewModel;
using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using components::testing::time_changed_bytes;
using sidebar_count_view_model::SidebarCountViewModel;
using task_summaries::filter::ListPaginationViewModel;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_boolean;
using wire::testing::refused_index;
using wire::testing::refused_option_tag;
using wire::testing::text;
using wire::testing::zero_count;
using Sync = WorkspaceConductorSyncStatusViewModel;

// Eight bytes, lowest first: the shift brings byte i down and the cast drops what lies above it.
// 25 becomes 19 and seven zeros, 258 becomes 02 01 and six zeros.
Bytes u64(std::uint64_t value) {
    Bytes bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    return bytes;
}

// A nested value as its own codec writes it; its own table checks those bytes.
template <class T>
Bytes bytes_of(const T& value) {
    // Used for the nested parts of an expectation, so a change to, say, how a group's look is
    // written leaves the tables here right.
    return wire::encode(value, wire::Side::core).value();
}

// Shared by the row, the section and the tile, so one set of nested bytes serves all three
// expectations.
contact_group::ContactGroupViewModel guide_look() {
    return {ContactGroup::Guide, "G", std::nullopt, icon::AppIcon::Guide, color::AppColor::Guide};
}

// An enabled target with nothing dragged over it: the candidate is absent, and a plain time event
// serves as the one that clears it.
move_contact_group::ContactGroupMoveTargetViewModel guide_target() {
    return {ContactGroup::Guide, true, std::nullopt, time_changed()};
}

// The smallest full row: no avatar, no group moves and no lifecycle command. It is inactive so
// that its lifecycle is written as case 1 and cannot be mistaken for a zeroed field.
SidebarContactViewModel row() {
    return {"ab",
            "Ann",
            {avatar::AvatarStatusViewModel::None{}},
            guide_look(),
            {ContactLifecycle::Inactive, "i"},
            plain_command("Ann", CommandAction::NavigateContact),
            plain_command("E", CommandAction::EditContact),
            {},
            std::nullopt};
}

Bytes row_bytes() {
    // Must follow the order of the fields in row(): id, name, avatar case 0, group look, lifecycle
    // case 1 with its label, the open and edit commands, then a zero count for the moves and a 00
    // tag for the absent lifecycle command.
    return concat({text("ab"), text("Ann"), index(0), bytes_of(guide_look()), index(1), text("i"),
                   plain_command_bytes("Ann", CommandAction::NavigateContact),
                   plain_command_bytes("E", CommandAction::EditContact), zero_count, hex("00")});
}

TEST(SidebarLayout, FiguresPagingAndSelection) {
    // A case is written as a four-byte index, lowest byte first, followed by what the case holds,
    // so Tasks is 01 00 00 00 and nothing more. An optional value is a tag byte, 00 or 01, and the
    // value only after 01: a page without a limit takes 8 + 8 + 1 = 17 bytes, one with a limit 25.
    // A selected group carries two indexes, 4 for the selection's case and 3 for Network.
    wire::testing::expect_layouts({
        layout("CountZeroIsAFigure", SidebarCountViewModel{SidebarCountViewModel::Count{0}},
               concat({index(1), u64(0)})),
        layout("EmptyWithoutLabel", SidebarCountViewModel{SidebarCountViewModel::Empty{""}},
               concat({index(0), zero_count})),
        layout("EmptyWithLabel", SidebarCountViewModel{SidebarCountViewModel::Empty{"No"}},
               concat({index(0), text("No")})),
        layout("PageWithoutLimit", ListPaginationViewModel{3, 0, std::nullopt},
               concat({u64(3), u64(0), hex("00")})),
        layout("PageOf25From20", ListPaginationViewModel{40, 20, 25},
               concat({u64(40), u64(20), hex("01"), u64(25)})),
        layout("SelectionAccount", SidebarSelectionViewModel{SidebarSelectionViewModel::Account{}},
               index(0)),
        layout("SelectionTasks", SidebarSelectionViewModel{SidebarSelectionViewModel::Tasks{}},
               "01 00 00 00"),
        layout("SelectionContact",
               SidebarSelectionViewModel{SidebarSelectionViewModel::Contact{"ab"}},
               concat({index(3), text("ab")})),
        layout("SelectionGroup",
               SidebarSelectionViewModel{SidebarSelectionViewModel::Group{ContactGroup::Network}},
               concat({index(4), index(3)})),
    });
    // Equality has to look inside the case: both are Empty and differ in the label alone.
    EXPECT_NE(SidebarCountViewModel{SidebarCountViewModel::Empty{"a"}},
              SidebarCountViewModel{SidebarCountViewModel::Empty{"b"}});
}

TEST(SidebarLayout, StatusFooter) {
    // The order is connection, its label, sync state, its label, cursor, and the last four are
    // optional, each with a tag of its own. The codec ties none of them together, so a cursor can
    // be written without a sync state. A cursor takes four bytes, and cursor 0 is 01 00 00 00 00,
    // which differs from the single 00 of no cursor.
    wire::testing::expect_layouts({
        layout(
            "OnlineSyncedAtCursor7",
            SidebarStatusViewModel{ConnectionStatusViewModel::Online, std::nullopt, Sync::Synced,
                                   "ok", 7},
            concat({hex("01 00 00 00 00 01 00 00 00 00 01"), text("ok"), hex("01 07 00 00 00")})),
        layout("OfflineWithoutSync",
               SidebarStatusViewModel{ConnectionStatusViewModel::Offline, "Off", std::nullopt,
                                      std::nullopt, std::nullopt},
               concat({index(3), hex("01"), text("Off"), hex("00 00 00")})),
        layout("CursorWithoutSyncStatus",
               SidebarStatusViewModel{ConnectionStatusViewModel::Online, std::nullopt, std::nullopt,
                                      std::nullopt, 7},
               concat({index(1), hex("00 00 00 01 07 00 00 00")})),
        layout("WaitingIsCase4",
               SidebarStatusViewModel{ConnectionStatusViewModel::Connecting, std::nullopt,
                                      Sync::WaitingForRingRefresh, "w", 0},
               concat({index(0), hex("00 01"), index(4), hex("01"), text("w"),
                       hex("01 00 00 00 00")})),
    });
    // Adds up as 4 for the connection, 1 for its absent label, 1 + 4 for the sync state, 1 + 8 + 2
    // for the label "ok" with its eight-byte length, and 1 + 4 for the cursor.
    EXPECT_EQ(bytes_of(SidebarStatusViewModel{ConnectionStatusViewModel::Online, std::nullopt,
                                              Sync::Synced, "ok", 7})
                  .size(),
              26U);
}

TEST(SidebarLayout, ContactListAndFilter) {
    // On the wire the parts keep this order: look, help, count, open command, move target.
    SidebarContactGroupSummaryViewModel tile{
        guide_look(), "h", SidebarCountViewModel{SidebarCountViewModel::Count{2}},
        plain_command("G", CommandAction::NavigateGroup), guide_target()};
    // The two empty lists are the group choices and the lifecycle choices, each written after its
    // own label. They come out as zero counts, so the table sees the labels and the search field
    // in their places.
    SidebarContactsFilterViewModel filter{"F", "G", {},
                                          "L", {},  {"S", std::nullopt, {"a", {}}, {}, {}}};
    // Both kinds of choice start with the label and the selected byte. A group choice goes on with
    // an optional group, where 00 means all groups and 01 02 00 00 00 means Guide, while a
    // lifecycle choice goes on with a plain index, where All is case 2 and not an absent value. In
    // the section, the hex is 00 for no help followed by an eight-byte count of one row.
    wire::testing::expect_layouts({
        layout("AllGroupsChoice",
               SidebarContactGroupFilterChoiceViewModel{"All", true, std::nullopt, time_changed()},
               concat({text("All"), hex("01 00"), time_changed_bytes()})),
        layout("GuideChoice",
               SidebarContactGroupFilterChoiceViewModel{"G", false, ContactGroup::Guide,
                                                        time_changed()},
               concat({text("G"), hex("00 01 02 00 00 00"), time_changed_bytes()})),
        layout("NetworkChoice",
               SidebarContactGroupFilterChoiceViewModel{"N", false, ContactGroup::Network,
                                                        time_changed()},
               concat({text("N"), hex("00 01 03 00 00 00"), time_changed_bytes()})),
        layout("AllLifecycleChoice",
               SidebarContactLifecycleFilterChoiceViewModel{
                   "All", false, ContactLifecycleFilterViewModel::All, time_changed()},
               concat({text("All"), hex("00 02 00 00 00"), time_changed_bytes()})),
        layout("ActiveLifecycleChoice",
               SidebarContactLifecycleFilterChoiceViewModel{
                   "A", true, ContactLifecycleFilterViewModel::Active, time_changed()},
               concat({text("A"), hex("01 00 00 00 00"), time_changed_bytes()})),
        layout("RowWithoutMovesOrLifecycleCommand", row(), row_bytes()),
        layout("SectionWithoutHelp",
               SidebarContactSectionViewModel{guide_look(), std::nullopt, {row()}, guide_target()},
               concat({bytes_of(guide_look()), hex("00 01 00 00 00 00 00 00 00"), row_bytes(),
                       bytes_of(guide_target())})),
        layout("SectionFromHandMadeBytesWithoutRows",
               SidebarContactSectionViewModel{guide_look(), "h", {}, guide_target()},
               concat({bytes_of(guide_look()), hex("01"), text("h"), zero_count,
                       bytes_of(guide_target())})),
        layout("TileWithHelp", tile,
               concat({bytes_of(guide_look()), hex("01"), text("h"), index(1), u64(2),
                       plain_command_bytes("G", CommandAction::NavigateGroup),
                       bytes_of(guide_target())})),
        layout("FilterWithoutChoices", filter,
               concat({text("F"), text("G"), zero_count, text("L"), zero_count,
                       bytes_of(filter.search)})),
    });
}

TEST(SidebarLayout, RefusedBytes) {
    // The label and an unselected flag, with which both choice types begin. The byte after it is
    // the group's option tag in one and the start of the lifecycle index in the other.
    const Bytes guide_choice_head = concat({text("G"), hex("00")});
    // Each input ends at the value to be refused, so the reader has to stop there and name it. The
    // indexes are the first ones past the last case: 2 after the count's cases 0 and 1, 4 after
    // the four groups, 3 after the three lifecycles. Flags and option tags allow 0 and 1, so 2 is
    // refused.
    wire::testing::expect_refusals({
        refused_index<SidebarCountViewModel>("Count2", index(2), "SidebarCountViewModel", 2, 2),
        refused_index<SidebarSelectionViewModel>("Selection5", index(5),
                                                 "SidebarSelectionViewModel", 5, 5),
        refused_boolean<SidebarContactGroupFilterChoiceViewModel>(
            "SelectedTwo", concat({text("G"), hex("02")}), 2),
        refused_option_tag<SidebarContactGroupFilterChoiceViewModel>(
            "GroupTagTwo", concat({guide_choice_head, hex("02")}), 2),
        refused_index<SidebarContactGroupFilterChoiceViewModel>(
            "Group4", concat({guide_choice_head, hex("01"), index(4)}), "ContactGroup", 4, 4),
        refused_index<SidebarContactLifecycleFilterChoiceViewModel>(
            "Lifecycle3", concat({guide_choice_head, index(3)}), "ContactLifecycleFilterViewModel",
            3, 3),
        refused_option_tag<SidebarStatusViewModel>("ConnectionLabelTagTwo",
                                                   concat({index(1), hex("02")}), 2),
    });
}

TEST(SidebarLayout, AWholeSidebarReadsBackEqualAndDiffersByCursorOrSelection) {
    // Fields not set below keep their defaults and make the round trip with the rest.
    SidebarViewModel sidebar;
    sidebar.title = "People";
    sidebar.status = {ConnectionStatusViewModel::Online, std::nullopt, Sync::Synced, "ok", 7};
    sidebar.selection = SidebarSelectionViewModel{SidebarSelectionViewModel::Contact{"ab"}};
    // One section with one row, so that a nested list and the row inside it are read back too.
    sidebar.contact_sections = {{guide_look(), std::nullopt, {row()}, guide_target()}};
    sidebar.contact_pagination = {1, 0, std::nullopt};
    // The same bytes, written by the core, have to read back alike on both sides.
    for (const auto side : {wire::Side::core, wire::Side::shell}) {
        const auto decoded = wire::decode<SidebarViewModel>(bytes_of(sidebar), side);
        // Stops before value() is used on a failed read and prints the reader's message.
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_EQ(decoded.value(), sidebar);
        // Equal sidebars must hash alike, or a comparison by hash would see a change where there
        // is none.
        EXPECT_EQ(wire::hash(decoded.value()), wire::hash(sidebar));
    }
    // Each copy differs from the original in one nested value. The other contact keeps the same
    // selection case and an id of the same length, so the text itself has to be compared.
    auto other_cursor = sidebar;
    other_cursor.status.sync_cursor = 8;
    auto other_contact = sidebar;
    other_contact.selection = SidebarSelectionViewModel{SidebarSelectionViewModel::Contact{"ac"}};
    EXPECT_NE(other_cursor, sidebar);
    EXPECT_NE(other_contact, sidebar);
    auto with_lifecycle_command = row();
    // A command with nothing but defaults: its presence alone makes the row differ.
    with_lifecycle_command.lifecycle_command =
        workspace_activity::active::ContactLifecycleCommandViewModel{};
    EXPECT_NE(with_lifecycle_command, row());
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::sidebar
