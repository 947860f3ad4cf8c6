// The events of the ready workspace's account workflows. Text edits carry the field's whole
// current text; the answers to a workflow's own requests are internal cases, never on the wire.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

namespace admit {

// A client of another device that asked to join the account and awaits admission.
struct PendingClient {
    std::string device_name;
    api::id::ClientPublicId id;
    api::id::DevicePublicId device_id;
    // A client built without a shell type reads as Linux, so code that fills this struct has to
    // set the field whenever it knows better.
    api::client::details::ShellType shell_type = api::client::details::ShellType::Linux;
    // When it asked, which tells two requests of devices with one name apart.
    temporal::time::Instant requested_at;
    // Compares every field, the time of the request included. A device that asks a second time
    // therefore gives a value unequal to its first.
    friend bool operator==(const PendingClient&, const PendingClient&) = default;
};

// Admitting the clients of other devices that ask to join the account, by client identifier.
struct AdmitClientsWorkflowEvent {
    // The identifier is plain text here and not a ClientPublicId. The type gives no assurance that
    // it names a client still waiting, as the list may have changed since the user saw it.
    struct Approve {
        std::string client_id;
        friend bool operator==(const Approve&, const Approve&) = default;
    };
    struct Reject {
        std::string client_id;
        friend bool operator==(const Reject&, const Reject&) = default;
    };
    struct Acknowledge {
        // An event without data is equal to any other of its kind. The comparison must still be
        // declared, because the defaulted one of the whole event needs it for each case of the
        // variant.
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    // Internal: the answers of the workflow's own requests, and what the ready model reports.
    struct Refreshed {
        // Vector equality goes by position, so the same clients in another order make a different
        // event.
        std::vector<PendingClient> clients;
        friend bool operator==(const Refreshed&, const Refreshed&) = default;
    };
    // The answer to an approval. It wraps the whole response, so the case by itself does not say
    // that the server agreed; the handler has to look inside.
    struct Fulfilled {
        effects::http::types::AdmitClientCloudResponse response;
        friend bool operator==(const Fulfilled&, const Fulfilled&) = default;
    };
    // The answer to a rejection the user asked for, not a refusal by the server. It has a case of
    // its own because the reply, unlike that to an approval, has no content to pass on.
    struct Rejected {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const Rejected&, const Rejected&) = default;
    };
    // Carries no ring generation, unlike the event of this name in the rotation. Its arrival is
    // the entire message.
    struct Rekeyed {
        friend bool operator==(const Rekeyed&, const Rekeyed&) = default;
    };
    // The public cases come first and the internal ones after them. The wire declaration at the
    // end of the file names the cases by position, so the two lists must change together.
    Variant<Approve, Reject, Acknowledge, Refreshed, Fulfilled, Rejected, Rekeyed> value;
    friend bool operator==(const AdmitClientsWorkflowEvent&,
                           const AdmitClientsWorkflowEvent&) = default;
};

}  // namespace admit

