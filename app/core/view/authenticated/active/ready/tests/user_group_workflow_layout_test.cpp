// Byte layouts of the user's and a group's forms, as the core writes them and the shell reads
// them: both are title, form, save and cancel, told apart only by the workflow's case.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity {
namespace {

using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using components::form::FormViewModel;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::text::TextInputDisplay;
using components::text::TextInputKind;
using forms::forms::text::content::ContentSource;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// One section of the name field, taken.
FormViewModel taken_name_form() {
    // The field's initializer runs in wire order: id, then the input (label, absent placeholder,
    // content with its source, kind, display), then required and the error. The expected bytes
    // below are written by hand in that same order, so a member moved here must move there too.
    return FormViewModel::fields(
        {FormFieldViewModel{FormFieldViewModel::Text{{FormFieldId::GroupName,
                                                      {"Name",
                                                       std::nullopt,
                                                       {"Ada", ContentSource::User},
                                                       TextInputKind::SingleLine,
                                                       TextInputDisplay::Plain},
                                                      true,
                                                      "Taken"}}}});
}

// The section count, no heading or help, the field count, the text case, the field's id 3, its
// input (ending in the input's own absent error, since the form's field carries it), required,
// then the error.
Bytes taken_name_form_bytes() {
    // Counts are eight bytes, low byte first, so "01 00 00 00 00 00 00 00" is 1. An absent
    // optional is the single byte 00, and a present one is 01 followed by its value, as with
    // "Taken" at the end. After "Ada" the three zero indexes are the content's source, the input's
    // kind and its display, in that order. The two 01 bytes side by side differ in meaning: the
    // first is required, the second marks the error as present.
    return concat({hex("01 00 00 00 00 00 00 00"), hex("00 00"), hex("01 00 00 00 00 00 00 00"),
                   index(0), index(3), text("Name"), hex("00"), text("Ada"), index(0), index(0),
                   index(0), hex("00"), hex("01"), hex("01"), text("Taken")});
}

// No case index is written here, so the same bytes serve a bare user form and a bare group form.
// The can_save flag reaches the Save command alone; Cancel takes the helper's default.
Bytes workflow_bytes(const char* title, bool can_save) {
    return concat({text(title), taken_name_form_bytes(),
                   plain_command_bytes("Save", CommandAction::SaveGroup, can_save),
                   plain_command_bytes("Cancel", CommandAction::Cancel)});
}

// Members are set by position: title, form, save, cancel. Changing their order in the view model
// changes the bytes as well.
group::GroupWorkflowViewModel group_form(bool can_save) {
    return {"Edit Profile", taken_name_form(),
            plain_command("Save", CommandAction::SaveGroup, can_save),
            plain_command("Cancel", CommandAction::Cancel)};
}

// Uses the group's save action on purpose of comparison: with the same title, form and commands as
// group_form, both types must encode to exactly what workflow_bytes returns.
user::UserWorkflowViewModel user_form(bool can_save) {
    return {"Edit Profile", taken_name_form(),
            plain_command("Save", CommandAction::SaveGroup, can_save),
            plain_command("Cancel", CommandAction::Cancel)};
}

// The first three rows encode the bare view models, which carry no tag. The two case rows wrap
// them in the variant, which puts the case's index in front: 1 for User, 2 for Group. Reordering
// the variant's cases would change those numbers and break this test.
TEST(UserGroupWorkflowLayout, TitleFormSaveCancelUnderTheWorkflowsCase) {
    using View = WorkspaceActivityWorkflowViewModel;
    // In the last row the empty title is just a zero count with no characters after it, and the
    // empty form is a zero section count, so the Save command's bytes follow directly. Both
    // command helpers are called without the flag there, so their defaults have to agree.
    wire::testing::expect_layouts({
        layout("User", user_form(true), workflow_bytes("Edit Profile", true)),
        layout("Group", group_form(true), workflow_bytes("Edit Profile", true)),
        layout("GroupThatCannotSave", group_form(false), workflow_bytes("Edit Profile", false)),
        layout("UserCase", View{View::User{user_form(true)}},
               concat({index(1), workflow_bytes("Edit Profile", true)})),
        layout("GroupCase", View{View::Group{group_form(true)}},
               concat({index(2), workflow_bytes("Edit Profile", true)})),
        layout("EmptyTitleAndForm",
               group::GroupWorkflowViewModel{"",
                                             {},
                                             plain_command("Save", CommandAction::SaveGroup),
                                             plain_command("Cancel", CommandAction::Cancel)},
               concat({wire::testing::zero_count, wire::testing::zero_count,
                       plain_command_bytes("Save", CommandAction::SaveGroup),
                       plain_command_bytes("Cancel", CommandAction::Cancel)})),
    });
}

// Complements the layout rows: it compares two encodings with each other rather than with
// handwritten bytes, so it shows that the flag changes nothing else in the message.
TEST(UserGroupWorkflowLayout, SavingOrNotDiffersInOneByte) {
    EXPECT_NE(group_form(true), group_form(false));
    const auto enabled = wire::encode(group_form(true), wire::Side::core).value();
    const auto disabled = wire::encode(group_form(false), wire::Side::core).value();
    // This has to be an ASSERT, because the loop indexes both buffers by the size of the first and
    // would read past the end of a shorter second one.
    ASSERT_EQ(enabled.size(), disabled.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        // Adds one for each position where the bytes differ; the position itself is not checked.
        differing += enabled[i] != disabled[i] ? 1U : 0U;
    }
    EXPECT_EQ(differing, 1U);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity
