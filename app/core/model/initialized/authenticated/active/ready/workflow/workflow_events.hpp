// The events of the ready workspace's account workflows. Text edits carry the field's whole
// current text.
#pragma once

#include <string>

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

namespace admit {

// Admitting the clients of other devices that ask to join the account, by client identifier.
struct AdmitClientsWorkflowEvent {
    struct Approve {
        std::string client_id;
        friend bool operator==(const Approve&, const Approve&) = default;
    };
    struct Reject {
        std::string client_id;
        friend bool operator==(const Reject&, const Reject&) = default;
    };
    struct Acknowledge {
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    // Answers of the workers, the keychain, the file store and the server; their payloads arrive
    // with the workflow.
    struct Refreshed {
        friend bool operator==(const Refreshed&, const Refreshed&) = default;
    };
    struct Fulfilled {
        friend bool operator==(const Fulfilled&, const Fulfilled&) = default;
    };
    struct Rejected {
        friend bool operator==(const Rejected&, const Rejected&) = default;
    };
    struct Rekeyed {
        friend bool operator==(const Rekeyed&, const Rekeyed&) = default;
    };
    Variant<Approve, Reject, Acknowledge, Refreshed, Fulfilled, Rejected, Rekeyed> value;
    friend bool operator==(const AdmitClientsWorkflowEvent&,
                           const AdmitClientsWorkflowEvent&) = default;
};

}  // namespace admit

namespace change_passphrase {

// Changing the passphrase that protects the identity on this device.
struct ChangePassphraseWorkflowEvent {
    struct OldPassphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const OldPassphrase&, const OldPassphrase&) = default;
    };
    struct NewPassphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const NewPassphrase&, const NewPassphrase&) = default;
    };
    struct ConfirmPassphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const ConfirmPassphrase&, const ConfirmPassphrase&) = default;
    };
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Answers of the workers, the keychain, the file store and the server; their payloads arrive
    // with the workflow.
    struct OldPassphraseValidated {
        friend bool operator==(const OldPassphraseValidated&,
                               const OldPassphraseValidated&) = default;
    };
    struct IdentityRewrapped {
        friend bool operator==(const IdentityRewrapped&, const IdentityRewrapped&) = default;
    };
    struct PendingWritten {
        friend bool operator==(const PendingWritten&, const PendingWritten&) = default;
    };
    struct JournalWritten {
        friend bool operator==(const JournalWritten&, const JournalWritten&) = default;
    };
    struct SecretStored {
        friend bool operator==(const SecretStored&, const SecretStored&) = default;
    };
    struct PendingPromoted {
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    struct JournalCleared {
        friend bool operator==(const JournalCleared&, const JournalCleared&) = default;
    };
    struct CancelledPendingRemoved {
        friend bool operator==(const CancelledPendingRemoved&,
                               const CancelledPendingRemoved&) = default;
    };
    struct CancelledJournalRemoved {
        friend bool operator==(const CancelledJournalRemoved&,
                               const CancelledJournalRemoved&) = default;
    };
    Variant<OldPassphrase, NewPassphrase, ConfirmPassphrase, Submit, Cancel, Retry,
            OldPassphraseValidated, IdentityRewrapped, PendingWritten, JournalWritten, SecretStored,
            PendingPromoted, JournalCleared, CancelledPendingRemoved, CancelledJournalRemoved>
        value;
    friend bool operator==(const ChangePassphraseWorkflowEvent&,
                           const ChangePassphraseWorkflowEvent&) = default;
};

}  // namespace change_passphrase

namespace delete_account {

// Deleting the account after an e-mail code and a typed confirmation phrase.
struct DeleteAccountWorkflowEvent {
    struct BeginVerification {
        friend bool operator==(const BeginVerification&, const BeginVerification&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    struct CodeChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const CodeChanged&, const CodeChanged&) = default;
    };
    struct PhraseChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const PhraseChanged&, const PhraseChanged&) = default;
    };
    struct SubmitDeletion {
        friend bool operator==(const SubmitDeletion&, const SubmitDeletion&) = default;
    };
    // Answers of the workers, the keychain, the file store and the server; their payloads arrive
    // with the workflow.
    struct VerificationRequested {
        friend bool operator==(const VerificationRequested&,
                               const VerificationRequested&) = default;
    };
    struct CodeVerified {
        friend bool operator==(const CodeVerified&, const CodeVerified&) = default;
    };
    struct DeletionCompleted {
        friend bool operator==(const DeletionCompleted&, const DeletionCompleted&) = default;
    };
    Variant<BeginVerification, Cancel, CodeChanged, PhraseChanged, SubmitDeletion,
            VerificationRequested, CodeVerified, DeletionCompleted>
        value;
    friend bool operator==(const DeleteAccountWorkflowEvent&,
                           const DeleteAccountWorkflowEvent&) = default;
};

}  // namespace delete_account

