// Byte layouts of the sign-in and signed-in view models, which the core writes and the shell
// reads, with the refusals of the shell's decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/wire.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view {
namespace {

using authenticated::ActivatingActivityViewModel;
using authenticated::AuthenticatedViewModel;
using authenticated::AuthenticatedViewModelKind;
using authenticated::active::ActiveViewModel;
using authenticated::cloud_session::ConnectionStatusViewModel;
using authenticated::failed::FailedActivityViewModel;
using authenticated::locked::LockedActivityViewModel;
using authenticated::locked::UnlockStageViewModel;
using authenticating::AuthenticatingActivityViewModel;
using authenticating::AuthenticatingStageViewModel;
using authenticating::recovery::RecoveryKeyPromptViewModel;
using authenticating::recovery::RecoveryStageViewModel;
using authenticating::recovery::RecoveryWorkflowViewModel;
using authenticating::registration::CopyStateViewModel;
using authenticating::registration::RecoveryKeyScreenViewModel;
using authenticating::verify::VerifyCodeEventRoute;
using authenticating::verify::VerifyCodeScreenViewModel;
using authenticating::verify::VerifyCodeSource;
using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputViewModel;
using model::initialized::authenticating::ApiHealthProbe;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::refused_length;
using wire::testing::refused_option_tag;
using wire::testing::refused_short;
using wire::testing::refused_utf8;
using wire::testing::text;
using wire::testing::zero_count;

// A command whose event is the time change: its own layout is the command component's.
Command command(std::string label) {
    // The optional second field is left absent and the command is enabled. Only the label varies,
    // so each one-letter label shows which command a run of bytes belongs to.
    return Command{std::move(label), std::nullopt, CommandAction::Retry,
                   model::Event{model::Event::TimeChanged{}}, true};
}

Bytes command_bytes(std::string_view label) {
    // Mirrors command(): the label, a zero tag for the absent option, one index each for the
    // action and the event, and 01 for enabled. For the label "o" that is 9 + 1 + 4 + 4 + 1 = 19
    // bytes, the 9 being an eight-byte count and one letter.
    return concat({text(label), hex("00"), index(18), index(2), hex("01")});
}

// An empty single-line plain input: label, no placeholder, empty text from the core.
const Bytes empty_input =
    concat({zero_count, hex("00"), zero_count, index(1), index(0), index(0), hex("00")});

// Everything but the kind is fixed, so that signed_in_head can describe the bytes before it once
// for all cases. Sync is absent here, and a test that wants it sets it afterwards.
AuthenticatedViewModel signed_in(AuthenticatedViewModelKind kind) {
    return AuthenticatedViewModel{command("o"),   {},          ConnectionStatusViewModel::Online,
                                  std::nullopt,   {0x0102, 7}, std::nullopt,
                                  std::move(kind)};
}

// The record up to its sync field: logout, an empty account status, online, no label, the
// instant.
Bytes signed_in_head() {
    // The last twelve bytes are the instant {0x0102, 7}: eight for the first number and four for
    // the second, low byte first. 0x0102 is written as 02 01, so a swapped byte order would show.
    // The head stops before sync, which lets callers append either tag and then the kind.
    return concat({command_bytes("o"), hex("00 00"), zero_count, index(1), hex("00"),
                   hex("02 01 00 00 00 00 00 00 07 00 00 00")});
}

// Pins the signed-in record from its smallest enum to the full record, then checks that damaged
// input is refused with the expected details.
TEST(SessionViewLayout, SignedInRecordAndKinds) {
    // Used for both full records, with and without sync, so those differ only in the sync field.
    const AuthenticatedViewModelKind activating{AuthenticatedViewModelKind::Activating{
        ActivatingActivityViewModel{"t", "m", api::client::ClientAccessState::Joined}}};
    auto synced = signed_in(activating);
    // A present sync starts with the tag 01, followed by the cursor, whose low byte is 07. The
    // absent one is the single byte 00.
    synced.sync = {7, authenticated::active::ready::workspace_conductor_sync_status::
                          WorkspaceConductorSyncStatusViewModel::Synced};
    // Some rows spell out raw bytes instead of using the helpers, so the helpers are not the only
    // evidence for the format. Bootstrapping with "OK" is a four-byte index 0, an eight-byte count
    // 2, then 4F 4B. Nested variants write one index after the other: UpdateRequired has 1 for
    // Ready and 1 for itself, then its text.
    wire::testing::expect_layouts({
        layout("Online", ConnectionStatusViewModel::Online, "01 00 00 00"),
        layout("Reconnecting", ConnectionStatusViewModel::Reconnecting, "02 00 00 00"),
        layout("Offline", ConnectionStatusViewModel::Offline, "03 00 00 00"),
        layout("ActivatingJoined", activating, concat({index(1), text("t"), text("m"), index(1)})),
        layout("Bootstrapping", ActiveViewModel{ActiveViewModel::Bootstrapping{"x"}},
               "00 00 00 00 01 00 00 00 00 00 00 00 78"),
        layout("BootstrappingOk", ActiveViewModel{ActiveViewModel::Bootstrapping{"OK"}},
               "00 00 00 00 02 00 00 00 00 00 00 00 4F 4B"),
        layout("Unreachable", ActiveViewModel{ActiveViewModel::Unreachable{"m", command("s")}},
               concat({index(2), text("m"), command_bytes("s")})),
        layout("UpdateRequired",
               ActiveViewModel{
                   ActiveViewModel::Ready{authenticated::active::ready::ReadyActiveViewModel{
                       authenticated::active::ready::ReadyActiveViewModel::UpdateRequired{"u"}}}},
               concat({index(1), index(1), text("u")})),
        layout("WithoutSync", signed_in(activating),
               concat({signed_in_head(), hex("00"), index(1), text("t"), text("m"), index(1)})),
        layout("WithSync", synced,
               concat({signed_in_head(), hex("01 07 00 00 00 00 00 00 00"), index(1), text("t"),
                       text("m"), index(1)})),
        layout("Failed", FailedActivityViewModel{"h", "r", command("a"), command("b")},
               concat({text("h"), text("r"), command_bytes("a"), command_bytes("b")})),
    });
    // Each bad index is the first one past the last alternative, such as 4 for a type whose
    // highest is 3. An option tag may be 00 or 01, so 02 is refused. The short cases give the
    // bytes needed and the bytes left: the cut instant needs 4 for its second number and has 2,
    // and the failed screen needs 8 for the next label's count and has 0.
    wire::testing::expect_refusals({
        refused_index<ConnectionStatusViewModel>("Connection4", index(4),
                                                 "ConnectionStatusViewModel", 4, 4),
        refused_index<AuthenticatedViewModelKind>("Kind4", index(4), "AuthenticatedViewModelKind",
                                                  4, 4),
        refused_index<ActiveViewModel>("Active3", index(3), "ActiveViewModel", 3, 3),
        refused_option_tag<AuthenticatedViewModel>(
            "LabelTagTwo",
            concat({command_bytes("o"), hex("00 00"), zero_count, index(1), hex("02")}), 2),
        refused_option_tag<AuthenticatedViewModel>("SyncTagTwo",
                                                   concat({signed_in_head(), hex("02")}), 2),
        refused_short<AuthenticatedViewModel>(
            "InstantCutShort",
            concat({command_bytes("o"), hex("00 00"), zero_count, index(1), hex("00"),
                    hex("02 01 00 00 00 00 00 00 07 00")}),
            4, 2),
        refused_short<FailedActivityViewModel>("FailedWithoutCommands",
                                               concat({text("h"), text("r")}), 8, 0),
    });
    // Changes nothing but the cursor, from 7 to 8, to show that equality looks inside the optional
    // sync. If it did not, a record with newer sync would count as unchanged.
    auto moved = synced;
    moved.sync->cursor = 8;
    EXPECT_NE(moved, synced);
}

// Covers the four unlock stages, indices 0 to 3, and the locked screen that wraps one of them.
TEST(SessionViewLayout, LockedStages) {
    // This stage is encoded twice, once alone and once inside the locked screen, where the same
    // bytes have to follow the heading.
    const UnlockStageViewModel entry{
        UnlockStageViewModel::EnterPassphrase{TextInputViewModel{}, std::nullopt, command("s")}};
    // An empty text still writes its count, so ValidatingEmpty is twelve bytes: four for index 1
    // and eight zeros. The two passphrase rows differ only at the error, which is either 00 or 01
    // followed by its text. The locked screen adds no index of its own, just its heading before
    // the stage.
    wire::testing::expect_layouts({
        layout("EnterPassphrase", entry,
               concat({index(0), empty_input, hex("00"), command_bytes("s")})),
        layout("Validating", UnlockStageViewModel{UnlockStageViewModel::Validating{"v"}},
               concat({index(1), text("v")})),
        layout("ValidatingEmpty", UnlockStageViewModel{UnlockStageViewModel::Validating{""}},
               "01 00 00 00 00 00 00 00 00 00 00 00"),
        layout("Persisting", UnlockStageViewModel{UnlockStageViewModel::Persisting{"p"}},
               concat({index(2), text("p")})),
        layout("EnterPassphraseWithError",
               UnlockStageViewModel{
                   UnlockStageViewModel::EnterPassphrase{TextInputViewModel{}, "e", command("s")}},
               concat({index(0), empty_input, hex("01"), text("e"), command_bytes("s")})),
        layout("Failed",
               UnlockStageViewModel{UnlockStageViewModel::Failed{"e", command("r"), command("c")}},
               concat({index(3), text("e"), command_bytes("r"), command_bytes("c")})),
        layout("Locked", LockedActivityViewModel{"h", entry},
               concat({text("h"), index(0), empty_input, hex("00"), command_bytes("s")})),
    });
    // The input ends right at the bad tag, so the refusal has to come from the tag itself and not
    // from the command that would follow.
    wire::testing::expect_refusals({
        refused_index<UnlockStageViewModel>("Unlock4", index(4), "UnlockStageViewModel", 4, 4),
        refused_option_tag<UnlockStageViewModel>("ErrorTagTwo",
                                                 concat({index(0), empty_input, hex("02")}), 2),
    });
}

// The route is the one field left open; the code's source is fixed as WrongCode, which is written
// as index 1.
VerifyCodeScreenViewModel code_screen(VerifyCodeEventRoute route) {
    return VerifyCodeScreenViewModel{
        "h",   "s",          std::nullopt, "c", TextInputViewModel{}, VerifyCodeSource::WrongCode,
        route, command("d"), command("r")};
}

// Takes a plain number instead of the enum so that a test can also write a route that does not
// exist. With 2 the bytes match a real screen, and with 3 they are the same screen with one bad
// index in the middle.
Bytes code_screen_bytes(std::uint32_t route) {
    return concat({text("h"), text("s"), hex("00"), text("c"), empty_input, index(1), index(route),
                   command_bytes("d"), command_bytes("r")});
}

// Builds the larger models first, as several are encoded both alone and inside another, then lists
// the layouts and the refusals.
TEST(SessionViewLayout, SignInStages) {
    // The heading, subtext and rejection are all absent, so the record is two zero tags, the
    // stage, the health index and one more zero tag.
    const AuthenticatingActivityViewModel waiting{
        std::nullopt, std::nullopt,
        AuthenticatingStageViewModel{
            AuthenticatingStageViewModel::WaitingForRequestVerification{"w"}},
        ApiHealthProbe{ApiHealthProbe::Online{}}, std::nullopt};
    // The workflow writes nothing around its stage. Alone it is fifteen bytes: index 0, the count
    // 2, "OK" and a zero tag. As a sign-in stage it is those same bytes after index 7.
    const RecoveryWorkflowViewModel recovery_waiting{
        RecoveryStageViewModel{RecoveryStageViewModel::Waiting{"OK", std::nullopt}}};
    // The dismiss command is absent, but its zero tag is still written between the second command
    // and the closing text. Leaving it out would shift everything after it.
    const RecoveryKeyScreenViewModel key{
        "k",          "h",
        "s",          CopyStateViewModel{CopyStateViewModel::Copied{"c"}},
        command("y"), command("n"),
        std::nullopt, "p"};
    // The default stage has an empty message, which tests that the count is written even with no
    // text, before the health index 0 for checking.
    const AuthenticatingActivityViewModel storing{
        std::nullopt, std::nullopt,
        AuthenticatingStageViewModel{AuthenticatingStageViewModel::StoringCredentials{}},
        ApiHealthProbe{ApiHealthProbe::Checking{}}, std::nullopt};
    // Named once so that the model and the expected bytes use the same value. The expected index
    // is cast from the enum, so this row checks where the rejection stands rather than fixing its
    // number.
    const auto rejection = api::auth::authentication::ClientAuthenticationError::Revoked;
    // The counterpart of the waiting record: heading, subtext and rejection are all present, so
    // each has the tag 01 before its content.
    const AuthenticatingActivityViewModel rejected{
        "h", "s",
        AuthenticatingStageViewModel{
            AuthenticatingStageViewModel::UnexpectedFailure{"x", command("t")}},
        ApiHealthProbe{ApiHealthProbe::Online{}}, rejection};
    // Optional texts and commands are told from required ones by their tag alone. In EnterEmail
    // the absent field is 00 and the following "n" has 01 before it, while the heading and subtext
    // have no tag. The recovery key screen appears both alone and as stage 6, where only the index
    // in front is new.
    wire::testing::expect_layouts({
        layout("WaitingOnline", waiting,
               concat({hex("00 00"), index(1), text("w"), index(1), hex("00")})),
        layout("RecoveryWaiting", recovery_waiting, "00 00 00 00 02 00 00 00 00 00 00 00 4F 4B 00"),
        layout(
            "RecoveryStage",
            AuthenticatingStageViewModel{AuthenticatingStageViewModel::Recovery{recovery_waiting}},
            concat({index(7), hex("00 00 00 00 02 00 00 00 00 00 00 00 4F 4B 00")})),
        layout("RecoveryFailed",
               RecoveryWorkflowViewModel{RecoveryStageViewModel{
                   RecoveryStageViewModel::Failed{"h", "m", command("r"), std::nullopt}}},
               concat({index(3), text("h"), text("m"), command_bytes("r"), hex("00")})),
        layout("Prompt",
               RecoveryKeyPromptViewModel{"h", "s", "w", TextInputViewModel{}, command("s"),
                                          command("b")},
               concat({text("h"), text("s"), hex("01"), text("w"), empty_input, command_bytes("s"),
                       hex("01"), command_bytes("b")})),
        layout("CopyCopiedOk", CopyStateViewModel{CopyStateViewModel::Copied{"OK"}},
               "01 00 00 00 02 00 00 00 00 00 00 00 4F 4B"),
        layout("CopyCopying", CopyStateViewModel{CopyStateViewModel::Copying{"c"}},
               concat({index(0), text("c")})),
        layout("SourceWrongCode", VerifyCodeSource::WrongCode, "01 00 00 00"),
        // Nothing above the stage, the stage index 8 with an empty message, checking, no
        // rejection.
        layout("StoringWithEmptyMessage", storing,
               concat({hex("00 00 08 00 00 00"), zero_count, index(0), hex("00")})),
        layout("RejectedAndTitled", rejected,
               concat({hex("01"), text("h"), hex("01"), text("s"), index(9), text("x"),
                       command_bytes("t"), index(1), hex("01"),
                       index(static_cast<std::uint32_t>(rejection))})),
        layout("EnterEmail",
               authenticating::verify::EnterEmailScreenViewModel{
                   "h", "s", std::nullopt, "n", TextInputViewModel{}, command("l"), command("r")},
               concat({text("h"), text("s"), hex("00"), hex("01"), text("n"), empty_input,
                       command_bytes("l"), command_bytes("r")})),
        layout("EnterName",
               authenticating::registration::EnterNameScreenViewModel{
                   "h", "s", TextInputViewModel{}, TextInputViewModel{}, command("c")},
               concat({text("h"), text("s"), empty_input, empty_input, command_bytes("c")})),
        layout("CopyReady", CopyStateViewModel{CopyStateViewModel::Ready{command("c")}},
               concat({index(2), command_bytes("c")})),
        layout("KeyWithoutDismiss", key,
               concat({text("k"), text("h"), text("s"), index(1), text("c"), command_bytes("y"),
                       command_bytes("n"), hex("00"), text("p")})),
        layout("UnexpectedFailure",
               AuthenticatingStageViewModel{
                   AuthenticatingStageViewModel::UnexpectedFailure{"x", command("t")}},
               concat({index(9), text("x"), command_bytes("t")})),
        layout("RecoveryKeyStage",
               AuthenticatingStageViewModel{AuthenticatingStageViewModel::RecoveryKey{key}},
               concat({index(6), text("k"), text("h"), text("s"), index(1), text("c"),
                       command_bytes("y"), command_bytes("n"), hex("00"), text("p")})),
        layout("CodeRotate", code_screen(VerifyCodeEventRoute::RotateRecoveryKey),
               code_screen_bytes(2)),
    });
    // Recovery4 expects the stage's type name because the workflow has no index of its own to
    // refuse. Route3 is a complete screen, so the decoder must get through the valid fields before
    // it reaches the bad one. FF cannot occur in UTF-8, which makes a one-byte heading enough for
    // that case. The last row is valid through the stage's empty message and then stops, leaving 0
    // of the 4 bytes the health index needs.
    wire::testing::expect_refusals({
        refused_index<AuthenticatingStageViewModel>("Stage10", index(10),
                                                    "AuthenticatingStageViewModel", 10, 10),
        refused_index<CopyStateViewModel>("Copy3", index(3), "CopyStateViewModel", 3, 3),
        refused_index<VerifyCodeSource>("Source2", index(2), "VerifyCodeSource", 2, 2),
        refused_index<RecoveryWorkflowViewModel>("Recovery4", index(4), "RecoveryStageViewModel", 4,
                                                 4),
        refused_index<VerifyCodeScreenViewModel>("Route3", code_screen_bytes(3),
                                                 "VerifyCodeEventRoute", 3, 3),
        refused_option_tag<AuthenticatingActivityViewModel>("HeadingTagTwo", hex("02"), 2),
        refused_utf8<AuthenticatingActivityViewModel>("HeadingNotUtf8",
                                                      hex("01 01 00 00 00 00 00 00 00 FF")),
        refused_length<AuthenticatingActivityViewModel>("HeadingOf2Pow31Bytes", hex("01")),
        refused_short<AuthenticatingActivityViewModel>(
            "EndsBeforeTheHealth", concat({hex("00 00"), index(8), zero_count}), 4, 0),
    });
}

}  // namespace
}  // namespace orvella::view
