// The account workflows' view models across every stage of each workflow, in English and German.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/tests/workflow_states.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/ready_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::active::ready::workflow {
namespace {

namespace states = model::initialized::authenticated::active::ready::workflow;
using components::command::Command;
using components::command::CommandAction;
using components::text::TextInputDisplay;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using forms::forms::text::field::Field;
using forms::forms::text::field::FieldKind;
using localization::Locale;
using states::ReadyWorkflowEvent;
using workflow_states::a_change;
using workflow_states::a_lock;
using workflow_states::a_rotation;
using workflow_states::ada;
using workflow_states::admission;
using workflow_states::change_at;
using workflow_states::deletion;
using workflow_states::lock_at;
using workflow_states::pending;
using workflow_states::rotating;

// The source is User because the view copies the content into its input model, source included.
// Comparing against typed(...) therefore checks the text and its origin together.
TextContent typed(std::string text) {
    return {std::move(text), ContentSource::User};
}

// For fields whose text counts exactly as entered. The tests rely on this when they tell "Secret"
// from "Secret " and expect surrounding spaces to come back unchanged.
Field field(std::string text) {
    return Field(FieldKind::ExactText, typed(std::move(text)));
}

// A separate kind, because a verification code is judged while it is being typed: see the test of
// codes with a space or a letter, which depends on it.
Field code_field_with(std::string text) {
    return Field(FieldKind::VerificationCode, typed(std::move(text)));
}

// The event a command must carry: the workflow's own event, wrapped up to the root.
template <class Event>
model::Event sent(Event event) {
    // The expected event goes through workflow_root_event, so a test names only the workflow and
    // its event and need not repeat the nesting up to the root. Wrapping the event for the wrong
    // workflow still fails the comparison.
    return workflow_root_event(ReadyWorkflowEvent{std::move(event)});
}

// ---- change passphrase

states::change_passphrase::ChangePassphraseWorkflow change_form(
    std::string current, std::string replacement, std::string confirmation,
    std::optional<states::change_passphrase::ChangePassphraseFormError> error) {
    // The fields are positional: current, replacement, confirmation, then the error. The error is
    // passed in rather than worked out from the texts, so a test can combine any texts with any
    // finding.
    return change_at({states::change_passphrase::ChangePassphraseStage::EnterPassphrases{
        {field(std::move(current)), field(std::move(replacement)), field(std::move(confirmation)),
         error}}});
}

// Covers the form twice: in English with the current passphrase missing, and in German complete
// but with a recorded mismatch. Between them they separate what disables the submit from what only
// shows an error.
TEST(ChangePassphraseWorkflowView, FormStage) {
    using Event = states::change_passphrase::ChangePassphraseWorkflowEvent;
    // The new passphrase and its confirmation agree, so the blank current passphrase is the one
    // thing that can disable the submit checked below.
    const auto empty = change_passphrase::change_passphrase_workflow_view_model(
        change_form("", "new", "new", std::nullopt), Locale::English);
    EXPECT_EQ(empty.heading, "Change Passphrase");
    // The reference points into the named local, which must outlive it. Taking it from the call's
    // temporary result would leave it dangling after this statement.
    const auto& form =
        get<change_passphrase::ChangePassphraseStageViewModel::EnterPassphrases>(empty.stage.value)
            .form;
    EXPECT_EQ(form.old_passphrase.label, "Current Passphrase");
    EXPECT_EQ(form.old_passphrase.display, TextInputDisplay::Masked);
    EXPECT_EQ(form.old_passphrase.placeholder, std::nullopt);
    EXPECT_EQ(form.new_passphrase.content, typed("new"));
    EXPECT_FALSE(form.submit.enabled);
    EXPECT_EQ(form.error, std::nullopt);
    // Retry belongs to a failed stage. While the form is open, the only workflow command is the
    // dismiss, labelled Cancel.
    EXPECT_FALSE(empty.retry.has_value());
    ASSERT_TRUE(empty.dismiss.has_value());
    EXPECT_EQ(empty.dismiss->label, "Cancel");
    EXPECT_EQ(empty.dismiss->action, CommandAction::Cancel);
    // The event is held behind a pointer-like member, hence the dereference: the comparison is of
    // the events themselves.
    EXPECT_EQ(*empty.dismiss->event, sent(ReadyWorkflowEvent::ChangePassphrase{{Event::Cancel{}}}));

    // The mismatch is the workflow's finding after submit: the form still submits.
    const auto mismatch = change_passphrase::change_passphrase_workflow_view_model(
        change_form("old", "new", "neu",
                    states::change_passphrase::ChangePassphraseFormError::Mismatch),
        Locale::German);
    EXPECT_EQ(mismatch.heading, "Passphrase ändern");
    const auto& german = get<change_passphrase::ChangePassphraseStageViewModel::EnterPassphrases>(
                             mismatch.stage.value)
                             .form;
    // The view does not compare the two new passphrases to decide this, unlike the lock form,
    // where a differing confirmation disables the submit.
    EXPECT_TRUE(german.submit.enabled);
    EXPECT_EQ(german.submit.action, CommandAction::SubmitPassphrase);
    EXPECT_EQ(*german.submit.event, sent(ReadyWorkflowEvent::ChangePassphrase{{Event::Submit{}}}));
    EXPECT_EQ(german.error, "Die neuen Passphrasen stimmen nicht überein.");
    EXPECT_EQ(german.old_passphrase.label, "Aktuelle Passphrase");
}

// While the change runs there is neither retry nor dismiss, so the user cannot leave it halfway.
// After a failure retry is always offered, and the dismiss depends on how far the operation got.
TEST(ChangePassphraseWorkflowView, BusyAndFailedStages) {
    using states::change_passphrase::ChangePassphraseRecovery;
    using Stage = states::change_passphrase::ChangePassphraseStage;
    const auto busy = change_passphrase::change_passphrase_workflow_view_model(
        change_at({Stage::Changing{a_change()}}), Locale::English);
    // Comparing the whole stage checks the case and its message in one step.
    EXPECT_EQ(busy.stage, (change_passphrase::ChangePassphraseStageViewModel{
                              change_passphrase::ChangePassphraseStageViewModel::Changing{
                                  "Changing your local passphrase…"}}));
    EXPECT_FALSE(busy.retry.has_value());
    EXPECT_FALSE(busy.dismiss.has_value());
    struct Row {
        ChangePassphraseRecovery recovery;
        bool dismiss;
    };
    // Only PreJournal may be dismissed. With JournalUncertain or Committed the change may have
    // taken effect or has done so, so the user is offered retry and no way to leave it unfinished.
    for (const auto& row : std::vector<Row>{{ChangePassphraseRecovery::PreJournal, true},
                                            {ChangePassphraseRecovery::JournalUncertain, false},
                                            {ChangePassphraseRecovery::Committed, false}}) {
        // The operation stays in the failed stage, so that a retry has something to run again.
        const auto failed = change_passphrase::change_passphrase_workflow_view_model(
            change_at({Stage::Failed{a_change(), "disk full", row.recovery, {}}}), Locale::German);
        EXPECT_TRUE(holds_alternative<change_passphrase::ChangePassphraseStageViewModel::Failed>(
            failed.stage.value));
        // Must be an ASSERT, since the next line reads through the optional.
        ASSERT_TRUE(failed.retry.has_value());
        EXPECT_EQ(failed.retry->action, CommandAction::Retry);
        EXPECT_EQ(failed.dismiss.has_value(), row.dismiss);
    }
}

// ---- lock

states::lock::LockWorkflow lock_form(
    std::string passphrase, std::optional<std::string> confirmation,
    std::optional<states::lock::LockPassphraseFormError> error = std::nullopt) {
    // Stays empty when no confirmation is passed. That is different from a confirmation of "",
    // which builds a form whose second field is shown but blank.
    std::optional<Field> confirmation_field;
    if (confirmation) {
        confirmation_field = field(*confirmation);
    }
    // A passphrase that is already configured is entered once, while a first one is entered twice.
    // Deriving the flag from the argument keeps the form from being both configured and asking for
    // a confirmation.
    const bool configured = !confirmation.has_value();
    return lock_at({states::lock::LockStage::EnterPassphrase{
        {field(std::move(passphrase)), std::move(confirmation_field), error, configured}}});
}

// Returns a reference into the view, so the view must still be alive where the result is used.
// Callers keep it in a local, use the result within the same expression, or copy it.
const lock::LockPassphraseViewModel& lock_form_view(const lock::LockWorkflowViewModel& view) {
    return get<lock::LockStageViewModel::EnterPassphrase>(view.stage.value).form;
}

// Shows the form of a user who has no passphrase yet: both inputs are present, and the submit
// opens only when they are identical.
TEST(LockWorkflowView, FirstPassphraseMustBeRepeatedExactly) {
    struct Row {
        std::string confirmation;
        bool enabled;
    };
    // "Secret " fails on a trailing space and "secret" on its first letter, so the comparison
    // neither trims nor folds case. A passphrase with a hidden slip in it would otherwise be set
    // and later not open the workspace.
    for (const auto& row :
         std::vector<Row>{{"Secret", true}, {"Secret ", false}, {"secret", false}, {"", false}}) {
        SCOPED_TRACE(row.confirmation);
        const auto view =
            lock::lock_workflow_view_model(lock_form("Secret", row.confirmation), Locale::English);
        const auto& form = lock_form_view(view);
        EXPECT_EQ(form.message, "To lock Orvella, choose a passphrase.");
        EXPECT_EQ(form.passphrase.label, "New Passphrase");
        ASSERT_TRUE(form.confirmation.has_value());
        EXPECT_EQ(form.confirmation->display, TextInputDisplay::Masked);
        EXPECT_EQ(form.submit.enabled, row.enabled);
    }
}

// With a passphrase configured, any entry that is not empty enables the submit. Whether it is the
// right one is found out after submitting and comes back as WrongPassphrase.
TEST(LockWorkflowView, ConfiguredPassphraseHasNoConfirmation) {
    using Event = states::lock::LockWorkflowEvent;
    const auto view = lock::lock_workflow_view_model(lock_form("x", std::nullopt), Locale::German);
    EXPECT_EQ(view.heading, "Orvella sperren");
    const auto& form = lock_form_view(view);
    EXPECT_EQ(form.message, "Geben Sie Ihre Passphrase ein, um Orvella zu sperren.");
    EXPECT_EQ(form.passphrase.label, "Passphrase");
    EXPECT_FALSE(form.confirmation.has_value());
    EXPECT_TRUE(form.submit.enabled);
    // Submitting here sends the lock workflow's SubmitPassphrase, not the plain Submit that the
    // change form uses.
    EXPECT_EQ(*form.submit.event, sent(ReadyWorkflowEvent::Lock{{Event::SubmitPassphrase{}}}));
    ASSERT_TRUE(view.dismiss.has_value());
    EXPECT_EQ(view.dismiss->label, "Ohne Sperren zurückkehren");
    EXPECT_EQ(view.dismiss->action, CommandAction::ReturnWithoutLocking);
    // Leaving has an event of its own rather than a general Cancel, and its label says outright
    // that nothing gets locked.
    EXPECT_EQ(*view.dismiss->event,
              sent(ReadyWorkflowEvent::Lock{{Event::ReturnWithoutLocking{}}}));
    // The same form with nothing typed: the empty passphrase alone disables the submit. The view
    // is a temporary, which lives until the end of this statement, long enough for the read.
    EXPECT_FALSE(
        lock_form_view(lock::lock_workflow_view_model(lock_form("", std::nullopt), Locale::German))
            .submit.enabled);
}

// Follows the same rule as changing the passphrase: no commands while busy, always a retry after a
// failure, and a dismiss only if nothing has been started.
TEST(LockWorkflowView, BusyAndFailedStages) {
    using states::lock::LockRecovery;
    using Stage = states::lock::LockStage;
    const auto locking =
        lock::lock_workflow_view_model(lock_at({Stage::Locking{a_lock()}}), Locale::English);
    EXPECT_EQ(get<lock::LockStageViewModel::Locking>(locking.stage.value).message,
              "Securing your workspace…");
    EXPECT_FALSE(locking.retry.has_value());
    EXPECT_FALSE(locking.dismiss.has_value());
    for (const auto recovery :
         {LockRecovery::PreIntent, LockRecovery::ReconciliationRequired, LockRecovery::Committed}) {
        // The failure text is empty here and the retry must still appear, so the commands depend
        // on the stage and not on having a message.
        const auto failed = lock::lock_workflow_view_model(
            lock_at({Stage::Failed{"", a_lock(), recovery, {}}}), Locale::English);
        ASSERT_TRUE(failed.retry.has_value());
        EXPECT_EQ(failed.retry->label, "Try Again");
        // True for PreIntent alone. Once the lock is recorded as intended, or may have been, the
        // user can only carry it through.
        EXPECT_EQ(failed.dismiss.has_value(), recovery == LockRecovery::PreIntent);
    }
}

TEST(LockWorkflowView, FormErrors) {
    using states::lock::LockPassphraseFormError;
    // Checks only that an error is shown for a wrong passphrase, not its wording.
    EXPECT_TRUE(
        lock_form_view(lock::lock_workflow_view_model(
                           lock_form("x", std::nullopt, LockPassphraseFormError::WrongPassphrase),
                           Locale::English))
            .error);
    // The confirmation "y" makes this a first-passphrase form, the only kind in which a mismatch
    // can arise.
    EXPECT_EQ(
        lock_form_view(lock::lock_workflow_view_model(
                           lock_form("x", "y", LockPassphraseFormError::Mismatch), Locale::German))
            .error,
        "Die Passphrasen stimmen nicht überein.");
}

// Lock stays unavailable while the confirmation differs, so the mismatch is said for as long as
// it differs: a confirmation left short of the passphrase greys Lock just as a wrong one does.
TEST(LockWorkflowView, AConfirmationThatDiffersSaysSo) {
    struct Row {
        std::string confirmation;
        bool mismatch;
    };
    // Only the blank confirmation is spared, although it disables the submit as well: the user has
    // not begun to type it. "Sec" is already a mismatch even though it is a prefix of "Secret",
    // unlike the deletion phrase, where a prefix is accepted in silence.
    for (const auto& row : std::vector<Row>{{"", false},
                                            {"Sec", true},
                                            {"Secre", true},
                                            {"Secret", false},
                                            {"Sex", true},
                                            {"Secret ", true},
                                            {"secret", true}}) {
        SCOPED_TRACE(row.confirmation);
        // Copies the form, because the view it comes from is a temporary that is gone after this
        // statement. Binding a reference here would leave it dangling.
        const auto form = lock_form_view(
            lock::lock_workflow_view_model(lock_form("Secret", row.confirmation), Locale::English));
        // No form error is passed in, so the message comes from the view comparing the two fields
        // itself.
        EXPECT_EQ(form.error, row.mismatch
                                  ? std::optional<std::string>("The passphrases do not match.")
                                  : std::nullopt);
    }
}

// ---- admit

TEST(AdmitWorkflowView, ReviewOfTheCurrentRequest) {
    using Event = states::admit::AdmitClientsWorkflowEvent;
    // The stage {} is the default one, Review. No client is marked as acted on, so the view falls
    // back to the first pending request, Tablet.
    const auto one = admit::admit_clients_workflow_view_model(admission(1, {}), Locale::German);
    EXPECT_EQ(one.heading, "Gerät genehmigen");
    const auto& review = get<admit::AdmitStageViewModel::Review>(one.stage.value).client;
    // The id that pending() builds from '1'. The approve and reject events checked below must
    // carry this same id, so that the decision reaches the device the user was looking at.
    EXPECT_EQ(review.client_id, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(review.device_name, "Tablet");
    EXPECT_EQ(review.shell_type, "web") << "never translated";
    // A single request has no others to count, so the label is left out instead of saying 1.
    EXPECT_EQ(review.remaining_label, std::nullopt);
    EXPECT_EQ(review.failure_message, std::nullopt);
    EXPECT_EQ(review.approve.action, CommandAction::AdmitClient);
    EXPECT_EQ(*review.approve.event,
              sent(ReadyWorkflowEvent::Admit{{Event::Approve{review.client_id}}}));
    EXPECT_EQ(review.reject.action, CommandAction::RejectClient);
    EXPECT_EQ(*review.reject.event,
              sent(ReadyWorkflowEvent::Admit{{Event::Reject{review.client_id}}}));
    // Left undecided, the review closes; the request still waits.
    EXPECT_EQ(review.cancel.label, "Abbrechen");
    EXPECT_EQ(review.cancel.action, CommandAction::Cancel);
    // Cancel sends the general Dismiss and not an Admit event, so closing the review is not a
    // decision about the device.
    EXPECT_EQ(*review.cancel.event, sent(ReadyWorkflowEvent::Dismiss{}));

    // Not const, because the failure and the acting client are replaced below to try further
    // combinations on the same three requests.
    auto three = admission(3, {});
    three.failure = {states::admit::AdmitFailureReason::RejectRequestFailed{"503"}};
    const auto english = admit::admit_clients_workflow_view_model(three, Locale::English);
    const auto& first = get<admit::AdmitStageViewModel::Review>(english.stage.value).client;
    EXPECT_EQ(first.prompt, "Tablet wants to use your workspace");
    // The count includes the request on screen: three are pending and the label says 3, not 2.
    EXPECT_EQ(first.remaining_label, "3 device requests waiting");
    // The message depends on which action failed. The recorded detail "503" does not appear in it.
    EXPECT_EQ(first.failure_message, "Couldn't reject this device. Try again.");
    three.failure = {states::admit::AdmitFailureReason::AdmitRequestFailed{"503"}};
    // From here on the view must prefer the acting client to the first pending one, so the review
    // changes from Tablet to Phone.
    three.acting_client = pending('2', "Phone", api::client::details::ShellType::Android);
    const auto german = admit::admit_clients_workflow_view_model(three, Locale::German);
    const auto& current = get<admit::AdmitStageViewModel::Review>(german.stage.value).client;
    EXPECT_EQ(current.device_name, "Phone");
    EXPECT_EQ(current.shell_type, "android");
    // The count is still 3: marking a client as acted on does not take it out of the waiting
    // requests.
    EXPECT_EQ(current.remaining_label, "Wartende Geräteanfragen: 3");
    EXPECT_TRUE(current.failure_message.has_value());
}

// Two machines both called "vm" ask to join: the review names when each asked.
TEST(AdmitWorkflowView, RequestsOfDevicesWithOneNameAreToldApartByWhenTheyAsked) {
    using api::client::details::ShellType;
    // The two instants are 1,620 seconds apart, which is 27 minutes, so they fall on the same day
    // and only the time can tell them apart.
    const temporal::time::Instant earlier{1'798'668'840, 0};  // 2026-12-30 22:14 UTC
    const temporal::time::Instant later{1'798'670'460, 0};    // 2026-12-30 22:41 UTC
    // Starts with no requests, because the usual three have different names and this test needs
    // two that share one.
    auto workflow = admission(0, {});
    workflow.pending = {pending('1', "vm", ShellType::Linux), pending('2', "vm", ShellType::Linux)};
    workflow.pending[0].requested_at = earlier;
    workflow.pending[1].requested_at = later;
    // Captures the workflow by reference, so a later change of the acting client shows in the next
    // call. The label is returned by value, since the view it is read from ends with the call.
    const auto asked = [&workflow](Locale locale) {
        return get<admit::AdmitStageViewModel::Review>(
                   admit::admit_clients_workflow_view_model(workflow, locale).stage.value)
            .client.requested_label;
    };
    // The expected time comes from the same formatter the view is checked against, so the test
    // fixes the wording around the time and leaves its format to the formatter's own rules.
    const auto english_time = [](const temporal::time::Instant& at) {
        return components::date::instant_date_time_label_for_locale(at, "en");
    };

    EXPECT_EQ(asked(Locale::English), "Asked " + english_time(earlier));
    // Takes the second request as a whole, its time included. With no acting client the label
    // showed the first one's time.
    workflow.acting_client = workflow.pending[1];
    EXPECT_EQ(asked(Locale::English), "Asked " + english_time(later));
    // Keeps the checks above meaningful: if the formatter dropped the minutes, both labels would
    // read 22 o'clock and the two devices would look the same even though every other line passed.
    EXPECT_NE(english_time(earlier), english_time(later));
    EXPECT_EQ(asked(Locale::German),
              "Angefragt: " + components::date::instant_date_time_label_for_locale(later, "de"));
}

TEST(AdmitWorkflowView, ProgressAndCompletion) {
    using Stage = states::admit::AdmitStage;
    using Response = states::admit::FulfillResponse;
    const auto phone = pending('2', "Phone", api::client::details::ShellType::Android);
    using View = admit::AdmitStageViewModel;
    // Takes the workflow by value and returns the stage alone, so each check below can build its
    // input in place without affecting the others.
    const auto stage_of = [](states::admit::AdmitClientsWorkflow workflow, Locale locale) {
        return admit::admit_clients_workflow_view_model(workflow, locale).stage;
    };
    // The client the user acted on is the one shown while its request runs.
    const auto acting = [&](Stage stage) {
        // Two requests wait and Tablet is the first, while Phone is the one acted on. The view
        // must therefore say Phone, which a view that simply took the first request would get
        // wrong.
        auto workflow = admission(2, std::move(stage));
        workflow.acting_client = phone;
        return workflow;
    };
    // One model stage, Fulfilling, gives two views depending on the response it holds: Waiting
    // shows as Approving, and Admitted shows as ApprovalSent.
    EXPECT_EQ(stage_of(acting({Stage::Fulfilling{{phone.id, {Response::Waiting{}}, false}}}),
                       Locale::English),
              (View{View::Approving{"Phone", "Approving device…"}}));
    const auto sent_view = get<View::ApprovalSent>(
        stage_of(acting({Stage::Fulfilling{{phone.id, {Response::Admitted{}}, false}}}),
                 Locale::German)
            .value);
    EXPECT_EQ(sent_view.title, "Genehmigung an Phone gesendet");
    // The wording is left open; the message only has to be there.
    EXPECT_FALSE(sent_view.message.empty());
    EXPECT_EQ(stage_of(acting({Stage::Rejecting{{phone.id}}}), Locale::English),
              (View{View::Rejecting{"Phone", "Rejecting device…"}}));
    // No acting client is set in this case, so the name falls back to the first pending request,
    // Tablet.
    EXPECT_EQ(stage_of(admission(2, {Stage::Rekeying{}}), Locale::English),
              (View{View::Rekeying{
                  "Tablet", "Securing your workspace…",
                  "Keep Orvella open on this device while your workspace is securely updated."}}));

    // Completed: the admitted request is recorded as current; others may still wait.
    auto completed = admission(1, {Stage::Complete{}});
    // Laptop is not among the pending requests, which hold only Tablet. So the title has to come
    // from the acting client, and the offer of a next device from what is still pending.
    completed.acting_client = pending('3', "Laptop", api::client::details::ShellType::Windows);
    const auto next = get<View::Completed>(stage_of(completed, Locale::German).value);
    EXPECT_EQ(next.action.label, "Nächstes Gerät prüfen");
    EXPECT_EQ(next.action.action, CommandAction::AcknowledgeAdmission);
    EXPECT_EQ(
        *next.action.event,
        sent(ReadyWorkflowEvent::Admit{{states::admit::AdmitClientsWorkflowEvent::Acknowledge{}}}));
    // With nobody left waiting the same stage offers "Done" instead of the next device, while the
    // title still names Laptop.
    completed.pending.clear();
    const auto done = get<View::Completed>(stage_of(completed, Locale::English).value);
    EXPECT_EQ(done.title, "Laptop is ready");
    EXPECT_EQ(done.action.label, "Done");
}

// ---- delete account

api::token::DeletionToken a_deletion_token() {
    return api::token::DeletionToken::try_from("dt_x").value();
}

TEST(DeleteAccountWorkflowView, ReviewAndItsFailures) {
    using Stage = states::delete_account::DeleteAccountStage;
    using Failure = states::delete_account::DeleteAccountFailure;
    using Event = states::delete_account::DeleteAccountWorkflowEvent;
    // Without a failure the review is the plain first step. The rows further down add a failure to
    // the same stage and show what that changes.
    const auto first = delete_account::delete_account_workflow_view_model(
        deletion({Stage::Review{}}), Locale::English);
    EXPECT_EQ(first.heading, "Delete Account");
    EXPECT_EQ(first.accessibility_label, "Account deletion verification and confirmation.");
    const auto& review =
        get<delete_account::DeleteAccountStageViewModel::Review>(first.stage.value).review;
    // Only the period is pinned, so the guidance may be reworded as long as it still states the 15
    // days. The whole text is printed if it does not.
    EXPECT_NE(review.verification_guidance.find("after 15 days"), std::string::npos)
        << review.verification_guidance;
    EXPECT_EQ(review.failure, std::nullopt);
    EXPECT_EQ(review.continue_deletion.label, "Continue");
    EXPECT_EQ(review.continue_deletion.action, CommandAction::ContinueAccountDeletion);
    EXPECT_EQ(*review.continue_deletion.event,
              sent(ReadyWorkflowEvent::DeleteAccount{{Event::BeginVerification{}}}));
    EXPECT_EQ(*review.cancel.event, sent(ReadyWorkflowEvent::DeleteAccount{{Event::Cancel{}}}));

    struct Row {
        Failure failure;
        Locale locale;
        // Empty means that only the presence of a failure is checked for that row, not its
        // wording. The button's label is compared in every row.
        std::optional<std::string> message;
        std::string continue_label;
    };
    // Only an expired authorization changes the button, since the email has to be verified again;
    // the other failures keep "Continue". RequestRateLimited{30} names its 30 seconds, while the
    // same failure without a time says "later" rather than inventing one.
    for (const auto& row : std::vector<Row>{
             {{Failure::AuthorizationExpired{}},
              Locale::English,
              "Your deletion authorization expired. Verify your email again to continue.",
              "Verify Email Again"},
             {{Failure::AuthorizationExpired{}},
              Locale::German,
              std::nullopt,
              "E-Mail-Adresse erneut bestätigen"},
             {{Failure::RequestRateLimited{30}},
              Locale::English,
              "Too many attempts. Try again in 30 seconds.",
              "Continue"},
             {{Failure::RequestRateLimited{30}},
              Locale::German,
              "Zu viele Versuche. Versuchen Sie es in 30 Sek. erneut.",
              "Weiter"},
             {{Failure::RequestRateLimited{}},
              Locale::English,
              "Too many attempts. Try again later.",
              "Continue"},
             {{Failure::RequestUnavailable{}},
              Locale::English,
              "We could not send a verification code. Try again.",
              "Continue"},
         }) {
        const auto view = delete_account::delete_account_workflow_view_model(
            deletion({Stage::Review{row.failure}}), row.locale);
        const auto& shown =
            get<delete_account::DeleteAccountStageViewModel::Review>(view.stage.value).review;
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(shown.failure.has_value());
        if (row.message) {
            EXPECT_EQ(*shown.failure, *row.message);
        }
        EXPECT_EQ(shown.continue_deletion.label, row.continue_label);
    }
}

TEST(DeleteAccountWorkflowView, CodeEntryAndWaits) {
    using Stage = states::delete_account::DeleteAccountStage;
    using Failure = states::delete_account::DeleteAccountFailure;
    using View = delete_account::DeleteAccountStageViewModel;
    // A code of two digits together with a recorded failure: the step shows the failure and keeps
    // what was typed.
    const auto code = delete_account::delete_account_workflow_view_model(
        deletion({Stage::EnteringCode{Failure{Failure::InvalidCode{}}, code_field_with("12")}}),
        Locale::English);
    const auto& entry = get<View::EnteringCode>(code.stage.value).code;
    // Compared with the input that the shared factory builds, so the deletion step has to use the
    // common verification-code field and not a variant of its own.
    EXPECT_EQ(entry.code, components::text::TextInputViewModel::verification_code_for_locale(
                              Locale::English, typed("12")));
    EXPECT_EQ(entry.failure, "That code is invalid or expired. Request a new code and try again.");
    EXPECT_EQ(entry.cancel.action, CommandAction::Cancel);
    // The advice's new code is a button of the step.
    EXPECT_EQ(entry.resend.label, "Resend code");
    EXPECT_EQ(entry.resend.action, CommandAction::ResendCode);
    EXPECT_TRUE(entry.resend.enabled);
    // Calls the message function directly for a failure that the stages in this test do not
    // include.
    EXPECT_EQ(
        delete_account::failure_message({Failure::VerificationRateLimited{}}, Locale::English),
        "Too many attempts. Try again later.");
    EXPECT_EQ(
        delete_account::delete_account_workflow_view_model(
            deletion({Stage::RequestingVerification{}}), Locale::English)
            .stage,
        (View{View::RequestingVerification{"Sending a verification code to your account email…"}}));
    // The model keeps the code while it is being checked, but the view shows a message only and
    // does not repeat the digits.
    EXPECT_EQ(
        delete_account::delete_account_workflow_view_model(
            deletion({Stage::VerifyingCode{
                primitives::verification_code::VerificationCode::from_str("123456").value()}}),
            Locale::English)
            .stage,
        (View{View::VerifyingCode{"Verifying your code…"}}));
    // Once submitted, the stage shows a confirmation in its submitting form, which has a title and
    // a message and leaves no command to press.
    const auto submitting = delete_account::delete_account_workflow_view_model(
        deletion({Stage::Submitting{a_deletion_token()}}), Locale::English);
    EXPECT_EQ(submitting.stage,
              (View{View::Submitting{{components::confirmation::ConfirmationViewModel::Submitting{
                  "Delete Account", "Deleting your account…"}}}}));
}

// The code stage has no submit: a code that can no longer become six digits is said to be wrong
// at once, unless the workflow recorded a failure of its own.
TEST(DeleteAccountWorkflowView, ACodeTypedWithASpaceOrALetterIsSaidToBeWrong) {
    using Stage = states::delete_account::DeleteAccountStage;
    using Failure = states::delete_account::DeleteAccountFailure;
    using View = delete_account::DeleteAccountStageViewModel;
    // Returns the failure by value, since the view is local to the lambda. A failure that is
    // passed in stands for one the workflow has recorded; none leaves the judgement to the view.
    const auto failure_shown = [](std::optional<Failure> failure, const std::string& typed) {
        const auto view = delete_account::delete_account_workflow_view_model(
            deletion({Stage::EnteringCode{std::move(failure), code_field_with(typed)}}),
            Locale::English);
        return get<View::EnteringCode>(view.stage.value).code.failure;
    };
    // "12345" is merely unfinished, and the space before " 123" is tolerated, so neither is
    // reported. The space inside "123 456" and the letter in "12a" cannot be mended by typing on,
    // so they are.
    const struct {
        std::string typed;
        std::optional<std::string> failure;
    } rows[] = {{"12345", std::nullopt},
                {" 123", std::nullopt},
                {"123 456", "That code wasn't right. Try again."},
                {"12a", "That code wasn't right. Try again."}};
    for (const auto& row : rows) {
        EXPECT_EQ(failure_shown(std::nullopt, row.typed), row.failure) << row.typed;
    }
    // The same "12a" as above gives the workflow's message instead of the view's, because a
    // recorded failure takes precedence.
    EXPECT_EQ(failure_shown(Failure{Failure::InvalidCode{}}, "12a"),
              "That code is invalid or expired. Request a new code and try again.");
}

TEST(DeleteAccountWorkflowView, ThePhraseMustBeTypedExactly) {
    using Stage = states::delete_account::DeleteAccountStage;
    using Failure = states::delete_account::DeleteAccountFailure;
    // Confirm stays unavailable until the phrase is exact; the field says why once what is typed
    // can no longer become it.
    const std::optional<std::string> differs =
        "Geben Sie DELETE MY ACCOUNT genau wie angezeigt ein.";
    struct Row {
        std::string phrase;
        bool enabled;
        std::optional<std::string> error;
    };
    // Wrong case, a trailing space and a doubled space are all reported, so the text is compared
    // without trimming or collapsing. "DELETE MY" and the empty field can still grow into the
    // phrase: they keep Confirm disabled but show no error.
    for (const auto& row : std::vector<Row>{{"DELETE MY ACCOUNT", true, std::nullopt},
                                            {"delete my account", false, differs},
                                            {"DELETE MY ACCOUNT ", false, differs},
                                            {"DELETE  MY ACCOUNT", false, differs},
                                            {"DELETE MY", false, std::nullopt},
                                            {"", false, std::nullopt}}) {
        SCOPED_TRACE(row.phrase);
        // A failed submission is recorded in every row, including those without an input error, to
        // show that the two messages have separate places and do not displace each other.
        const auto view = delete_account::delete_account_workflow_view_model(
            deletion({Stage::Confirming{Failure{Failure::SubmissionUnavailable{}},
                                        a_deletion_token(), field(row.phrase)}}),
            Locale::German);
        // The stage wraps the confirmation in a struct of its own, hence the member of the same
        // name twice.
        const auto& confirmation =
            get<delete_account::DeleteAccountStageViewModel::Confirming>(view.stage.value)
                .confirmation.confirmation;
        const auto& review =
            *get<components::confirmation::ConfirmationViewModel::Review>(confirmation.value)
                 .review;
        EXPECT_EQ(review.confirm.enabled, row.enabled);
        EXPECT_EQ(review.confirm.action, CommandAction::ConfirmAccountDeletion);
        EXPECT_EQ(review.role, components::confirmation::ConfirmationCommandRole::Destructive);
        EXPECT_EQ(review.impact_summary, "");
        // The final step must repeat the 15-day period, since it is the last text read before the
        // account is given up. Only the number is checked here.
        EXPECT_NE(review.message.find("15"), std::string::npos);
        EXPECT_TRUE(review.failure_message.has_value());
        const auto& input =
            get<components::confirmation::ConfirmationInputViewModel::AccountDeletionPhrase>(
                review.input.value);
        EXPECT_EQ(input.required_phrase, "DELETE MY ACCOUNT");
        // The field shows the text as it was typed, extra spaces included, so the user can see
        // what to correct.
        EXPECT_EQ(input.input.content, typed(row.phrase));
        // The phrase is not a secret and has to be checked by eye, so it is shown in plain text,
        // unlike the passphrases and the recovery key.
        EXPECT_EQ(input.input.display, TextInputDisplay::Plain);
        EXPECT_EQ(input.input.error, row.error);
    }
}

// ---- rotate recovery key

rotate::RotateRecoveryKeyStageViewModel rotation(states::rotate::RotateRecoveryKeyStage stage,
                                                 Locale locale) {
    // Gives only the stage, which is all that most of these tests look at. The heading needs the
    // whole workflow, so the check of it calls the view function itself.
    return rotate::rotate_recovery_key_workflow_view_model(rotating(std::move(stage)), locale)
        .stage;
}

TEST(RotateRecoveryKeyWorkflowView, WaitingStages) {
    using Stage = states::rotate::RotateRecoveryKeyStage;
    using View = rotate::RotateRecoveryKeyStageViewModel;
    struct Row {
        Stage stage;
        std::string message;
    };
    // Five different model stages share the one Waiting view and differ only in their message. The
    // second member is empty throughout.
    for (const auto& row : std::vector<Row>{
             {{Stage::RequestingVerification{}}, "Sending your code..."},
             {{Stage::VerifyingEmail{}}, "Checking your code..."},
             {{Stage::Rotating{std::nullopt, a_rotation()}}, "Verifying recovery key..."},
             {{Stage::WaitingForNewRing{}}, "Updating access…"},
             {{Stage::Rekeying{api::ring::RingGeneration(2)}}, "Securing your workspace…"},
         }) {
        EXPECT_EQ(rotation(row.stage, Locale::English),
                  (View{View::Waiting{row.message, std::nullopt}}));
    }
    // Made in German from the last of those stages, as the heading does not appear in what
    // rotation() returns.
    EXPECT_EQ(rotate::rotate_recovery_key_workflow_view_model(
                  rotating({Stage::Rekeying{api::ring::RingGeneration(2)}}), Locale::German)
                  .heading,
              "Wiederherstellungsschlüssel erneuern");
}

TEST(RotateRecoveryKeyWorkflowView, CodeAndCurrentKey) {
    using Stage = states::rotate::RotateRecoveryKeyStage;
    using View = rotate::RotateRecoveryKeyStageViewModel;
    using authenticating::verify::VerifyCodeSource;
    using model::initialized::authenticating::verify::verify_code::VerifyCodeScreen;
    // The model and the view each have a VerifyCodeSource. The short name in this test is the
    // view's, so the model's is written out in full.
    const auto wrong = rotation(
        {Stage::EnteringCode{VerifyCodeScreen{
            ada(), code_field_with("1"),
            model::initialized::authenticating::verify::verify_code::VerifyCodeSource::WrongCode}}},
        Locale::English);
    const auto& screen = *get<View::VerifyCode>(wrong.value).screen;
    EXPECT_EQ(screen.warning, "That code wasn't right. Try again.");
    EXPECT_EQ(screen.source, VerifyCodeSource::WrongCode);
    // The code screen is shared with sign-in, so it has to be told where its events go. With
    // another route, a code typed here would not reach the rotation.
    EXPECT_EQ(screen.event_route, authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey);
    // start() builds the screen as it first opens. Its source is EnterEmail and not WrongCode, so
    // there must be no warning.
    const auto fresh = rotation({Stage::EnteringCode{VerifyCodeScreen::start(
                                    ada(), model::initialized::authenticating::verify::verify_code::
                                               VerifyCodeSource::EnterEmail)}},
                                Locale::English);
    EXPECT_EQ(get<View::VerifyCode>(fresh.value).screen->warning, std::nullopt);
    EXPECT_EQ(get<View::VerifyCode>(fresh.value).screen->source, VerifyCodeSource::EnterEmail);

    struct Row {
        std::string key;
        bool enabled;
    };
    // A key of nothing but spaces, tabs and line breaks counts as empty. "  ab cd  " enables the
    // submit although it is no recovery key: the format is not judged here, but reported by the
    // workflow as InvalidFormat, as the last check shows.
    for (const auto& row : std::vector<Row>{{" \n\t ", false}, {"", false}, {"  ab cd  ", true}}) {
        const auto view =
            rotation({Stage::EnteringCurrentKey{effects::identity::testing::encrypted_to_a_key(),
                                                field(row.key), std::nullopt}},
                     Locale::English);
        const auto& prompt = get<View::CurrentRecoveryKey>(view.value).prompt;
        EXPECT_EQ(prompt.submit.enabled, row.enabled) << row.key;
        // The surrounding spaces are ignored only when deciding whether the key is blank; the text
        // in the field is left untouched.
        EXPECT_EQ(prompt.input.content.value, row.key);
        EXPECT_EQ(prompt.input.display, TextInputDisplay::Masked);
        EXPECT_EQ(prompt.input.label, "Current recovery key");
        EXPECT_EQ(prompt.warning, std::nullopt);
        ASSERT_TRUE(prompt.dismiss.has_value());
        EXPECT_EQ(prompt.dismiss->label, "Back");
    }
    // The same stage with the warning set, as after submitting "x". The view only turns the
    // model's warning into words.
    const auto invalid = rotation(
        {Stage::EnteringCurrentKey{effects::identity::testing::encrypted_to_a_key(), field("x"),
                                   states::rotate::RecoveryKeyWarning::InvalidFormat}},
        Locale::English);
    EXPECT_EQ(get<View::CurrentRecoveryKey>(invalid.value).prompt.warning,
              "That does not look like a recovery key. Check the key and try again.");
}

TEST(RotateRecoveryKeyWorkflowView, ReplacementKeyAndTheEnd) {
    using Stage = states::rotate::RotateRecoveryKeyStage;
    using View = rotate::RotateRecoveryKeyStageViewModel;
    using Event = states::rotate::RotateRecoveryKeyWorkflowEvent;
    namespace key_screen = model::initialized::authenticating::registration::recovery_key;
    const std::string key = "KEY";
    // The key's characters are viewed as bytes through a span that does not own them, so the
    // string has to be a named local that outlives the call.
    auto shown = key_screen::RecoveryKeyScreen::start(encryption::SecretBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size())));
    // Takes the screen one step further by reporting a successful copy, so the stage below holds a
    // state that update() has produced and not one put together by hand.
    auto copied = key_screen::RecoveryKeyScreen::update(
        std::move(shown.state), {key_screen::RecoveryKeyEvent::ClipboardResult{
                                    {effects::clipboard::ClipboardResponse::Copied{}}}});
    // get<0> is the outcome in which the screen goes on and still has a state. Acknowledging the
    // key would lead out of it.
    const auto replacement =
        rotation({Stage::ShowingReplacementKey{std::move(get<0>(copied.arm).state), a_rotation()}},
                 Locale::English);
    const auto& screen = *get<View::ReplacementRecoveryKey>(replacement.value).screen;
    EXPECT_EQ(screen.recovery_key, "KEY");
    using Choice =
        model::initialized::authenticating::registration::recovery_key::AcknowledgmentChoice;
    using KeyEvent =
        model::initialized::authenticating::registration::recovery_key::RecoveryKeyEvent;
    // Both answers travel as the rotation's ReplacementRecoveryKey event around the shared
    // screen's own event, so the screen works inside this workflow without knowing of it. They
    // differ only in the choice they carry.
    EXPECT_EQ(*screen.confirm.event,
              sent(ReadyWorkflowEvent::RotateRecoveryKey{
                  {Event::ReplacementRecoveryKey{{KeyEvent::Acknowledge{Choice::YesSaved}}}}}));
    EXPECT_EQ(*screen.decline.event,
              sent(ReadyWorkflowEvent::RotateRecoveryKey{{Event::ReplacementRecoveryKey{
                  {KeyEvent::Acknowledge{Choice::NotPayingAttention}}}}}));

    // Copies the view out, because the stage returned by rotation() is a temporary.
    const auto complete =
        get<View::Complete>(rotation({Stage::CompletedRotation{}}, Locale::English).value);
    EXPECT_EQ(complete.message, "Your recovery key and workspace encryption are up to date.");
    EXPECT_EQ(complete.acknowledge.label, "Done");
    EXPECT_EQ(complete.acknowledge.action, CommandAction::Close);
    EXPECT_EQ(*complete.acknowledge.event,
              sent(ReadyWorkflowEvent::RotateRecoveryKey{{Event::Acknowledge{}}}));

    // No request has been made yet, so nothing has changed on the server and the user may still
    // leave with Cancel.
    const auto before = get<View::Failed>(
        rotation({Stage::FailedRotation{states::rotate::RotationFailure::Rotation, std::nullopt}},
                 Locale::German)
            .value);
    EXPECT_EQ(before.retry.label, "Erneut versuchen");
    ASSERT_TRUE(before.dismiss.has_value());
    EXPECT_EQ(*before.dismiss->event,
              sent(ReadyWorkflowEvent::RotateRecoveryKey{{Event::Cancel{}}}));
    // The failure is the same as before, but now with a request attached. That alone removes the
    // dismiss: the rotation may already have been carried out, and only a retry can settle it.
    const auto after = get<View::Failed>(
        rotation({Stage::FailedRotation{states::rotate::RotationFailure::Rotation, a_rotation()}},
                 Locale::English)
            .value);
    EXPECT_EQ(after.message, "The server could not complete recovery. Try again in a moment.");
    EXPECT_FALSE(after.dismiss.has_value());
}

// ---- dispatch

TEST(ReadyWorkflowView, EachWorkflowGetsItsOwnCase) {
    using Open = states::ReadyWorkflow;
    using View = ReadyWorkflowViewModel;
    struct Row {
        Open workflow;
        // The position of the case in the view's variant. It is what the shell reads first, so it
        // must not move when workflows are added or reordered.
        std::size_t index;
    };
    // One row for each workflow, in the order of the view's cases. The stages are arbitrary, since
    // only the choice of case is under test.
    const std::vector<Row> rows{
        {{Open::Admit{admission(1, {})}}, 0},
        {{Open::ChangePassphrase{
             change_at({states::change_passphrase::ChangePassphraseStage::Changing{a_change()}})}},
         1},
        {{Open::DeleteAccount{deletion(
             {states::delete_account::DeleteAccountStage::Submitting{a_deletion_token()}})}},
         2},
        {{Open::Lock{lock_at({states::lock::LockStage::Locking{a_lock()}})}}, 3},
        {{Open::RotateRecoveryKey{
             rotating({states::rotate::RotateRecoveryKeyStage::CompletedRotation{}})}},
         4},
    };
    for (const auto& row : rows) {
        const View view = ready_workflow_view_model(row.workflow, Locale::German);
        EXPECT_EQ(view.value.index(), row.index);
        // The two views are built separately and hold their workflow through a pointer, so they
        // are equal only if the contents are compared and not the addresses. Otherwise every
        // render would look like a change.
        EXPECT_EQ(view, ready_workflow_view_model(row.workflow, Locale::German));
    }
    // Row 3 is the lock, so this index has to follow if the rows are reordered. It checks that the
    // case also carries the right workflow's content.
    EXPECT_EQ(get<View::Lock>(ready_workflow_view_model(rows[3].workflow, Locale::German).value)
                  .workflow->heading,
              "Orvella sperren");
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workflow

namespace orvella::view::authenticated::active::ready {
namespace {

TEST(ReadyActiveWorkflowView, AnAccountWorkflowHidesTheWorkspaceWorkflow) {
    namespace states = model::initialized::authenticated::active::ready::workflow;
    // Must be a named local, because the function takes the workflow by pointer, with null
    // standing for none open.
    const states::ReadyWorkflow lock{states::ReadyWorkflow::Lock{
        workflow::lock_at({states::lock::LockStage::Locking{workflow::a_lock()}})}};
    const workspace_activity::WorkspaceActivityWorkflowViewModel workspace;
    // Both workflows are given at once, and the account's must win: a lock in progress may not be
    // covered by something from the workspace.
    const auto shown = ready_active_workflow_view_model(&lock, workspace, std::nullopt,
                                                        localization::Locale::English);
    ASSERT_TRUE(shown.has_value());
    const auto& account = get<ReadyActiveWorkflowViewModel::Ready>(shown->value).workflow;
    EXPECT_TRUE(holds_alternative<workflow::ReadyWorkflowViewModel::Lock>(account.value));
    // The same workspace workflow, now with no account workflow, is shown. So it was hidden above
    // by the lock and not for a reason of its own.
    EXPECT_EQ(ready_active_workflow_view_model(nullptr, workspace, std::nullopt,
                                               localization::Locale::English),
              (ReadyActiveWorkflowViewModel{
                  ReadyActiveWorkflowViewModel::Workspace{workspace, std::nullopt}}));
    // With neither open the result is empty rather than a view with nothing in it, so its presence
    // alone tells whether a workflow is showing.
    EXPECT_EQ(ready_active_workflow_view_model(nullptr, std::nullopt, std::nullopt,
                                               localization::Locale::English),
              std::nullopt);
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