namespace lock {

// Locking the workspace behind a passphrase the device then no longer keeps.
struct LockWorkflowEvent {
    struct Passphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Passphrase&, const Passphrase&) = default;
    };
    struct ConfirmPassphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const ConfirmPassphrase&, const ConfirmPassphrase&) = default;
    };
    struct SubmitPassphrase {
        friend bool operator==(const SubmitPassphrase&, const SubmitPassphrase&) = default;
    };
    struct ReturnWithoutLocking {
        friend bool operator==(const ReturnWithoutLocking&, const ReturnWithoutLocking&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Answers of the workers, the keychain, the file store and the server; their payloads arrive
    // with the workflow.
    struct IdentityValidated {
        friend bool operator==(const IdentityValidated&, const IdentityValidated&) = default;
    };
    struct IdentityRewrapped {
        friend bool operator==(const IdentityRewrapped&, const IdentityRewrapped&) = default;
    };
    struct PendingWritten {
        friend bool operator==(const PendingWritten&, const PendingWritten&) = default;
    };
    struct IntentWritten {
        friend bool operator==(const IntentWritten&, const IntentWritten&) = default;
    };
    struct IntentRead {
        friend bool operator==(const IntentRead&, const IntentRead&) = default;
    };
    struct SecretDeleted {
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    struct PendingPromoted {
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    struct RuntimeReset {
        friend bool operator==(const RuntimeReset&, const RuntimeReset&) = default;
    };
    struct IntentCleared {
        friend bool operator==(const IntentCleared&, const IntentCleared&) = default;
    };
    struct CancelledPendingRemoved {
        friend bool operator==(const CancelledPendingRemoved&,
                               const CancelledPendingRemoved&) = default;
    };
    Variant<Passphrase, ConfirmPassphrase, SubmitPassphrase, ReturnWithoutLocking, Retry,
            IdentityValidated, IdentityRewrapped, PendingWritten, IntentWritten, IntentRead,
            SecretDeleted, PendingPromoted, RuntimeReset, IntentCleared, CancelledPendingRemoved>
        value;
    friend bool operator==(const LockWorkflowEvent&, const LockWorkflowEvent&) = default;
};

}  // namespace lock

namespace rotate {

// Replacing the recovery key after an e-mail code and the current key.
struct RotateRecoveryKeyWorkflowEvent {
    struct VerificationCode {
        authenticating::verify::verify_code::VerifyCodeEvent event;
        friend bool operator==(const VerificationCode&, const VerificationCode&) = default;
    };
    struct CurrentRecoveryKeyChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const CurrentRecoveryKeyChanged&,
                               const CurrentRecoveryKeyChanged&) = default;
    };
    struct SubmitCurrentRecoveryKey {
        friend bool operator==(const SubmitCurrentRecoveryKey&,
                               const SubmitCurrentRecoveryKey&) = default;
    };
    struct ReplacementRecoveryKey {
        authenticating::registration::recovery_key::RecoveryKeyEvent event;
        friend bool operator==(const ReplacementRecoveryKey&,
                               const ReplacementRecoveryKey&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    struct Acknowledge {
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    // Answers of the workers, the keychain, the file store and the server; their payloads arrive
    // with the workflow.
    struct VerificationRequested {
        friend bool operator==(const VerificationRequested&,
                               const VerificationRequested&) = default;
    };
    struct EmailVerified {
        friend bool operator==(const EmailVerified&, const EmailVerified&) = default;
    };
    struct RotationCompleted {
        friend bool operator==(const RotationCompleted&, const RotationCompleted&) = default;
    };
    struct Refreshed {
        friend bool operator==(const Refreshed&, const Refreshed&) = default;
    };
    struct Rekeyed {
        friend bool operator==(const Rekeyed&, const Rekeyed&) = default;
    };
    Variant<VerificationCode, CurrentRecoveryKeyChanged, SubmitCurrentRecoveryKey,
            ReplacementRecoveryKey, Retry, Cancel, Acknowledge, VerificationRequested,
            EmailVerified, RotationCompleted, Refreshed, Rekeyed>
        value;
    friend bool operator==(const RotateRecoveryKeyWorkflowEvent&,
                           const RotateRecoveryKeyWorkflowEvent&) = default;
};

}  // namespace rotate

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::admit::
                         AdmitClientsWorkflowEvent,
                     "AdmitClientsWorkflowEvent", 3, approve, reject, acknowledge, Refreshed,
                     Fulfilled, Rejected, Rekeyed);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::
                         change_passphrase::ChangePassphraseWorkflowEvent,
                     "ChangePassphraseWorkflowEvent", 6, oldPassphrase, newPassphrase,
                     confirmPassphrase, submit, cancel, retry, OldPassphraseValidated,
                     IdentityRewrapped, PendingWritten, JournalWritten, SecretStored,
                     PendingPromoted, JournalCleared, CancelledPendingRemoved,
                     CancelledJournalRemoved);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::
                         delete_account::DeleteAccountWorkflowEvent,
                     "DeleteAccountWorkflowEvent", 5, beginVerification, cancel, codeChanged,
                     phraseChanged, submitDeletion, VerificationRequested, CodeVerified,
                     DeletionCompleted);
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::active::ready::workflow::lock::LockWorkflowEvent,
    "LockWorkflowEvent", 5, passphrase, confirmPassphrase, submitPassphrase, returnWithoutLocking,
    retry, IdentityValidated, IdentityRewrapped, PendingWritten, IntentWritten, IntentRead,
    SecretDeleted, PendingPromoted, RuntimeReset, IntentCleared, CancelledPendingRemoved);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::rotate::
                         RotateRecoveryKeyWorkflowEvent,
                     "RotateRecoveryKeyWorkflowEvent", 7, verificationCode,
                     currentRecoveryKeyChanged, submitCurrentRecoveryKey, replacementRecoveryKey,
                     retry, cancel, acknowledge, VerificationRequested, EmailVerified,
                     RotationCompleted, Refreshed, Rekeyed);
