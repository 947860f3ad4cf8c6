// Byte layouts of commands and their roles, as the core writes them and the shell reads them.
#include <gtest/gtest.h>

#include <string>

#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::components {
namespace {

using command::Command;
using command::CommandAction;
using testing::plain_command;
using testing::plain_command_bytes;
using testing::time_changed;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// Commands travel only inside larger values; the unavailable notice is the smallest holder.
confirmation::ConfirmationUnavailableViewModel notice(Command command) {
    return {"t", "m", std::move(command)};
}
// Mirrors notice(): the same title and message bytes come first, so a mismatch in a layout row
// points at the command. Both functions must change together.
Bytes notice_bytes(const Bytes& command) {
    return concat({text("t"), text("m"), command});
}

TEST(CommandLayout, FieldsInOrderWithTheEventInPlace) {
    Command with_icon = plain_command("Lock", CommandAction::LockWorkspace);
    with_icon.icon = icon::AppIcon::Lock;
    // A command is written as label, icon option, role, event and enabled flag. Roles take four
    // bytes, lowest first: in the Retry row the 00 says there is no icon, 12 00 00 00 is role 18,
    // index(2) selects the event's alternative and 01 means enabled.
    wire::testing::expect_layouts({
        // An empty label without icon: eight zero bytes, the absent icon's zero, then the role.
        layout("EmptyLabelNoIcon", notice(plain_command("", CommandAction::ClearTaskSearch)),
               notice_bytes(hex("00 00 00 00 00 00 00 00 00 3D 00 00 00 02 00 00 00 01"))),
        layout("Retry", notice(plain_command("R", CommandAction::Retry)),
               notice_bytes(concat({text("R"), hex("00 12 00 00 00"), index(2), hex("01")}))),
        layout("AddContact", notice(plain_command("A", CommandAction::AddContact)),
               notice_bytes(concat({text("A"), hex("00 14 00 00 00"), index(2), hex("01")}))),
        // The icon adds its tag 1 and four bytes of role.
        layout("WithIcon", notice(with_icon),
               notice_bytes(
                   concat({text("Lock"), hex("01 0C 00 00 00 0B 00 00 00"), index(2), hex("01")}))),
        // A disabled command keeps its event.
        layout("DisabledKeepsItsEvent",
               notice(plain_command("Save", CommandAction::SaveAction, false)),
               notice_bytes(plain_command_bytes("Save", CommandAction::SaveAction, false))),
    });
    // The tag byte is written with or without an icon, so an icon adds exactly its four role
    // bytes, not five.
    EXPECT_EQ(
        wire::encode(notice(with_icon)).value().size(),
        wire::encode(notice(plain_command("Lock", CommandAction::LockWorkspace))).value().size() +
            4);
}

TEST(CommandLayout, RefusedBytes) {
    // Ends after the label "r" and the tag of an absent icon, so the next byte appended is the
    // first byte of the role.
    const Bytes prefix = concat({text("t"), text("m"), text("r"), hex("00")});
    // Each row breaks one spot and keeps the bytes before it valid. Role 62 is one past the last,
    // as 61 (hex 3D) is accepted above. EnabledTwo gives a valid role and event first, so that the
    // 02 is read as the boolean. EndsInsideTheAction offers two of the four bytes needed. The last
    // label claims one byte, FF, which can't occur in UTF-8.
    wire::testing::expect_refusals({
        wire::testing::refused_index<confirmation::ConfirmationUnavailableViewModel>(
            "Action62", concat({prefix, index(62)}), "CommandAction", 62, 62),
        wire::testing::refused_option_tag<confirmation::ConfirmationUnavailableViewModel>(
            "IconTagTwo", concat({text("t"), text("m"), text("r"), hex("02")}), 2),
        wire::testing::refused_boolean<confirmation::ConfirmationUnavailableViewModel>(
            "EnabledTwo", concat({prefix, index(18), index(2), hex("02")}), 2),
        wire::testing::refused_short<confirmation::ConfirmationUnavailableViewModel>(
            "EndsInsideTheAction", concat({prefix, hex("12 00")}), 4, 2),
        wire::testing::refused_utf8<confirmation::ConfirmationUnavailableViewModel>(
            "LabelNotUtf8", concat({text("t"), text("m"), hex("01 00 00 00 00 00 00 00 FF")})),
    });
}

TEST(CommandLayout, EveryFieldTakesPartInEquality) {
    const Command base = plain_command("Go", CommandAction::Proceed);
    Command other_event = base;
    // Switches to another alternative of the event, leaving label, role and flag as they were.
    other_event.event = model::Event{model::Event::DefaultSelectionBehaviorChanged{}};
    Command disabled = base;
    disabled.enabled = false;
    Command with_icon = base;
    with_icon.icon = icon::AppIcon::Forward;
    // Each copy differs from the base in one member, so a member left out of the comparison or the
    // hash makes its own round fail. Label and role are not varied here.
    for (const auto& changed : {other_event, disabled, with_icon}) {
        EXPECT_NE(changed, base);
        // Hashes the notice around the command, since that is the value that gets encoded.
        EXPECT_NE(wire::hash(notice(changed)), wire::hash(notice(base)));
    }
    EXPECT_EQ(Command(base), base);
    EXPECT_EQ(time_changed(), *base.event);
}

}  // namespace
}  // namespace orvella::view::components
