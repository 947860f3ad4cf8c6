// Byte layouts of the account workflows' view models, which the core writes and the shell reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::view::authenticated::active::ready::workflow {
namespace {

using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputViewModel;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;

// The event is the case TimeChanged, which holds nothing, so a command built here adds only a
// fixed tail to its label. With a one-letter label it encodes to 19 bytes: 9 for the text, 1 for
// the empty optional, 4 for the action, 4 for the event and 1 for the flag.
Command short_command(std::string label) {
    return {std::move(label), std::nullopt, CommandAction::Retry,
            model::Event{model::Event::TimeChanged{}}, true};
}

// Must stay in step with short_command, member by member: the label, 00 for the empty optional, 18
// for Retry, 2 for TimeChanged and 01 for the true flag. If CommandAction or Event is reordered,
// these numbers move, and nearly every table below fails with them.
Bytes short_command_bytes(std::string_view label) {
    return concat({text(label), hex("00"), index(18), index(2), hex("01")});
}

// A masked one-line input without placeholder, holding text the user typed.
TextInputViewModel input(std::string label) {
    // The initializer stops at the display, so the member behind it keeps its default. That member
    // still takes a byte on the wire, the last 00 of input_bytes.
    return {std::move(label),
            std::nullopt,
            {"v", forms::forms::text::content::ContentSource::User},
            components::text::TextInputKind::SingleLine,
            components::text::TextInputDisplay::Masked};
}

// After the typed "v" come three indices in declaration order: 0 for the source User, 0 for
// SingleLine and 1 for Masked. A one-letter label gives 32 bytes: 9 + 1 + 9 + 4 + 4 + 4 + 1.
Bytes input_bytes(std::string_view label) {
    return concat({text(label), hex("00"), text("v"), index(0), index(0), index(1), hex("00")});
}

// The rows run through the admit stage's indices 0 to 5 in order, so moving a case in the variant
// breaks its row even when its members stay the same.
TEST(WorkflowViewLayout, Admission) {
    using admit::AdmitClientViewModel;
    using admit::AdmitStageViewModel;
    // Nearly every text is a different letter and the three commands have different labels, so
    // swapping two members changes the bytes instead of passing unnoticed.
    const AdmitClientViewModel client{"i",
                                      "p",
                                      "d",
                                      "web",
                                      "q",
                                      "g",
                                      std::nullopt,
                                      std::nullopt,
                                      short_command("a"),
                                      short_command("r"),
                                      short_command("c")};
    // The shell type goes out as the text "web", not as an index. The two empty optionals between
    // the texts and the commands take one byte each, hence 00 00.
    const Bytes client_bytes =
        concat({text("i"), text("p"), text("d"), text("web"), text("q"), text("g"), hex("00 00"),
                short_command_bytes("a"), short_command_bytes("r"), short_command_bytes("c")});
    // ApprovingAB is spelled out in raw bytes and so checks the form that index and text stand
    // for: 01 00 00 00 is the case, then each text is an eight-byte little-endian length and its
    // characters, 61 for "a" and 62 for "b", 22 bytes in all. The Workflow row shows that a stage
    // inside its workflow follows the heading directly, with no length or marker between them.
    wire::testing::expect_layouts({
        layout("Review", AdmitStageViewModel{AdmitStageViewModel::Review{client}},
               concat({index(0), client_bytes})),
        layout("ApprovingAB", AdmitStageViewModel{AdmitStageViewModel::Approving{"a", "b"}},
               "01 00 00 00 01 00 00 00 00 00 00 00 61 01 00 00 00 00 00 00 00 62"),
        layout("ApprovalSent", AdmitStageViewModel{AdmitStageViewModel::ApprovalSent{"t", "m"}},
               concat({index(2), text("t"), text("m")})),
        layout("Rejecting", AdmitStageViewModel{AdmitStageViewModel::Rejecting{"d", "m"}},
               concat({index(3), text("d"), text("m")})),
        layout("Rekeying", AdmitStageViewModel{AdmitStageViewModel::Rekeying{"d", "m", "x"}},
               concat({index(4), text("d"), text("m"), text("x")})),
        layout("Completed",
               AdmitStageViewModel{AdmitStageViewModel::Completed{"t", "m", short_command("c")}},
               concat({index(5), text("t"), text("m"), short_command_bytes("c")})),
        layout(
            "Workflow",
            admit::AdmitClientsWorkflowViewModel{"h", {AdmitStageViewModel::Rejecting{"d", "m"}}},
            concat({text("h"), index(3), text("d"), text("m")})),
    });
    // An optional starts with 00 or 01, so 02 in that place must be refused and not read as
    // present. The buffer ends at the bad tag: everything before it is valid, which leaves the tag
    // as the reason for the refusal.
    wire::testing::expect_refusals({
        wire::testing::refused_option_tag<AdmitClientViewModel>(
            "RemainingTagTwo",
            concat({text("i"), text("p"), text("d"), text("web"), text("q"), text("g"), hex("02")}),
            2),
    });
}

// Both workflows end in two optional commands, retry and then dismiss. The rows therefore vary
// which of them is present, because the two tag bytes alone tell the reader which command follows.
TEST(WorkflowViewLayout, PassphraseWorkflows) {
    using change_passphrase::ChangePassphraseStageViewModel;
    using lock::LockStageViewModel;
    // The three inputs have the same shape and differ only in their labels o, n and c, which is
    // what shows that they are written in the order old, new, confirmation.
    const change_passphrase::ChangePassphraseFormViewModel form{
        "m", input("o"), input("n"), input("c"), std::nullopt, short_command("s")};
    // Here the confirmation is absent and the error present, so the tags read 00 01. Were the two
    // written the other way round, the bytes would read 01, the error, 00.
    const lock::LockPassphraseViewModel lock_form{"m", input("p"), std::nullopt, "e",
                                                  short_command("s")};
    // ChangeFailedWithRetry and LockingWithDismiss mirror each other: the first writes 01, a
    // command and 00, the second 00, 01 and a command. The lock form's rows do the same for its
    // confirmation and error, so each optional is seen both empty and filled.
    wire::testing::expect_layouts({
        layout(
            "ChangingWithoutCommands",
            change_passphrase::ChangePassphraseWorkflowViewModel{
                "h", {ChangePassphraseStageViewModel::Changing{"m"}}, std::nullopt, std::nullopt},
            concat({text("h"), index(1), text("m"), hex("00 00")})),
        // The form follows its index directly, with no length before it.
        layout(
            "EnterPassphrases",
            ChangePassphraseStageViewModel{ChangePassphraseStageViewModel::EnterPassphrases{form}},
            concat({index(0), text("m"), input_bytes("o"), input_bytes("n"), input_bytes("c"),
                    hex("00"), short_command_bytes("s")})),
        layout("ChangeFailedWithRetry",
               change_passphrase::ChangePassphraseWorkflowViewModel{
                   "h",
                   {ChangePassphraseStageViewModel::Failed{"f"}},
                   short_command("r"),
                   std::nullopt},
               concat({text("h"), index(2), text("f"), hex("01"), short_command_bytes("r"),
                       hex("00")})),
        layout("LockingWithDismiss",
               lock::LockWorkflowViewModel{
                   "h", {LockStageViewModel::Locking{"m"}}, std::nullopt, short_command("d")},
               concat({text("h"), index(1), text("m"), hex("00 01"), short_command_bytes("d")})),
        // Without a confirmation input: 00 between the passphrase input and the error's tag.
        layout("LockFormWithoutConfirmation", lock_form,
               concat({text("m"), input_bytes("p"), hex("00 01"), text("e"),
                       short_command_bytes("s")})),
        layout("LockFormWithoutConfirmationOrError",
               lock::LockPassphraseViewModel{"m", input("p"), std::nullopt, std::nullopt,
                                             short_command("s")},
               concat({text("m"), input_bytes("p"), hex("00 00"), short_command_bytes("s")})),
        layout("LockFormWithConfirmation",
               lock::LockPassphraseViewModel{"m", input("p"), input("c"), std::nullopt,
                                             short_command("s")},
               concat({text("m"), input_bytes("p"), hex("01"), input_bytes("c"), hex("00"),
                       short_command_bytes("s")})),
        // Locking and failing with the same message differ only in the index.
        layout("LockLocking", LockStageViewModel{LockStageViewModel::Locking{"m"}},
               concat({index(1), text("m")})),
        layout("LockFailed", LockStageViewModel{LockStageViewModel::Failed{"m"}},
               concat({index(2), text("m")})),
        layout("ChangeFormWithError",
               ChangePassphraseStageViewModel{ChangePassphraseStageViewModel::EnterPassphrases{
                   {"m", input("o"), input("n"), input("c"), "e", short_command("s")}}},
               concat({index(0), text("m"), input_bytes("o"), input_bytes("n"), input_bytes("c"),
                       hex("01"), text("e"), short_command_bytes("s")})),
    });
    // The first two buffers are valid up to a tag of 02, where the retry and the confirmation are
    // expected. The third stops right after the stage: the retry's tag needs 1 byte and 0 remain,
    // so a missing tag is refused rather than taken as an absent command.
    wire::testing::expect_refusals({
        wire::testing::refused_option_tag<lock::LockWorkflowViewModel>(
            "RetryTagTwo", concat({text("h"), index(1), text("m"), hex("02")}), 2),
        wire::testing::refused_option_tag<lock::LockPassphraseViewModel>(
            "ConfirmationTagTwo", concat({text("m"), input_bytes("p"), hex("02")}), 2),
        wire::testing::refused_short<change_passphrase::ChangePassphraseWorkflowViewModel>(
            "EndsAfterTheStage", concat({text("h"), index(1), text("m")}), 1, 0),
    });
}

// The stages cover indices 0 to 5. The workflow row carries two texts before its stage, the
// heading "h" and then "a", where the other workflows have the heading alone.
TEST(WorkflowViewLayout, AccountDeletion) {
    using components::confirmation::ConfirmationViewModel;
    using delete_account::DeleteAccountStageViewModel;
    // One value serves both the Confirming and the Submitting stage, so any difference between
    // their encodings has to come from the stage itself.
    const ConfirmationViewModel submitting{ConfirmationViewModel::Submitting{"t", "m"}};
    // The leading 2 is the index of Submitting within the confirmation's own variant. Inside a
    // stage it follows the stage's index, so Confirming begins with 4 and then 2, and Submitting
    // with 5 and then 2.
    const Bytes submitting_bytes = concat({index(2), text("t"), text("m")});
    // EnteringCode is the row with a present failure: 01 and the text sit between the code input
    // and the two commands. ReviewWithoutFailure has the bare 00 in the matching place, directly
    // after its guidance text.
    wire::testing::expect_layouts({
        layout("RequestingVerification",
               delete_account::DeleteAccountWorkflowViewModel{
                   "h", "a", {DeleteAccountStageViewModel::RequestingVerification{"m"}}},
               concat({text("h"), text("a"), index(1), text("m")})),
        layout("ReviewWithoutFailure",
               DeleteAccountStageViewModel{DeleteAccountStageViewModel::Review{
                   {"g", std::nullopt, short_command("c"), short_command("x")}}},
               concat({index(0), text("g"), hex("00"), short_command_bytes("c"),
                       short_command_bytes("x")})),
        layout("EnteringCode",
               DeleteAccountStageViewModel{DeleteAccountStageViewModel::EnteringCode{
                   {"m", input("k"), "f", short_command("x"), short_command("r")}}},
               concat({index(2), text("m"), input_bytes("k"), hex("01"), text("f"),
                       short_command_bytes("x"), short_command_bytes("r")})),
        layout("VerifyingCode",
               DeleteAccountStageViewModel{DeleteAccountStageViewModel::VerifyingCode{"m"}},
               concat({index(3), text("m")})),
        // The confirmation adds no bytes of its own: the two stages differ only by their index.
        layout("Confirming",
               DeleteAccountStageViewModel{DeleteAccountStageViewModel::Confirming{{submitting}}},
               concat({index(4), submitting_bytes})),
        layout("Submitting",
               DeleteAccountStageViewModel{DeleteAccountStageViewModel::Submitting{submitting}},
               concat({index(5), submitting_bytes})),
    });
    // The payloads are equal, so this holds only if the comparison takes the stage's case into
    // account. If it compared contents alone, going from confirming to submitting could look like
    // no change.
    EXPECT_NE((DeleteAccountStageViewModel{DeleteAccountStageViewModel::Confirming{{submitting}}}),
              (DeleteAccountStageViewModel{DeleteAccountStageViewModel::Submitting{submitting}}));
}

// Index 3, the replacement key, has a test of its own below because its payload is a whole screen.
TEST(WorkflowViewLayout, RecoveryKeyRotation) {
    using rotate::RotateRecoveryKeyStageViewModel;
    // The two empty optionals stand apart, one before the input and one after the command, so each
    // of their 00 bytes is checked in its own position.
    const rotate::RotateRecoveryKeyPromptViewModel prompt{"s", std::nullopt, input("k"),
                                                          short_command("u"), std::nullopt};
    // WaitingOk is written out by hand: index 0 in four bytes, length 2 in eight, 4F 4B for "OK"
    // and 00 for the empty optional, 15 bytes together. Complete has an empty heading, which still
    // costs its eight-byte length of zero before the stage's index 4.
    wire::testing::expect_layouts({
        layout("WaitingOk",
               RotateRecoveryKeyStageViewModel{
                   RotateRecoveryKeyStageViewModel::Waiting{"OK", std::nullopt}},
               "00 00 00 00 02 00 00 00 00 00 00 00 4F 4B 00"),
        // The prompt starts with one text and the warning's tag, unlike the recovery's prompt.
        layout("CurrentKey",
               RotateRecoveryKeyStageViewModel{
                   RotateRecoveryKeyStageViewModel::CurrentRecoveryKey{prompt}},
               concat({index(2), text("s"), hex("00"), input_bytes("k"), short_command_bytes("u"),
                       hex("00")})),
        layout("Complete",
               rotate::RotateRecoveryKeyWorkflowViewModel{
                   "", {RotateRecoveryKeyStageViewModel::Complete{"m", short_command("a")}}},
               concat({wire::testing::zero_count, index(4), text("m"), short_command_bytes("a")})),
        layout("FailedAfterSubmission",
               RotateRecoveryKeyStageViewModel{
                   RotateRecoveryKeyStageViewModel::Failed{"m", short_command("r"), std::nullopt}},
               concat({index(5), text("m"), short_command_bytes("r"), hex("00")})),
    });
}

// The replacement key is the sign-in's recovery-key screen, written whole after the stage's index.
TEST(WorkflowViewLayout, ReplacementKeyIsTheRecoveryKeyScreen) {
    // The screen needs three events. Giving it the same one three times is enough here, since this
    // test looks at where the screen is placed and not at which button sends what.
    const model::Event time_changed{model::Event::TimeChanged{}};
    const authenticating::registration::RecoveryKeyScreenViewModel screen =
        authenticating::registration::RecoveryKeyScreenViewModel::make(
            "en", "KEY", authenticating::registration::KeyCopy::Ready,
            {time_changed, time_changed, time_changed}, std::nullopt);
    // The empty heading keeps the prefix down to a zero length, so the expected bytes are twelve
    // known ones followed by the screen.
    const rotate::RotateRecoveryKeyWorkflowViewModel workflow{
        "", {rotate::RotateRecoveryKeyStageViewModel::ReplacementRecoveryKey{screen}}};
    // The expected part comes from encoding the screen alone, so the test stays valid when the
    // screen's layout changes. It proves that the stage embeds exactly those bytes, not what they
    // are.
    const auto screen_bytes = wire::encode(screen);
    // Encoding can fail, and value() is read next, so the test has to stop here rather than go on
    // with EXPECT.
    ASSERT_TRUE(screen_bytes.has_value());
    // Eight zero bytes are the empty heading's length, and 3 is the stage's index. The screen's
    // bytes follow with no length or presence tag, although the stage does not hold it inline.
    wire::testing::expect_layouts({layout("ReplacementKey", workflow,
                                          concat({Bytes(8, 0), index(3), screen_bytes.value()}))});
}

// Cases count from zero, so a variant of six cases accepts 0 to 5 and the lowest index to refuse
// is 6, the same number as its count of cases. That is why the last two arguments are equal in
// each row.
TEST(WorkflowViewLayout, IndicesBeyondTheCasesAreRefused) {
    // Each buffer is just the four-byte index, so the refusal has to come from the index before
    // any member is read. Adding a case to a stage makes its row's index valid, and both numbers
    // must then go up by one.
    wire::testing::expect_refusals({
        refused_index<admit::AdmitStageViewModel>("Admit6", index(6), "AdmitStageViewModel", 6, 6),
        refused_index<change_passphrase::ChangePassphraseStageViewModel>(
            "Change3", index(3), "ChangePassphraseStageViewModel", 3, 3),
        refused_index<lock::LockStageViewModel>("Lock3", index(3), "LockStageViewModel", 3, 3),
        refused_index<delete_account::DeleteAccountStageViewModel>(
            "Delete6", index(6), "DeleteAccountStageViewModel", 6, 6),
        refused_index<rotate::RotateRecoveryKeyStageViewModel>(
            "Rotate6", index(6), "RotateRecoveryKeyStageViewModel", 6, 6),
    });
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workflow
