// Byte layouts of date pickers, groups, owners, lifecycles, move targets and avatars.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence_section.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::components {
namespace {

using authenticated::active::ready::avatar::AvatarContentViewModel;
using authenticated::active::ready::avatar::AvatarStatusViewModel;
using authenticated::active::ready::contact_group::ContactGroup;
using authenticated::active::ready::contact_group::ContactGroupValue;
using authenticated::active::ready::contact_group::ContactGroupViewModel;
using authenticated::active::ready::move_contact_group::ContactGroupMoveCandidateViewModel;
using authenticated::active::ready::move_contact_group::ContactGroupMoveTargetViewModel;
using authenticated::active::ready::ownership::Owner;
using authenticated::active::ready::ownership::OwnershipViewModel;
using authenticated::active::ready::ownership::OwnershipVisibilityViewModel;
using authenticated::active::ready::sidebar::ContactLifecycle;
using authenticated::active::ready::sidebar::ContactLifecycleFilterViewModel;
using authenticated::active::ready::sidebar::ContactLifecycleValue;
using authenticated::active::ready::workspace_activity::active::ContactLifecycleViewModel;
using authenticated::active::ready::workspace_activity::active::RecurrenceSectionViewModel;
using authenticated::active::ready::workspace_activity::active::recurrence::
    RecurrenceEditorGroupKind;
using command::CommandAction;
using date::CustomDateWorkflowViewModel;
using date::DatePickerOptionViewModel;
using date::DatePickerViewModel;
using form::AvatarEditorPreviewViewModel;
using form::AvatarEditorViewModel;
using testing::plain_command;
using testing::plain_command_bytes;
using testing::time_changed;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// An option is its id, label, a one-byte selected flag and an event. A picker puts a counted list
// of options between its title and an optional custom entry.
TEST(DatePickerLayout, PickersOptionsAndTheCustomEntry) {
    // The second string, the expression, is empty and is written as a bare zero length. Those are
    // the same eight bytes as an empty list, hence zero_count for a string below.
    const CustomDateWorkflowViewModel custom{"Custom date", "",
                                             plain_command("Done", CommandAction::SelectDate),
                                             plain_command("Cancel", CommandAction::Cancel)};
    // The event from time_changed() takes four bytes, index 2 with nothing after it. The empty
    // picker comes to 12 bytes for the title, 8 for the count and 1 for the custom tag, 21 in all;
    // an option's bytes go between the count and that tag.
    wire::testing::expect_layouts({
        layout("Empty", DatePickerViewModel{"Date", {}, std::nullopt},
               concat({text("Date"), zero_count, hex("00")})),
        layout(
            "OneSelectedOption",
            DatePickerViewModel{"Date", {{"none", "No date", true, time_changed()}}, std::nullopt},
            concat({text("Date"), hex("01 00 00 00 00 00 00 00"), text("none"), text("No date"),
                    hex("01"), index(2), hex("00")})),
        layout("UnselectedOption",
               DatePickerOptionViewModel{"custom", "Custom date", false, time_changed()},
               concat({text("custom"), text("Custom date"), hex("00"), index(2)})),
        // An empty expression still carries both commands.
        layout("CustomEntryWithEmptyExpression", custom,
               concat({text("Custom date"), zero_count,
                       plain_command_bytes("Done", CommandAction::SelectDate),
                       plain_command_bytes("Cancel", CommandAction::Cancel)})),
    });
    // Both inputs stop at the bad byte. The first passes a title and an empty list to reach the
    // tag; the second needs a count of 1 and both strings of the option to reach its selected
    // flag. Tag and flag alike take 0 or 1, so 2 is the smallest wrong value.
    wire::testing::expect_refusals({
        wire::testing::refused_option_tag<DatePickerViewModel>(
            "CustomTagTwo", concat({text("Date"), zero_count, hex("02")}), 2),
        wire::testing::refused_boolean<DatePickerViewModel>(
            "SelectedTwo",
            concat({text("Date"), hex("01 00 00 00 00 00 00 00"), text("none"), text("No date"),
                    hex("02")}),
            2),
    });
    // Options are compared in order, so swapping them makes a different picker. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_NE(
        (DatePickerViewModel{"Date",
                             {{"a", "A", false, time_changed()}, {"b", "B", false, time_changed()}},
                             std::nullopt}),
        (DatePickerViewModel{"Date",
                             {{"b", "B", false, time_changed()}, {"a", "A", false, time_changed()}},
                             std::nullopt}));
}

