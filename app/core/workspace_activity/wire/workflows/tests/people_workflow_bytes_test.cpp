// Byte layouts of the contact, user and group workflows and the contact confirmations: the cases
// without payload keep their places between those with one, and each decoder refuses an index
// past its cases.
#include <gtest/gtest.h>

#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using contact::ContactWorkflowEvent;
using contact_delete::ContactDeleteWorkflowEvent;
using contact_lifecycle::ContactLifecycleChange;
using contact_lifecycle::ContactLifecycleWorkflowEvent;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker_option::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using group::GroupWorkflowEvent;
using next_action_form::NextActionFormEvent;
using user::UserWorkflowEvent;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// Shared by the name, event name and context rows of several workflows, so those rows differ only
// in the indices before it. It has to match the expected bytes built below.
const TextContent people_typed_ada{"Ada", ContentSource::User};
// A user's typed "Ada": the text, then the source user.
const wire::testing::Bytes people_ada_bytes = concat({text("Ada"), index(0)});

// Builds a date choice through nested variants, each of which adds an index: Select is 0, Offset
// is 1 and NextYear is 7. Behind the contact workflow's EditDate, case 7, the whole row is 7, 0,
// 1, 7, where the first and last 7 belong to different types.
DatePickerEvent people_next_year() {
    return {DatePickerEvent::Select{DatePickerOption{DatePickerOption::Offset{
        temporal::offset::RelativeOffset{temporal::offset::RelativeOffset::NextYear{}}}}}};
}

// Cases without payload, such as ChooseEvent at 4 and ChooseDefer at 5, are nothing but their
// index, yet they still take up a number; dropping one would shift the event name, the date, the
// avatar, Save and Cancel after it.
TEST(PeopleWorkflowEventsLayout, ContactWorkflowCasesKeepTheirPlaces) {
    // Two picture bytes and an extension, enough to show a byte count, raw bytes and a present
    // optional text in one row.
    const orvella::commands::avatar::AvatarContent picture{{0xFF, 0xD8}, "jpg"};
    // SetAvatar is index 8, an eight-byte count of 2, the bytes FF D8, the tag 01 for a present
    // extension and then the text "jpg". Without picture bytes or extension only a zero count and
    // the tag 00 remain. The plain strings are hexadecimal, so Save at case 10 reads 0A and Cancel
    // at case 11 reads 0B.
    wire::testing::expect_layouts({
        layout("EditFirstName",
               ContactWorkflowEvent{ContactWorkflowEvent::EditFirstName{people_typed_ada}},
               concat({index(0), people_ada_bytes})),
        layout("EditContextBySystem",
               ContactWorkflowEvent{
                   ContactWorkflowEvent::EditContext{{"Chair", ContentSource::System}}},
               concat({index(2), text("Chair"), index(1)})),
        layout("SelectGroupNetwork",
               ContactWorkflowEvent{ContactWorkflowEvent::SelectGroup{
                   documents::people::group::ContactGroup::Network}},
               "03 00 00 00 03 00 00 00"),
        layout("ChooseEvent", ContactWorkflowEvent{ContactWorkflowEvent::ChooseEvent{}},
               "04 00 00 00"),
        layout("ChooseDefer", ContactWorkflowEvent{ContactWorkflowEvent::ChooseDefer{}},
               "05 00 00 00"),
        layout("EditEventName",
               ContactWorkflowEvent{ContactWorkflowEvent::EditEventName{people_typed_ada}},
               concat({index(6), people_ada_bytes})),
        layout("EditDateNextYear",
               ContactWorkflowEvent{ContactWorkflowEvent::EditDate{people_next_year()}},
               "07 00 00 00 00 00 00 00 01 00 00 00 07 00 00 00"),
        layout("SetAvatar", ContactWorkflowEvent{ContactWorkflowEvent::SetAvatar{picture}},
               concat({index(8), hex("02 00 00 00 00 00 00 00 FF D8 01"), text("jpg")})),
        layout("SetAvatarWithoutExtension",
               ContactWorkflowEvent{ContactWorkflowEvent::SetAvatar{{{}, std::nullopt}}},
               concat({index(8), wire::testing::zero_count, hex("00")})),
        layout("RemoveAvatar", ContactWorkflowEvent{ContactWorkflowEvent::RemoveAvatar{}},
               "09 00 00 00"),
        layout("Save", ContactWorkflowEvent{ContactWorkflowEvent::Save{}}, "0A 00 00 00"),
        layout("Cancel", ContactWorkflowEvent{ContactWorkflowEvent::Cancel{}}, "0B 00 00 00"),
    });
}