namespace change_passphrase {

// Changing the passphrase that protects the identity on this device.
struct ChangePassphraseWorkflowEvent {
    // The content is the full text of the field and not a difference, so a later event simply
    // replaces an earlier one and a lost edit does no lasting harm.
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
    // Carries no text. What is submitted is what the earlier edits of the three fields left in the
    // workflow.
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Internal: the answers of the workflow's own requests, and what the ready model reports.
    struct OldPassphraseValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const OldPassphraseValidated&,
                               const OldPassphraseValidated&) = default;
    };
    struct IdentityRewrapped {
        effects::identity::RewrapIdentityResponse response;
        friend bool operator==(const IdentityRewrapped&, const IdentityRewrapped&) = default;
    };
    // This event and JournalWritten hold the same type of response. The case is what tells which
    // of the two writes has finished, so they must not be merged.
    struct PendingWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const PendingWritten&, const PendingWritten&) = default;
    };
    struct JournalWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const JournalWritten&, const JournalWritten&) = default;
    };
    struct SecretStored {
        effects::secret::SecretStoreResponse response;
        friend bool operator==(const SecretStored&, const SecretStored&) = default;
    };
    // A rename puts the pending file in its final place, which is why the response differs from
    // that of the writes before it. The variant does not enforce an order, so the handler has to
    // know which answer it awaits.
    struct PendingPromoted {
        effects::storage::response::StorageRenameResponse response;
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    struct JournalCleared {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const JournalCleared&, const JournalCleared&) = default;
    };
    // Cleaning up after a cancel has its own cases. JournalCleared holds the same type of response
    // but belongs to a change that was carried out, and mixing them up would report a cancelled
    // change as done.
    struct CancelledPendingRemoved {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const CancelledPendingRemoved&,
                               const CancelledPendingRemoved&) = default;
    };
    struct CancelledJournalRemoved {
        effects::storage::response::StorageDeleteResponse response;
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
    // No separate event submits the code. This edit is the one public case that carries it, so the
    // workflow must decide from the text when to have it checked.
    struct CodeChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const CodeChanged&, const CodeChanged&) = default;
    };
    struct PhraseChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const PhraseChanged&, const PhraseChanged&) = default;
    };
    // Unlike the code, the phrase needs an explicit submit. The event does not repeat the phrase,
    // so the check rests on the text from the latest PhraseChanged.
    struct SubmitDeletion {
        friend bool operator==(const SubmitDeletion&, const SubmitDeletion&) = default;
    };
    // Internal: the answers of the workflow's own requests, and what the ready model reports.
    struct VerificationRequested {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const VerificationRequested&,
                               const VerificationRequested&) = default;
    };
    // Has a response type of its own, while the other two answers of this workflow use the empty
    // one: a successful check returns data, not just a status.
    struct CodeVerified {
        effects::http::types::VerifyAccountDeletionCloudResponse response;
        friend bool operator==(const CodeVerified&, const CodeVerified&) = default;
    };
    struct DeletionCompleted {
        effects::http::types::EmptyCloudResponse response;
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
    // Both passphrases come from the edits before it. Comparing them is left to the workflow,
    // since no event holds the two together.
    struct SubmitPassphrase {
        friend bool operator==(const SubmitPassphrase&, const SubmitPassphrase&) = default;
    };
    // Ends the workflow with the workspace still open. It plays the part that Cancel has in the
    // other workflows.
    struct ReturnWithoutLocking {
        friend bool operator==(const ReturnWithoutLocking&, const ReturnWithoutLocking&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Internal: the answers of the workflow's own requests, and what the ready model reports.
    struct IdentityValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const IdentityValidated&, const IdentityValidated&) = default;
    };
    struct IdentityRewrapped {
        effects::identity::RewrapIdentityResponse response;
        friend bool operator==(const IdentityRewrapped&, const IdentityRewrapped&) = default;
    };
    struct PendingWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const PendingWritten&, const PendingWritten&) = default;
    };
    // The intent is a stored note that a lock is under way. It is kept apart from the pending
    // identity file, although both report the same type of write response.
    struct IntentWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const IntentWritten&, const IntentWritten&) = default;
    };
    // Holds the result of reconciling the stored intent and not the raw read, so the handler gets
    // a decision about the files instead of their bytes.
    struct IntentRead {
        effects::storage::files::LockIntentReconciliation reconciliation;
        friend bool operator==(const IntentRead&, const IntentRead&) = default;
    };
    // The counterpart of SecretStored in the passphrase change: there the device keeps a secret,
    // here it gives it up.
    struct SecretDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    struct PendingPromoted {
        effects::storage::response::StorageRenameResponse response;
        friend bool operator==(const PendingPromoted&, const PendingPromoted&) = default;
    };
    // The test for success is that the error is absent. Code that reads the optional as a result
    // would take the two outcomes the wrong way round.
    struct RuntimeReset {
        // Absent when the runtime was reset.
        std::optional<effects::document::DocumentRuntimeError> error;
        friend bool operator==(const RuntimeReset&, const RuntimeReset&) = default;
    };
    struct IntentCleared {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const IntentCleared&, const IntentCleared&) = default;
    };
    // The single clean-up case of a cancelled lock. The passphrase change has a second one for its
    // journal; here no such case exists for the intent.
    struct CancelledPendingRemoved {
        effects::storage::response::StorageDeleteResponse response;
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
    // Wraps the event of the code screen used when signing in, so that screen's logic is reused
    // and a case added there reaches this workflow without a change here.
    struct VerificationCode {
        authenticating::verify::verify_code::VerifyCodeEvent event;
        friend bool operator==(const VerificationCode&, const VerificationCode&) = default;
    };
    // The text as typed, with any spaces or line ends around the key. Trimming and parsing wait
    // for the submit, so an unfinished key raises no warning while it is being typed.
    struct CurrentRecoveryKeyChanged {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const CurrentRecoveryKeyChanged&,
                               const CurrentRecoveryKeyChanged&) = default;
    };
    struct SubmitCurrentRecoveryKey {
        friend bool operator==(const SubmitCurrentRecoveryKey&,
                               const SubmitCurrentRecoveryKey&) = default;
    };
    // Wraps the event of the registration screen that shows a new recovery key. The
    // acknowledgement that the key is saved is what sends the rotation to the server.
    struct ReplacementRecoveryKey {
        authenticating::registration::recovery_key::RecoveryKeyEvent event;
        friend bool operator==(const ReplacementRecoveryKey&,
                               const ReplacementRecoveryKey&) = default;
    };
    // Has two meanings, chosen by the failed stage. If that stage kept its request, the same one
    // is sent again; if not, the workflow begins anew with a fresh e-mail code.
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Accepted while the new key is on screen and refused once the rotation was submitted, because
    // the server may by then have replaced the key.
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    struct Acknowledge {
        friend bool operator==(const Acknowledge&, const Acknowledge&) = default;
    };
    // Internal: the answers of the workflow's own requests, and what the ready model reports.
    struct VerificationRequested {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const VerificationRequested&,
                               const VerificationRequested&) = default;
    };
    // On success the response brings a challenge encrypted to the current recovery key, which the
    // next stage needs for its proof. A 401 comes through this case as well and leads back to
    // entering the code.
    struct EmailVerified {
        effects::http::types::RequestRotateChallengeCloudResponse response;
        friend bool operator==(const EmailVerified&, const EmailVerified&) = default;
    };
    // Arrives for any answer to the rotation, despite the name. A 200 moves on towards the re-key,
    // while a 409, a 500 or an unreachable server leads to the failed stage.
    struct RotationCompleted {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const RotationCompleted&, const RotationCompleted&) = default;
    };
    // May arrive in any stage, even before the server has answered the rotation. A generation no
    // newer than the known one has no effect; with 3 known, another 3 is ignored and a 5 counts.
    struct Refreshed {
        api::ring::RingGeneration generation;
        friend bool operator==(const Refreshed&, const Refreshed&) = default;
    };
    // Completes the workflow if the generation has reached the target. With a target of 5, a 4 is
    // ignored and a 6 is enough.
    struct Rekeyed {
        api::ring::RingGeneration generation;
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

// The number counts the leading cases that belong to the wire, here approve, reject and
// acknowledge. Their names start in lower case, while the internal ones after them keep the names
// of their structs.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::admit::
                         AdmitClientsWorkflowEvent,
                     "AdmitClientsWorkflowEvent", 3, approve, reject, acknowledge, Refreshed,
                     Fulfilled, Rejected, Rekeyed);
