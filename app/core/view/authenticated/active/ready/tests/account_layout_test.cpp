// Byte layouts of the account screen, the account's clients and the ready workspace, which the
// core writes and the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/ready_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::account_status {
namespace {

using api::client::ClientAccessState;
using api::client::details::ShellType;
using components::command::Command;
using components::command::CommandAction;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// A command whose event is the time change, so its bytes are short: the label, no icon, the
// action, the root event's case 2, enabled.
Command short_command(std::string label) {
    // The fields are given by position, so a field added to Command in the middle shifts the
    // values here and the bytes below.
    return {std::move(label), std::nullopt, CommandAction::Retry,
            model::Event{model::Event::TimeChanged{}}, true};
}

Bytes short_command_bytes(std::string_view label) {
    // Has to stay in step with `short_command`: 18 is Retry's index and 2 is TimeChanged's, so
    // reordering either type breaks each expectation that contains a command. A one-letter label
    // gives 9 + 1 + 4 + 4 + 1 = 19 bytes.
    return concat({text(label), hex("00"), index(18), index(2), hex("01")});
}

// Only the lock command varies; the next two stay absent. Without a lock, three 00 tags follow the
// heading; with one, there is a 01, the command's bytes and then two 00 tags.
AccountActionsViewModel actions(std::optional<Command> lock) {
    return {"A", std::move(lock), std::nullopt, std::nullopt, short_command("o")};
}

// The texts differ from each other and the times use the numbers 1 to 4, so two swapped fields
// would show up in the bytes. `current` is written last, which makes device(true) and
// device(false) differ in their final byte alone.
AccountDeviceViewModel device(bool current) {
    return {"c",
            "d",
            "n",
            {ShellType::Web, "web"},
            {ClientAccessState::Active, "active"},
            {1, 2},
            "s",
            {3, 4},
            "r",
            current};
}

// A text is an eight-byte length and then its bytes, and an enum is a four-byte index, both with
// the lowest byte first. "joined" is therefore 01 00 00 00 for the state, 06 and seven zero bytes
// for the length, and six letters. That entry is spelled out without `index` or `text`, so it
// holds the format apart from those helpers.
TEST(AccountViewLayout, ValuesAndSections) {
    // An absent account gives ten zero bytes: two absent tags of one byte each and an eight-byte
    // device count. With one device both tags become 01, each followed by its text, the count
    // becomes 1, and the device's fields follow with nothing between them. A time such as {1, 2}
    // takes twelve bytes, an eight-byte 1 and a four-byte 2.
    wire::testing::expect_layouts({
        layout("AccessStateJoined", ClientAccessStateValue{ClientAccessState::Joined, "joined"},
               concat({hex("01 00 00 00 06 00 00 00 00 00 00 00"),
                       Bytes{'j', 'o', 'i', 'n', 'e', 'd'}})),
        layout("ShellWeb", ShellTypeValue{ShellType::Web, "web"}, concat({index(1), text("web")})),
        layout("StatusWithoutAccount", AccountStatusViewModel{}, Bytes(10, 0)),
        layout("Device", device(true),
               concat({text("c"), text("d"), text("n"), index(1), text("web"), index(2),
                       text("active"), hex("01 00 00 00 00 00 00 00 02 00 00 00"), text("s"),
                       hex("03 00 00 00 00 00 00 00 04 00 00 00"), text("r"), hex("01")})),
        layout("StatusWithOneDevice", AccountStatusViewModel{"c", "e", {device(false)}},
               concat({hex("01"), text("c"), hex("01"), text("e"), hex("01 00 00 00 00 00 00 00"),
                       text("c"), text("d"), text("n"), index(1), text("web"), index(2),
                       text("active"), hex("01 00 00 00 00 00 00 00 02 00 00 00"), text("s"),
                       hex("03 00 00 00 00 00 00 00 04 00 00 00"), text("r"), hex("00")})),
        layout("ActionsWithoutWorkflowCommands", actions(std::nullopt),
               concat({text("A"), hex("00 00 00"), short_command_bytes("o")})),
        // The worked example: heading A, lock present, the two others absent.
        layout("ActionsWithLock", actions(short_command("l")),
               concat({hex("01 00 00 00 00 00 00 00 41 01"), short_command_bytes("l"), hex("00 00"),
                       short_command_bytes("o")})),
        layout("DangerArea", AccountDangerAreaViewModel{"h", "m", "a", short_command("x")},
               concat({text("h"), text("m"), text("a"), short_command_bytes("x")})),
        layout("CurrentDevice",
               AccountCurrentDeviceViewModel{"i", "n", icon::AppIcon::Device, "p", "s"},
               concat({text("i"), text("n"), index(24), text("p"), text("s")})),
        layout("OtherDevice",
               AccountOtherDeviceViewModel{"i", "n", icon::AppIcon::Device, "p", "s", "l", "q",
                                           short_command("r")},
               concat({text("i"), text("n"), index(24), text("p"), text("s"), text("l"), text("q"),
                       short_command_bytes("r")})),
    });
}

// An empty list still writes its count, so the actions begin eight bytes after the current device
// ends.
TEST(AccountViewLayout, ScreenWithoutOtherDevicesHasAnEmptyList) {
    // The nine leading texts are the digits in order, so a swap between any two of them is caught.
    const AccountScreenViewModel screen{"1",
                                        "2",
                                        "3",
                                        "4",
                                        "5",
                                        "6",
                                        "7",
                                        "8",
                                        "9",
                                        {"i", "n", icon::AppIcon::Device, "p", "s"},
                                        {},
                                        actions(std::nullopt),
                                        {"h", "m", "a", short_command("x")}};
    // Nested records are written in place, with no length or marker of their own: the current
    // device's "i" comes straight after "9", and the danger area's "h" straight after the last
    // byte of command "o". The four values after "A" are three absent tags in one hex string and
    // that command.
    wire::testing::expect_layouts(
        {layout("Screen", screen, concat({text("1"),       text("2"),
                                          text("3"),       text("4"),
                                          text("5"),       text("6"),
                                          text("7"),       text("8"),
                                          text("9"),       text("i"),
                                          text("n"),       index(24),
                                          text("p"),       text("s"),
                                          zero_count,      text("A"),
                                          hex("00 00 00"), short_command_bytes("o"),
                                          text("h"),       text("m"),
                                          text("a"),       short_command_bytes("x")}))});
}

// Each input is sound up to one chosen point, so the error it meets comes from that point and not
// from an earlier field.
TEST(AccountViewLayout, BadValuesAreRefused) {
    // Split from the times below because the shell and access state indices stand between them in
    // a device.
    const Bytes device_head = concat({text("c"), text("d"), text("n")});
    const Bytes device_times = concat({hex("01 00 00 00 00 00 00 00 02 00 00 00"), text("s"),
                                       hex("03 00 00 00 00 00 00 00 04 00 00 00"), text("r")});
    // Index 3 comes directly after Active, which is 2; a case added there would make this input
    // readable. The icon input can stop at its index because decoding fails before the texts after
    // it are read. Tags and booleans take only 00 or 01, hence the two inputs with 02. The device
    // count's bytes 00 00 00 80 00 00 00 00 are 2^31, lowest byte first, and the core then lacks
    // the eight bytes of the first device's first length. The danger area ends four bytes into its
    // message's eight-byte length.
    wire::testing::expect_refusals({
        refused_index<ClientAccessStateValue>("AccessState3", concat({index(3), text("x")}),
                                              "ClientAccessState", 3, 3),
        refused_index<AccountCurrentDeviceViewModel>(
            "Icon35", concat({text("i"), text("n"), index(35)}), "AppIcon", 35, 35),
        refused_index<ShellTypeValue>("Shell6", concat({index(6), text("x")}), "ShellType", 6, 6),
        wire::testing::refused_boolean<AccountDeviceViewModel>(
            "CurrentTwo",
            concat({device_head, index(1), text("web"), index(2), text("active"), device_times,
                    hex("02")}),
            2),
        wire::testing::refused_option_tag<AccountStatusViewModel>("IdTagTwo", hex("02"), 2),
        // The core reads devices until the input ends; the shell refuses the count itself.
        refused<AccountStatusViewModel>("DeviceCountOf2Pow31", hex("00 00 00 00 00 80 00 00 00 00"),
                                        "unexpected end of input: needed 8 bytes, 0 remain",
                                        "Incorrect length value"),
        wire::testing::refused_short<AccountDangerAreaViewModel>(
            "DangerAreaEndsInsideItsMessage", concat({text("h"), hex("05 00 00 00")}), 8, 4),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::account_status

namespace orvella::view::authenticated::active::ready {
namespace {

using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// Its bytes, as expected below, are "h", stage index 1, "m" and two absent tags.
workflow::lock::LockWorkflowViewModel locking() {
    return {"h", {workflow::lock::LockStageViewModel::Locking{"m"}}, std::nullopt, std::nullopt};
}

// The sidebar and the activity in place, as their own codecs write them.
Bytes bare_sidebar() {
    // Takes the expected bytes from the codec itself, so the tests below check where the sidebar
    // stands in the workspace, not how it is laid out. It has to be a default sidebar, since that
    // is what a default workspace holds.
    return wire::encode(sidebar::SidebarViewModel{}, wire::Side::core).value();
}

// As with the sidebar, a change in the activity's own layout passes through here without failing
// the workspace tests.
Bytes bare_activity() {
    return wire::encode(workspace_activity::WorkspaceActivityViewModel{}, wire::Side::core).value();
}

// Covers both cases of the ready view, and the workspace with and without a workflow.
TEST(ReadyViewLayout, WorkspaceAndUpdateNotice) {
    // Left at its defaults: an empty first field, which writes a zero count, and no workflow,
    // which writes a single 00 at the end.
    ReadyWorkspaceViewModel without_workflow;
    ReadyWorkspaceViewModel with_lock;
    // The lock sits two choices deep, so two indices come before its own fields: 0 for Ready and 3
    // for Lock.
    with_lock.workflow = ReadyActiveWorkflowViewModel{
        ReadyActiveWorkflowViewModel::Ready{{workflow::ReadyWorkflowViewModel::Lock{locking()}}}};
    // The "Hi" notice reads as index 1 in four bytes, length 2 in eight, then 48 69; an empty
    // notice keeps the length and has no bytes after it. With a lock, the workspace's closing 00
    // turns into 01, followed by 0, 3 and the lock's own bytes. ActiveWorkspace is the layout
    // without a workflow with index 0 in front. The key rotation entry fixes that workflow at
    // index 4, then its heading, stage index 0, the message and one absent tag.
    wire::testing::expect_layouts({
        layout("UpdateRequiredHi", ReadyActiveViewModel{ReadyActiveViewModel::UpdateRequired{"Hi"}},
               "01 00 00 00 02 00 00 00 00 00 00 00 48 69"),
        layout("UpdateRequiredEmpty",
               ReadyActiveViewModel{ReadyActiveViewModel::UpdateRequired{""}},
               concat({index(1), zero_count})),
        layout("WorkspaceWithoutWorkflow", without_workflow,
               concat({zero_count, bare_sidebar(), bare_activity(), hex("00")})),
        layout("WorkspaceWithLock", with_lock,
               concat({zero_count, bare_sidebar(), bare_activity(), hex("01"), index(0), index(3),
                       text("h"), index(1), text("m"), hex("00 00")})),
        layout("ActiveWorkspace",
               ReadyActiveViewModel{ReadyActiveViewModel::Workspace{without_workflow}},
               concat({index(0), zero_count, bare_sidebar(), bare_activity(), hex("00")})),
        layout("RotateRecoveryKeyIsCase4",
               workflow::ReadyWorkflowViewModel{workflow::ReadyWorkflowViewModel::RotateRecoveryKey{
                   workflow::rotate::RotateRecoveryKeyWorkflowViewModel{
                       "h",
                       {workflow::rotate::RotateRecoveryKeyStageViewModel::Waiting{
                           "m", std::nullopt}}}}},
               concat({index(4), text("h"), index(0), text("m"), hex("00")})),
    });
}

// For these variants the index alone is enough input, because an unknown case is refused before
// any content is read.
TEST(ReadyViewLayout, IndicesBeyondTheCasesAreRefused) {
    using workspace_activity::WorkspaceActivityViewModel;
    using workspace_activity::active::ActiveWorkspaceScreenViewModel;
    // A case appended to one of these variants takes the index refused here, so its entry has to
    // move up by one. The workflow tag is reached only after a valid count, sidebar and activity.
    // The short inputs differ in where they end: two bytes into a four-byte index, or one byte
    // into a notice whose length says 2. The last input has a correct length of 1, so it is the
    // byte FF, which cannot occur in UTF-8, that is refused.
    wire::testing::expect_refusals({
        refused_index<ReadyActiveViewModel>("ReadyActive2", index(2), "ReadyActiveViewModel", 2, 2),
        refused_index<ReadyActiveWorkflowViewModel>("ReadyActiveWorkflow2", index(2),
                                                    "ReadyActiveWorkflowViewModel", 2, 2),
        refused_index<workflow::ReadyWorkflowViewModel>("ReadyWorkflow5", index(5),
                                                        "ReadyWorkflowViewModel", 5, 5),
        refused_index<WorkspaceActivityViewModel>("WorkspaceActivity2", index(2),
                                                  "WorkspaceActivityViewModel", 2, 2),
        refused_index<ActiveWorkspaceScreenViewModel>("ActiveWorkspaceScreen5", index(5),
                                                      "ActiveWorkspaceScreenViewModel", 5, 5),
        refused_index<task_summaries::screen::TaskDetailsSectionViewModel>(
            "TaskDetailsSection2", index(2), "TaskDetailsSectionViewModel", 2, 2),
        wire::testing::refused_option_tag<ReadyWorkspaceViewModel>(
            "WorkflowTagTwo", concat({zero_count, bare_sidebar(), bare_activity(), hex("02")}), 2),
        wire::testing::refused_short<ReadyActiveViewModel>("EndsInsideTheIndex", hex("01 00"), 4,
                                                           2),
        wire::testing::refused_short<ReadyActiveViewModel>(
            "NoticeCutShort", hex("01 00 00 00 02 00 00 00 00 00 00 00 48"), 2, 1),
        wire::testing::refused_length<ReadyActiveViewModel>("NoticeOf2Pow31Bytes", index(1)),
        wire::testing::refused_utf8<ReadyActiveViewModel>(
            "NoticeNotUtf8", hex("01 00 00 00 01 00 00 00 00 00 00 00 FF")),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