// The same payloads appear behind other numbers here: SetAvatar is 3 for a user and 8 for a
// contact, and Save is 5 for a user but 2 for a group. Deleting a contact has no form, so Confirm
// is 0, while the lifecycle workflow has the next-action form at 0 and Confirm at 1.
TEST(PeopleWorkflowEventsLayout, UserGroupAndConfirmations) {
    // In UserSetAvatar the hex holds a count of 1 in eight bytes, the picture byte 01 and then the
    // tag 01 for the extension; the last two are equal by coincidence of the sample.
    // GroupEditNameEmpty keeps its source after the zero count. LifecycleSubmitDate is 0 for the
    // next action, 3 for its EditDate and 3 for the picker's SubmitExpression. The last two rows
    // are a bare enumeration with no workflow around it.
    wire::testing::expect_layouts({
        layout("UserEditLastName",
               UserWorkflowEvent{UserWorkflowEvent::EditLastName{people_typed_ada}},
               concat({index(1), people_ada_bytes})),
        layout("UserSetAvatar", UserWorkflowEvent{UserWorkflowEvent::SetAvatar{{{0x01}, "png"}}},
               concat({index(3), hex("01 00 00 00 00 00 00 00 01 01"), text("png")})),
        layout("UserRemoveAvatar", UserWorkflowEvent{UserWorkflowEvent::RemoveAvatar{}},
               "04 00 00 00"),
        layout("UserSave", UserWorkflowEvent{UserWorkflowEvent::Save{}}, "05 00 00 00"),
        layout("UserCancel", UserWorkflowEvent{UserWorkflowEvent::Cancel{}}, "06 00 00 00"),
        layout("GroupEditNameEmpty",
               GroupWorkflowEvent{GroupWorkflowEvent::EditName{{"", ContentSource::User}}},
               concat({index(0), wire::testing::zero_count, index(0)})),
        layout("GroupEditContext",
               GroupWorkflowEvent{GroupWorkflowEvent::EditContext{people_typed_ada}},
               concat({index(1), people_ada_bytes})),
        layout("GroupSave", GroupWorkflowEvent{GroupWorkflowEvent::Save{}}, "02 00 00 00"),
        layout("GroupCancel", GroupWorkflowEvent{GroupWorkflowEvent::Cancel{}}, "03 00 00 00"),
        layout("ContactDeleteConfirm",
               ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Confirm{}}, "00 00 00 00"),
        layout("ContactDeleteCancel",
               ContactDeleteWorkflowEvent{ContactDeleteWorkflowEvent::Cancel{}}, "01 00 00 00"),
        layout("LifecycleChooseDefer",
               ContactLifecycleWorkflowEvent{ContactLifecycleWorkflowEvent::EditNextAction{
                   {NextActionFormEvent::ChooseDefer{}}}},
               "00 00 00 00 01 00 00 00"),
        layout("LifecycleEventName",
               ContactLifecycleWorkflowEvent{ContactLifecycleWorkflowEvent::EditNextAction{
                   {NextActionFormEvent::EditEventName{people_typed_ada}}}},
               concat({index(0), index(2), people_ada_bytes})),
        layout("LifecycleSubmitDate",
               ContactLifecycleWorkflowEvent{ContactLifecycleWorkflowEvent::EditNextAction{
                   {NextActionFormEvent::EditDate{{DatePickerEvent::SubmitExpression{}}}}}},
               "00 00 00 00 03 00 00 00 03 00 00 00"),
        layout("LifecycleConfirm",
               ContactLifecycleWorkflowEvent{ContactLifecycleWorkflowEvent::Confirm{}},
               "01 00 00 00"),
        layout("LifecycleCancel",
               ContactLifecycleWorkflowEvent{ContactLifecycleWorkflowEvent::Cancel{}},
               "02 00 00 00"),
        layout("MakeInactive", ContactLifecycleChange::MakeInactive, "00 00 00 00"),
        layout("MakeActive", ContactLifecycleChange::MakeActive, "01 00 00 00"),
    });
}

// The limits follow from the layouts: the contact workflow ends with Cancel at 11, so 12 is
// refused, and the group workflow ends at 3, so 4 is. A case added at the end needs a new layout
// row and a higher number here.
TEST(PeopleWorkflowEventsLayout, IndicesPastTheCasesAndBadPayloadsAreRefused) {
    // The nested rows fail only at their last index. TextSource has a valid case and a complete
    // text, and is refused because the source after them is 2 where only 0 and 1 exist. ThreeBytes
    // begins like Save, 0A, but an index is not accepted until all four bytes are there.
    // AvatarExtensionTag gets past an empty picture and fails on the tag 2, which shows that the
    // extension is read after the bytes.
    wire::testing::expect_refusals({
        refused_index<ContactWorkflowEvent>("Contact", index(12), "ContactWorkflowEvent", 12, 12),
        refused_index<UserWorkflowEvent>("User", index(7), "UserWorkflowEvent", 7, 7),
        refused_index<GroupWorkflowEvent>("Group", index(4), "GroupWorkflowEvent", 4, 4),
        refused_index<ContactDeleteWorkflowEvent>("ContactDelete", index(2),
                                                  "ContactDeleteWorkflowEvent", 2, 2),
        refused_index<ContactLifecycleWorkflowEvent>("Lifecycle", index(3),
                                                     "ContactLifecycleWorkflowEvent", 3, 3),
        refused_index<ContactLifecycleChange>("LifecycleChange", index(2), "ContactLifecycleChange",
                                              2, 2),
        refused_index<ContactLifecycleWorkflowEvent>("NextActionForm", concat({index(0), index(4)}),
                                                     "NextActionFormEvent", 4, 4),
        refused_index<ContactWorkflowEvent>("Group", concat({index(3), index(4)}), "ContactGroup",
                                            4, 4),
        refused_index<ContactWorkflowEvent>("TextSource", concat({index(0), text("Ada"), index(2)}),
                                            "ContentSource", 2, 2),
        refused_index<ContactWorkflowEvent>("DatePicker", concat({index(7), index(4)}),
                                            "DatePickerEvent", 4, 4),
        refused<ContactWorkflowEvent>("ThreeBytes", hex("0A 00 00"),
                                      "unexpected end of input: needed 4 bytes, 3 remain",
                                      "Input is too small"),
        refused<UserWorkflowEvent>("AvatarExtensionTag",
                                   concat({index(3), wire::testing::zero_count, hex("02")}),
                                   "invalid value: integer `2`, expected an option tag 0 or 1",
                                   "Incorrect value for option tag: 2"),
    });
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