// The first six are the user's edits and commands. A new public case has to go in before
// OldPassphraseValidated, both here and in the variant, and the number must rise with it.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::
                         change_passphrase::ChangePassphraseWorkflowEvent,
                     "ChangePassphraseWorkflowEvent", 6, oldPassphrase, newPassphrase,
                     confirmPassphrase, submit, cancel, retry, OldPassphraseValidated,
                     IdentityRewrapped, PendingWritten, JournalWritten, SecretStored,
                     PendingPromoted, JournalCleared, CancelledPendingRemoved,
                     CancelledJournalRemoved);
// The names follow the order of the variant and not that of a session: cancel is second because
// the struct lists it second.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::
                         delete_account::DeleteAccountWorkflowEvent,
                     "DeleteAccountWorkflowEvent", 5, beginVerification, cancel, codeChanged,
                     phraseChanged, submitDeletion, VerificationRequested, CodeVerified,
                     DeletionCompleted);
// A change of order in one list alone would pair a name with the wrong struct. Several structs
// here have the same shape, so the mistake could be hard to notice.
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::active::ready::workflow::lock::LockWorkflowEvent,
    "LockWorkflowEvent", 5, passphrase, confirmPassphrase, submitPassphrase, returnWithoutLocking,
    retry, IdentityValidated, IdentityRewrapped, PendingWritten, IntentWritten, IntentRead,
    SecretDeleted, PendingPromoted, RuntimeReset, IntentCleared, CancelledPendingRemoved);
// Seven public cases end with acknowledge. Refreshed and Rekeyed stand after them, so a shell
// cannot claim that the ring has moved on; that news comes from inside the model.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::workflow::rotate::
                         RotateRecoveryKeyWorkflowEvent,
                     "RotateRecoveryKeyWorkflowEvent", 7, verificationCode,
                     currentRecoveryKeyChanged, submitCurrentRecoveryKey, replacementRecoveryKey,
                     retry, cancel, acknowledge, VerificationRequested, EmailVerified,
                     RotationCompleted, Refreshed, Rekeyed);
