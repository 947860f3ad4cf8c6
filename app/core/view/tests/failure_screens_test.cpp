// Every failure screen the core can show offers its ways on as labelled, enabled commands that
// each send their own event: start-up, sign-in, the stopped workspace by its cause, and every
// account workflow that stopped at a failure. A failed sign-in and a stopped workspace say what
// refused in a person's words.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/view/authenticated/active/ready/tests/workflow_states.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/events.hpp"
#include "app/core/view/startup_failure.hpp"

namespace orvella::view {
namespace {

using components::command::Command;
using model::initialized::authenticating::AuthenticatingEvent;
using model::initialized::authenticating::FailureCause;

// Collects failure screens from the core's view functions into one flat list of name, message and
// buttons, then checks them all by the same rules in three languages. failure_screens gathers
// start-up, sign-in and stopped-workspace screens and appends those from
// account_workflow_failures, which builds failed workflow states from fixtures and reads back the
// view models. The name is used only to identify the screen in a test trace, while the message and
// commands are what gets checked. A second test pins the exact English wording of the sign-in
// failures and the event behind their retry button.
struct Screen {
    std::string name;
    std::string message;
    std::vector<Command> commands;
};

// A failed stage's buttons in the order the sheet shows them, the absent ones left out.
std::vector<Command> offered(std::initializer_list<std::optional<Command>> commands) {
    // The commands keep the order they were passed in. With retry absent and dismiss present, the
    // result holds one entry, and with both absent it is empty, which the label test refuses.
    std::vector<Command> shown;
    for (const auto& command : commands) {
        if (command) {
            shown.push_back(*command);
        }
    }
    return shown;
}

// Every account workflow stopped at a failure, before and after the point from which it can only
// go on.
std::vector<Screen> account_workflow_failures(localization::Locale language) {
    namespace views = authenticated::active::ready::workflow;
    namespace fixtures = views::workflow_states;
    namespace states = model::initialized::authenticated::active::ready::workflow;
    std::vector<Screen> screens;
    // Both recovery points are built because the view may offer different buttons at each. Retry
    // and dismiss are optional on this view model, so offered passes on just the ones present.
    for (const auto recovery :
         {states::lock::LockRecovery::PreIntent, states::lock::LockRecovery::Committed}) {
        const auto lock = views::lock::lock_workflow_view_model(
            fixtures::lock_at(
                {states::lock::LockStage::Failed{"", fixtures::a_lock(), recovery, {}}}),
            language);
        // The message comes from the Failed stage, but retry and dismiss sit on the workflow view
        // model itself. The recovery's name goes into the screen's name so that a trace tells the
        // two cases apart.
        screens.push_back(
            {"lock failed, " + std::string(states::lock::to_string(recovery)),
             orvella::get<views::lock::LockStageViewModel::Failed>(lock.stage.value).message,
             offered({lock.retry, lock.dismiss})});
    }
    using states::change_passphrase::ChangePassphraseRecovery;
    // The same pairing as for the lock: one failure before the journal and one after the commit,
    // with the buttons again read from the workflow rather than from its stage.
    for (const auto recovery :
         {ChangePassphraseRecovery::PreJournal, ChangePassphraseRecovery::Committed}) {
        const auto change = views::change_passphrase::change_passphrase_workflow_view_model(
            fixtures::change_at({states::change_passphrase::ChangePassphraseStage::Failed{
                fixtures::a_change(), "", recovery, {}}}),
            language);
        screens.push_back(
            {"passphrase change failed, " +
                 std::string(states::change_passphrase::to_string(recovery)),
             orvella::get<views::change_passphrase::ChangePassphraseStageViewModel::Failed>(
                 change.stage.value)
                 .message,
             offered({change.retry, change.dismiss})});
    }
    // The optional rotation decides the case: nullopt stands for a failure before anything was
    // sent, a fixture rotation for one after it. The failure kind is the same in both, so any
    // difference in the buttons comes from that optional.
    for (const bool submitted : {false, true}) {
        const auto rotation = views::rotate::rotate_recovery_key_workflow_view_model(
            fixtures::rotating({states::rotate::RotateRecoveryKeyStage::FailedRotation{
                states::rotate::RotationFailure::Rotation,
                submitted ? std::optional(fixtures::a_rotation()) : std::nullopt}}),
            language);
        const auto& failed = orvella::get<views::rotate::RotateRecoveryKeyStageViewModel::Failed>(
            rotation.stage.value);
        // Here retry and dismiss belong to the Failed stage, unlike those of the lock and the
        // passphrase change.
        screens.push_back(
            {submitted ? "rotation failed after it was sent" : "rotation failed before it was sent",
             failed.message, offered({failed.retry, failed.dismiss})});
    }
    using states::admit::AdmitFailureReason;
    // Each reason is wrapped in AdmitFailureReason so that both pairs have one type. A braced list
    // in a range-for must deduce a single element type, and two different alternatives would not
    // compile.
    for (const auto& [name, reason] :
         {std::pair{"approval failed",
                    AdmitFailureReason{AdmitFailureReason::AdmitRequestFailed{"503"}}},
          std::pair{"rejection failed",
                    AdmitFailureReason{AdmitFailureReason::RejectRequestFailed{"503"}}}}) {
        auto admission = fixtures::admission(1, {});
        // The failure is set on an otherwise ordinary admission, because a failed request leaves
        // the person on the review stage instead of moving to a failed one.
        admission.failure = reason;
        const auto review =
            orvella::get<views::admit::AdmitStageViewModel::Review>(
                views::admit::admit_clients_workflow_view_model(admission, language).stage.value)
                .client;
        // A missing failure message becomes an empty string here, which the label test then
        // reports. The ways on are the two decisions themselves, approve and reject, so both are
        // listed without a filter.
        screens.push_back(
            {name, review.failure_message.value_or(""), {review.approve, review.reject}});
    }
    using Deletion = states::delete_account::DeleteAccountStage;
    using DeletionFailure = states::delete_account::DeleteAccountFailure;
    // These three failures are shown on the review stage, where the person can continue or cancel.
    // The rate-limited one carries a number, 30, while the other two carry nothing.
    for (const auto& failure : {DeletionFailure{DeletionFailure::RequestUnavailable{}},
                                DeletionFailure{DeletionFailure::RequestRateLimited{30}},
                                DeletionFailure{DeletionFailure::AuthorizationExpired{}}}) {
        const auto review =
            orvella::get<views::delete_account::DeleteAccountStageViewModel::Review>(
                views::delete_account::delete_account_workflow_view_model(
                    fixtures::deletion({Deletion::Review{failure}}), language)
                    .stage.value)
                .review;
        // The variant's index makes each name distinct, since the loop has no text for the
        // failure. A missing failure text falls back to empty and so fails the message check.
        screens.push_back({"deletion review failed " + std::to_string(failure.value.index()),
                           review.failure.value_or(""),
                           {review.continue_deletion, review.cancel}});
    }
    // These two failures leave the person at the code entry, so the ways on are cancel and resend
    // instead of the review's commands.
    for (const auto& failure : {DeletionFailure{DeletionFailure::InvalidCode{}},
                                DeletionFailure{DeletionFailure::VerificationUnavailable{}}}) {
        const auto code =
            orvella::get<views::delete_account::DeleteAccountStageViewModel::EnteringCode>(
                views::delete_account::delete_account_workflow_view_model(
                    fixtures::deletion({Deletion::EnteringCode{failure}}), language)
                    .stage.value)
                .code;
        screens.push_back({"deletion code failed " + std::to_string(failure.value.index()),
                           code.failure.value_or(""),
                           {code.cancel, code.resend}});
    }
    return screens;
}

// Builds the whole list for one language. Some view functions take the language and others the
// reference made from it, so both forms are kept at hand.
std::vector<Screen> failure_screens(localization::Locale language) {
    const auto locale = localization::as_ref(language);
    std::vector<Screen> screens;
    // The result is copied out, so it outlives the temporary stage it is read from. Both buttons
    // are optional, and value() throws when one is absent, which fails the test rather than
    // quietly shortening the list.
    const auto startup = orvella::get<Stage::Failed>(startup_failure::stage(locale).value);
    screens.push_back(
        {"start-up", startup.message, {startup.retry.value(), startup.sign_in_again.value()}});
    const auto keyring = orvella::get<Stage::Failed>(startup_failure::stage(locale, true).value);
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // list. The check runs once for each language the caller asks for.
    EXPECT_FALSE(keyring.sign_in_again) << "the keyring keeps the sign-in: only trying again";
    screens.push_back({"start-up, keyring unreadable", keyring.message, {keyring.retry.value()}});
    for (const auto cause :
         {FailureCause::Unexplained, FailureCause::Keyring, FailureCause::Disk}) {
        auto failed = authenticating::unexpected_failure_view_model(cause, language);
        screens.push_back({"sign-in failure " + std::to_string(static_cast<int>(cause)),
                           failed.message,
                           {failed.retry}});
    }
    using authenticated::failed::FailedActivityViewModel;
    using model::initialized::authenticated::failed::StoppedCause;
    // Every factory returns the same view model type, which lets the pairs share one braced list.
    // The string literals differ in length but decay to pointers inside the pair.
    for (const auto& [name, failed] :
         {std::pair{"workspace stopped, disk full",
                    FailedActivityViewModel::stopped(locale, StoppedCause::DiskFull)},
          std::pair{"workspace stopped, folder not writable",
                    FailedActivityViewModel::stopped(locale, StoppedCause::NotWritable)},
          std::pair{"workspace stopped, unreadable data",
                    FailedActivityViewModel::stopped(locale, StoppedCause::UnreadableData)},
          std::pair{"workspace stopped, server",
                    FailedActivityViewModel::stopped(locale, StoppedCause::Server)},
          std::pair{"workspace stopped, unexplained",
                    FailedActivityViewModel::stopped(locale, StoppedCause::Unexplained)},
          std::pair{"damaged workspace", FailedActivityViewModel::damaged_workspace(locale)},
          std::pair{"unreadable workspace",
                    FailedActivityViewModel::unreadable_workspace(locale)}}) {
        screens.push_back({name, failed.reason, {failed.restart, failed.logout}});
    }
    // The range-for keeps the returned vector alive for the whole loop, so its elements can be
    // moved out instead of copied.
    for (auto& screen : account_workflow_failures(language)) {
        screens.push_back(std::move(screen));
    }
    return screens;
}

TEST(FailureScreens, EveryWayOnIsLabelledEnabledAndSendsAnEvent) {
    using localization::Locale;
    for (const auto language : {Locale::English, Locale::German, Locale::Arabic}) {
        for (const auto& screen : failure_screens(language)) {
            // The trace adds language and screen name to any failure below, which would otherwise
            // point at the same few lines for every screen.
            SCOPED_TRACE(localization::to_string(language) + " " + screen.name);
            EXPECT_FALSE(screen.message.empty());
            // An empty list would let the loop below pass without checking anything, so it stops
            // the test here.
            ASSERT_FALSE(screen.commands.empty());
            // Each command is compared with the ones before it, so each pair is checked once. With
            // two commands, index 0 has nothing to compare and index 1 is compared with 0.
            for (std::size_t index = 0; index < screen.commands.size(); ++index) {
                const auto& command = screen.commands[index];
                EXPECT_FALSE(command.label.empty());
                EXPECT_TRUE(command.enabled);
                // Each button does its own thing.
                for (std::size_t other = 0; other < index; ++other) {
                    EXPECT_NE(command.event, screen.commands[other].event);
                    EXPECT_NE(command.label, screen.commands[other].label);
                }
            }
        }
    }
}

// The keyring and the disk each say what refused and what the person can do; trying again sends
// the sign-in's retry, whatever failed.
TEST(FailureScreens, AFailedSignInSaysWhatRefusedAndTriesAgain) {
    struct Row {
        FailureCause cause;
        std::string message;
    };
    // The messages are written out in full so that a change of wording has to be made here as
    // well.
    const Row rows[] = {
        {FailureCause::Keyring,
         "The system keyring could not store your sign-in key. Make sure your desktop's keyring "
         "is set up and unlocked, then try again."},
        {FailureCause::Disk,
         "Your sign-in could not be saved on this computer. Make sure there is free disk space, "
         "then try again."},
        {FailureCause::Unexplained, "Something went wrong. Try again."},
    };
    // One expected event is built outside the loop, because the cause may change the message but
    // not what the button sends.
    const auto retry = events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Retry{}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const auto failed =
            authenticating::unexpected_failure_view_model(row.cause, localization::Locale::English);
        EXPECT_EQ(failed.message, row.message);
        EXPECT_EQ(failed.retry.label, "Try Again");
        // The event is compared by its content with the expected retry, so a button with the right
        // label but another event fails.
        EXPECT_EQ(*failed.retry.event, retry);
    }
}

}  // namespace
}  // namespace orvella::view