// Enums are written as four-byte little-endian indices, so moving a case changes the bytes. Each
// enum is numbered on its own: Network is group 3, icon 14 (its place in AppIcon counted from 0)
// and color 5.
TEST(PeopleLayout, GroupsLifecyclesAndOwners) {
    // A group under its default name leaves the optional string out, at the cost of one zero byte.
    // Align shown as Core carries both names: 4 + 12 + 1 + 13 + 4 + 4 = 38 bytes, against 4 + 15 +
    // 1 + 4 + 4 = 28 for Network.
    wire::testing::expect_layouts({
        layout("NetworkUnderItsDefaultName",
               ContactGroupViewModel{ContactGroup::Network, "Network", std::nullopt,
                                     icon::AppIcon::Network, color::AppColor::Network},
               concat({index(3), text("Network"), hex("00"), index(14), index(5)})),
        layout("AlignUnderANameOfItsOwn",
               ContactGroupViewModel{ContactGroup::Align, "Core", "Align", icon::AppIcon::Align,
                                     color::AppColor::Align},
               concat({index(0), text("Core"), hex("01"), text("Align"), index(3), index(0)})),
        layout("GroupValue", ContactGroupValue{ContactGroup::Guide, "G"},
               concat({index(2), text("G")})),
        // Twenty bytes: the index, the length, eight letters.
        layout(
            "InactiveLifecycle", ContactLifecycleValue{ContactLifecycle::Inactive, "Inactive"},
            concat({hex("01 00 00 00 08 00 00 00 00 00 00 00"), hex("49 6E 61 63 74 69 76 65")})),
        layout("FilterAll", ContactLifecycleFilterViewModel::All, "02 00 00 00"),
        layout("LifecycleInactive", ContactLifecycleViewModel::Inactive, "01 00 00 00"),
        layout("TheirsExplicit",
               OwnershipViewModel{Owner::Theirs, "Theirs", OwnershipVisibilityViewModel::Explicit},
               concat({index(1), text("Theirs"), index(1)})),
        layout("RecurrenceGroupMonthDays", RecurrenceEditorGroupKind::MonthDays, "06 00 00 00"),
    });
}

// The byte pairs 01 00 and 01 01 below each join two fields, the target's flag and then the tag of
// its optional candidate.
TEST(PeopleLayout, MoveTargets) {
    const ContactGroupMoveTargetViewModel without{ContactGroup::Partner, true, std::nullopt,
                                                  time_changed()};
    // Adding just the candidate to a copy shows where its bytes land: between its tag and the
    // event, which stays last. The event therefore has no fixed offset; it starts at byte 6 only
    // when there is no candidate.
    ContactGroupMoveTargetViewModel with = without;
    with.candidate = ContactGroupMoveCandidateViewModel{
        "c", false, plain_command("Move to Partner", CommandAction::MoveContactGroup)};
    wire::testing::expect_layouts({
        layout("WithoutCandidate", without, concat({index(1), hex("01 00"), index(2)})),
        layout("WithCandidate", with,
               concat({index(1), hex("01 01"), text("c"), hex("00"),
                       plain_command_bytes("Move to Partner", CommandAction::MoveContactGroup),
                       index(2)})),
    });
}

// Fills the editor's thirteen members by position and leaves the caller the preview and the
// removal text. The filler strings all differ, so two swapped members would show in the bytes. A
// member added or moved in the struct has to be matched here and in the expected layout.
AvatarEditorViewModel editor(AvatarEditorPreviewViewModel preview,
                             std::optional<std::string> remove) {
    // The last value, 4 MiB, is 4 * 1024 * 1024 = 4194304, or 400000 in hex, which reads 00 00 40
    // and five zero bytes in little-endian order.
    return {"Avatar",
            "Ada",
            std::move(preview),
            "Avatar for Ada",
            "S",
            "P",
            std::move(remove),
            "E",
            "I",
            "U",
            "D",
            "O",
            form::kAvatarMaximumBytes};
}

TEST(AvatarLayout, StatusesPreviewsAndTheEditor) {
    // One choice sits inside another, so this value is two indices: 0 for Saved, then 0 for a
    // status of None. The editor's layout shows them as index(0) twice.
    const AvatarEditorPreviewViewModel saved_none{
        AvatarEditorPreviewViewModel::Saved{AvatarStatusViewModel{AvatarStatusViewModel::None{}}}};
    // An empty selection and no preview are different states: the first is index 1 and a zero
    // count, 12 bytes, the second index 2 alone, 4 bytes. Ready is 4 + 8 + 3 = 15 bytes, as the
    // content's wrapper adds none.
    wire::testing::expect_layouts({
        layout("None", AvatarStatusViewModel{AvatarStatusViewModel::None{}}, "00 00 00 00"),
        layout("Ready",
               AvatarStatusViewModel{AvatarStatusViewModel::Ready{AvatarContentViewModel{{"a/b"}}}},
               concat({index(1), text("a/b")})),
        layout("Hydrating", AvatarStatusViewModel{AvatarStatusViewModel::Hydrating{}},
               "02 00 00 00"),
        layout("Unavailable", AvatarStatusViewModel{AvatarStatusViewModel::Unavailable{}},
               "03 00 00 00"),
        layout("SavedHydrating",
               AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Saved{
                   AvatarStatusViewModel{AvatarStatusViewModel::Hydrating{}}}},
               "00 00 00 00 02 00 00 00"),
        layout("SelectedNothing",
               AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Selected{}},
               concat({index(1), zero_count})),
        layout("PreviewNone", AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::None{}},
               "02 00 00 00"),
        // Nothing to remove: one zero byte between the paste label and the error title; the
        // limit of 4 MiB closes the editor.
        layout("EditorWithNothingToRemove", editor(saved_none, std::nullopt),
               concat({text("Avatar"), text("Ada"), index(0), index(0), text("Avatar for Ada"),
                       text("S"), text("P"), hex("00"), text("E"), text("I"), text("U"), text("D"),
                       text("O"), hex("00 00 40 00 00 00 00 00")})),
    });
    const AvatarEditorPreviewViewModel picked{AvatarEditorPreviewViewModel::Selected{{1, 2}}};
    EXPECT_EQ(picked,
              (AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Selected{{1, 2}}}));
    // The two previews are built separately, so the hash has to follow the content. Equal values
    // with unequal hashes would break anything that looks them up or compares them by hash.
    EXPECT_EQ(
        wire::hash(picked),
        wire::hash(AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::Selected{{1, 2}}}));
    // A saved avatar that is empty is not the same as no preview; the outer indices are 0 and 2.
    EXPECT_NE(saved_none, AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::None{}});
}

// Each input holds the first index past the last case of the type at fault. Counting from 0, that
// index equals the number of cases, so the two numbers in a row agree.
TEST(PeopleLayout, IndicesBeyondTheCasesAreRefused) {
    // The expected name is that of the type where decoding fails, not the one asked for.
    // Visibility2 gets past owner 0 and an empty label before its bad index, and is reported as
    // OwnershipVisibilityViewModel; Group4 is reported as ContactGroup although a
    // ContactGroupValue was decoded.
    wire::testing::expect_refusals({
        refused_index<AvatarStatusViewModel>("Status4", index(4), "AvatarStatusViewModel", 4, 4),
        refused_index<AvatarEditorPreviewViewModel>("Preview3", index(3),
                                                    "AvatarEditorPreviewViewModel", 3, 3),
        refused_index<OwnershipViewModel>("Visibility2", concat({index(0), zero_count, index(2)}),
                                          "OwnershipVisibilityViewModel", 2, 2),
        refused_index<ContactLifecycleViewModel>("Lifecycle2", index(2),
                                                 "ContactLifecycleViewModel", 2, 2),
        refused_index<ContactLifecycleFilterViewModel>("Filter3", index(3),
                                                       "ContactLifecycleFilterViewModel", 3, 3),
        refused_index<ContactGroupValue>("Group4", index(4), "ContactGroup", 4, 4),
        refused_index<OwnershipViewModel>("Owner2", index(2), "Owner", 2, 2),
        refused_index<RecurrenceEditorGroupKind>("GroupKind7", index(7),
                                                 "RecurrenceEditorGroupKind", 7, 7),
    });
    // Five bytes for a lifecycle: the shell refuses the one left over, the core ignores it.
    EXPECT_FALSE(wire::decode<ContactLifecycleViewModel>(hex("01 00 00 00 00"), wire::Side::shell)
                     .has_value());
}

TEST(PeopleLayout, ARecurrenceSectionWithoutDatesOrExpression) {
    // Only the label is set, so the other bytes come from the section's own defaults and a changed
    // default fails this test. The leading index of 14 shows that these defaults are not all zero.
    RecurrenceSectionViewModel section;
    section.label = "R";
    // The parts add up to 4 + 9 + 4 + 2 + 8 + 1 = 28 bytes.
    EXPECT_EQ(wire::encode(section).value(),
              concat({index(14), text("R"), index(0), hex("00 00"), zero_count, hex("00")}));
}

}  // namespace
}  // namespace orvella::view::components
