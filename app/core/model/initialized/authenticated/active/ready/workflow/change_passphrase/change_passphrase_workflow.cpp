/*
 * Changes the passphrase that protects the local identity in a chain of checkpoints, each running
 * one effect and moving on when its answer returns as an event. The old passphrase is checked, the
 * identity rewrapped and written to a pending file, a journal with its hash written, the new
 * passphrase stored, the pending file renamed over the identity file and the journal deleted.
 * command_for builds the effect of a checkpoint, and the answer handlers choose the next one or a
 * failure. Failures before the journal can be cancelled; later ones cannot, because the stored
 * state may already have changed.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/change_passphrase/change_passphrase_workflow.hpp"

#include <array>
#include <type_traits>
#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/checkpoints/checkpoint_steps.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase {

namespace {

using Event = ChangePassphraseWorkflowEvent;
using Outcome = ChangePassphraseWorkflow::Outcome;
using Stage = ChangePassphraseStage;
using Completion = ChangePassphraseWorkflow::Completion;
using Checkpoint = ChangePassphraseCheckpoint;
using Recovery = ChangePassphraseRecovery;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageRenameResponse;
using effects::storage::response::StorageWriteResponse;

}  // namespace

// The base receives this struct as a template argument, so it can reach the constants and static
// functions here without virtual calls. Shared handlers such as validated and stored come from the
// base; the ones below cover what is particular to a passphrase change.
struct ChangeSteps : checkpoints::CheckpointSteps<ChangeSteps, ChangePassphraseWorkflow, Event,
                                                  Stage::Changing, Stage::Failed> {
    using Workflow = ChangePassphraseWorkflow;

    static constexpr const char* log_target =
        "model::initialized::authenticated::active::ready::workflow::change_passphrase";
    static constexpr const char* failure_log_message = "change passphrase checkpoint failed";
    static constexpr const char* unopened_identity_message =
        "The current passphrase no longer opens the local identity.";

    static Stage& stage(Workflow& workflow) { return workflow.stage_; }
    static void enter_form(Workflow& workflow) { workflow.stage_ = {Stage::EnterPassphrases{}}; }
    // The operation moves into the failed stage, so the passphrases and any rewrapped identity are
    // still at hand there, next to the checkpoint that failed.
    static Stage::Failed failed(ChangePassphraseOperation operation, std::string message,
                                Recovery recovery, Checkpoint checkpoint) {
        return {std::move(operation), std::move(message), recovery, checkpoint};
    }

    // Reads its inputs from the changing stage, so that stage must be entered before the call; in
    // any other stage the result is just a redraw.
    static ChangeCommand command_for(const Workflow& workflow, Checkpoint checkpoint) {
        const auto* changing = orvella::get_if<Stage::Changing>(&workflow.stage_.value);
        if (changing == nullptr) {
            return render();
        }
        const auto& operation = changing->operation;
        const auto& scope = workflow.scope_;
        namespace storage_commands = effects::storage::command;
        switch (checkpoint) {
            // Checked against the identity held in memory, so a wrong passphrase is found before
            // anything is written.
            case Checkpoint::ValidateOld:
                return effects::identity::command::validate_identity<Event>(
                    workflow.identity_, operation.old_passphrase,
                    [](effects::identity::ValidateIdentityResponse response) {
                        return Event{Event::OldPassphraseValidated{std::move(response)}};
                    });
            // Needs both passphrases: the old one to open the identity, the new one to protect it
            // again.
            case Checkpoint::RewrapIdentity:
                return effects::identity::command::rewrap_identity<Event>(
                    workflow.identity_, operation.old_passphrase, operation.new_passphrase,
                    [](effects::identity::RewrapIdentityResponse response) {
                        return Event{Event::IdentityRewrapped{std::move(response)}};
                    });
            case Checkpoint::WritePending:
                // Dereferencing an empty optional is undefined, so without a rewrapped identity no
                // write is issued.
                if (!operation.rewrapped_identity) {
                    return render();
                }
                // Goes to its own path, leaving the identity file readable with the old passphrase
                // until the rename.
                return storage_commands::save_to<Event>(
                    scope.pending_identity_file_path(),
                    effects::storage::files::PendingIdentityFile{*operation.rewrapped_identity},
                    [](StorageWriteResponse response) {
                        return Event{Event::PendingWritten{std::move(response)}};
                    });
            case Checkpoint::WriteJournal:
                if (!operation.intent) {
                    return render();
                }
                // Written after the pending file, so a journal from this chain describes a file
                // that was already stored.
                return storage_commands::save_to<Event>(
                    scope.passphrase_change_intent_file_path(), *operation.intent,
                    [](StorageWriteResponse response) {
                        return Event{Event::JournalWritten{std::move(response)}};
                    });
            // From here until the rename, the stored passphrase is the new one while the identity
            // file still needs the old one. The journal has to be in place first because it is the
            // record of that gap.
            case Checkpoint::SaveSecret:
                return effects::secret::command::store<Event>(
                    effects::secret::DeviceSecret{
                        effects::secret::DeviceSecretKey::encryption_passphrase(scope),
                        operation.new_passphrase.text()},
                    [](effects::secret::SecretStoreResponse response) {
                        return Event{Event::SecretStored{std::move(response)}};
                    });
            // Puts the file already written in place of the identity file, so the identity is not
            // written a second time.
            case Checkpoint::PromotePending:
                return storage_commands::rename<Event>(
                    scope.pending_identity_file_path(), scope.identity_file_path(),
                    [](StorageRenameResponse response) {
                        return Event{Event::PendingPromoted{std::move(response)}};
                    });
            // Leaves the switch for the delete below, which also gives the function a return on
            // every path.
            case Checkpoint::ClearJournal:
                break;
        }
        return storage_commands::delete_file<Event>(
            scope.passphrase_change_intent_file_path(), [](StorageDeleteResponse response) {
                return Event{Event::JournalCleared{std::move(response)}};
            });
    }

    static Outcome edit(Workflow workflow, std::size_t field,
                        forms::forms::text::content::TextContent content) {
        // The form exists only in this stage; once a change is running or has failed, typing is
        // ignored.
        auto* entering = orvella::get_if<Stage::EnterPassphrases>(&workflow.stage_.value);
        if (entering == nullptr) {
            return ignored(std::move(workflow));
        }
        auto& form = entering->form;
        // The order is a contract with update, which passes 0 for the old passphrase, 1 for the
        // new one and 2 for the confirmation. An index beyond 2 makes at() throw.
        const std::array fields{&form.old_passphrase, &form.new_passphrase, &form.confirmation};
        fields.at(field)->set_content(std::move(content));
        // An edit to any field clears the error, even one that concerned another field.
        form.error.reset();
        return stay(std::move(workflow), render());
    }

    static Outcome submit(Workflow workflow) {
        auto* entering = orvella::get_if<Stage::EnterPassphrases>(&workflow.stage_.value);
        if (entering == nullptr) {
            return ignored(std::move(workflow));
        }
        auto& form = entering->form;
        const auto old_text = form.old_passphrase.resolved_exact_text();
        const auto new_text = form.new_passphrase.resolved_exact_text();
        const auto confirmation = form.confirmation.resolved_exact_text();
        // Tested before the comparison, which dereferences two of these. A new passphrase with an
        // unresolved confirmation is therefore reported as Required, not as Mismatch.
        if (!old_text || !new_text || !confirmation) {
            form.error = ChangePassphraseFormError::Required;
            return stay(std::move(workflow), render());
        }
        if (*new_text != *confirmation) {
            form.error = ChangePassphraseFormError::Mismatch;
            return stay(std::move(workflow), render());
        }
        // Both texts are copied into the operation before stage_ is assigned, because that
        // assignment destroys the form they came from. The two empty values are filled in later by
        // keep_rewrapped.
        ChangePassphraseOperation operation{
            encryption::passphrase::PassphrasePayload(std::string(*old_text)),
            encryption::passphrase::PassphrasePayload(std::string(*new_text)), std::nullopt,
            std::nullopt};
        // Must come before command_for, which finds the passphrases in this stage.
        workflow.stage_ = {Stage::Changing{std::move(operation), Checkpoint::ValidateOld}};
        // The changing stage is drawn at once: the check takes a noticeable while.
        auto command = Command::all(command_for(workflow, Checkpoint::ValidateOld), render());
        return stay(std::move(workflow), std::move(command));
    }

    // Only the current passphrase was wrong: its field is emptied, the new one and its
    // confirmation stay as typed.
    static void enter_wrong_passphrase(Workflow& workflow) {
        ChangePassphraseForm form;
        // Takes the operation out of the stage that is replaced below. If there is none, the form
        // comes back empty but still shows the error.
        if (auto operation = take_operation(workflow)) {
            const forms::forms::text::content::TextContent kept{
                operation->new_passphrase.text(), forms::forms::text::content::ContentSource::User};
            // Both fields get the same content, so a new submit passes the comparison once the old
            // passphrase is retyped.
            form.new_passphrase.set_content(kept);
            form.confirmation.set_content(kept);
        }
        form.error = ChangePassphraseFormError::WrongPassphrase;
        workflow.stage_ = {Stage::EnterPassphrases{std::move(form)}};
    }

    static void keep_rewrapped(ChangePassphraseOperation& operation,
                               encryption::encrypted_payload::EncryptedPayload identity) {
        // The hash is taken before the identity is moved in the last statement; the other way
        // round it would cover a moved-from value. Setting both together keeps the journal and the
        // pending file about the same bytes.
        operation.intent = effects::storage::files::PassphraseChangeIntentFile{
            effects::storage::files::PassphraseChangeIntentFile::current_version,
            encryption::hash::HashValue::from_bytes(identity.bytes())};
        operation.rewrapped_identity = std::move(identity);
    }

    static Outcome secret_stored(Workflow workflow,
                                 const effects::secret::SecretStoreResponse& response) {
        // An answer that arrives at any other checkpoint is out of step and must not advance the
        // chain.
        if (at(workflow, Checkpoint::SaveSecret) == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = checkpoints::answer_failure(response)) {
            // Committed although the store itself failed: the journal is already written, so this
            // failure must not be open to cancel.
            return fail(std::move(workflow), Checkpoint::SaveSecret, Recovery::Committed,
                        std::move(*message));
        }
        // Relies on the check above: with no failure message, the response is taken to hold
        // Stored.
        const auto& stored_key =
            orvella::get<effects::secret::SecretStoreResponse::Stored>(response.value).key;
        // The next step replaces the identity file, so it may only follow when the credential
        // stored is the one for this very scope.
        if (stored_key !=
            effects::secret::DeviceSecretKey::encryption_passphrase(workflow.scope_)) {
            return fail(std::move(workflow), Checkpoint::SaveSecret, Recovery::Committed,
                        "An unexpected credential was stored.");
        }
        return continue_at(std::move(workflow), Checkpoint::PromotePending);
    }

    static Outcome promoted(Workflow workflow, const StorageRenameResponse& response) {
        auto* operation = at(workflow, Checkpoint::PromotePending);
        if (operation == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = checkpoints::answer_failure(response)) {
            return fail(std::move(workflow), Checkpoint::PromotePending, Recovery::Committed,
                        std::move(*message));
        }
        // The identity in memory changes only after the rename succeeded, so it follows the file.
        // Until then the old one stays, matching the old passphrase.
        if (operation->rewrapped_identity) {
            workflow.identity_ = *operation->rewrapped_identity;
        }
        return continue_at(std::move(workflow), Checkpoint::ClearJournal);
    }

    // The last step, and the only one that completes with a context. By now the passphrase has
    // changed, so a failed delete is Committed and leaves only the journal to clear.
    static Outcome journal_cleared(Workflow workflow, const StorageDeleteResponse& response) {
        if (at(workflow, Checkpoint::ClearJournal) == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = checkpoints::answer_failure(response)) {
            return fail(std::move(workflow), Checkpoint::ClearJournal, Recovery::Committed,
                        std::move(*message));
        }
        // Dereferenced below without a test because the checkpoint check above has already found
        // the operation.
        auto operation = take_operation(workflow);
        // Pairs the identity that promoted put in place with the new passphrase, which is moved
        // out of the operation instead of copied.
        auto context = encrypted::EncryptedContext::unlocked(
            workflow.identity_,
            encryption::passphrase::Passphrase(std::move(operation->new_passphrase)));
        // The asset worker's identity, kept with the old passphrase, goes too: that passphrase
        // would otherwise outlive the change there, its only copy, until the next picture.
        auto forget =
            effects::asset::command::forget_identity<Event>([] { return ChangeCommand::done(); });
        // A completion with a context means the passphrase changed; cancel builds one without.
        return Outcome::Completing{Completion(std::move(context)),
                                   ChangeCommand::all(std::move(forget), render())};
    }

    // Accepted from the form or after a PreJournal failure. A failed check of the old passphrase
    // can be cancelled, while a failed journal write carries JournalUncertain and cannot. A
    // running change is refused too, since its effect may still take hold.
    static Outcome cancel(Workflow workflow) {
        const auto* failed = orvella::get_if<Stage::Failed>(&workflow.stage_.value);
        const bool untouched =
            orvella::holds_alternative<Stage::EnterPassphrases>(workflow.stage_.value) ||
            (failed != nullptr && failed->recovery == Recovery::PreJournal);
        if (!untouched) {
            return ignored(std::move(workflow));
        }
        const auto& scope = workflow.scope_;
        // Both deletes are issued whichever checkpoint failed, because a failure alone does not
        // tell whether the pending file was already written. The workflow completes without
        // waiting for them.
        return Outcome::Completing{
            Completion(),
            ChangeCommand::all(
                effects::storage::command::delete_file<Event>(
                    scope.pending_identity_file_path(),
                    [](StorageDeleteResponse response) {
                        return Event{Event::CancelledPendingRemoved{std::move(response)}};
                    }),
                effects::storage::command::delete_file<Event>(
                    scope.passphrase_change_intent_file_path(), [](StorageDeleteResponse response) {
                        return Event{Event::CancelledJournalRemoved{std::move(response)}};
                    }))};
    }
};

// Tests only that each field resolves. Whether the new passphrase equals its confirmation is left
// to submit, so a form that passes here can still come back with Mismatch.
bool ChangePassphraseForm::can_submit() const {
    return old_passphrase.resolved_exact_text().has_value() &&
           new_passphrase.resolved_exact_text().has_value() &&
           confirmation.resolved_exact_text().has_value();
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a checkpoint is added.
std::string_view to_string(ChangePassphraseCheckpoint checkpoint) {
    switch (checkpoint) {
        case Checkpoint::ValidateOld:
            return "ValidateOld";
        case Checkpoint::RewrapIdentity:
            return "RewrapIdentity";
        case Checkpoint::WritePending:
            return "WritePending";
        case Checkpoint::WriteJournal:
            return "WriteJournal";
        case Checkpoint::SaveSecret:
            return "SaveSecret";
        case Checkpoint::PromotePending:
            return "PromotePending";
        case Checkpoint::ClearJournal:
            return "ClearJournal";
    }
    // Reached only by a value outside the named enumerators.
    return "";
}

// The values follow the journal: PreJournal goes with failures before it is written,
// JournalUncertain with a failed write of it, which may or may not have left a file, and Committed
// with the steps after it.
std::string_view to_string(ChangePassphraseRecovery recovery) {
    switch (recovery) {
        case Recovery::PreJournal:
            return "PreJournal";
        case Recovery::JournalUncertain:
            return "JournalUncertain";
        case Recovery::Committed:
            return "Committed";
    }
    return "";
}

std::optional<ChangePassphraseWorkflow::Started> ChangePassphraseWorkflow::start(
    effects::storage::files::layout::LocalClientScope scope,
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& secrets) {
    // An empty passphrase yields no workflow, so callers must handle the missing value.
    if (secrets.passphrase.text().empty()) {
        return std::nullopt;
    }
    return Started{ChangePassphraseWorkflow(secrets.protected_identity, {Stage::EnterPassphrases{}},
                                            std::move(scope)),
                   ChangeSteps::render()};
}

// The overloads from reprotection_answers take the events that have no lambda here: the retry, the
// rewrapped identity, the written and the promoted pending file, and the removal of the pending
// file after a cancel. The visit compiles only if each event has a match, so a new one needs a
// handler in either place.
Outcome ChangePassphraseWorkflow::update(ChangePassphraseWorkflow workflow,
                                         ChangePassphraseWorkflowEvent event) {
    return orvella::visit(
        Overloaded{
            ChangeSteps::reprotection_answers(workflow, Checkpoint::WriteJournal,
                                              Recovery::PreJournal),
            [&](Event::OldPassphrase& payload) -> Outcome {
                return ChangeSteps::edit(std::move(workflow), 0, std::move(payload.content));
            },
            [&](Event::NewPassphrase& payload) -> Outcome {
                return ChangeSteps::edit(std::move(workflow), 1, std::move(payload.content));
            },
            [&](Event::ConfirmPassphrase& payload) -> Outcome {
                return ChangeSteps::edit(std::move(workflow), 2, std::move(payload.content));
            },
            [&](Event::Submit&) -> Outcome { return ChangeSteps::submit(std::move(workflow)); },
            [&](Event::Cancel&) -> Outcome { return ChangeSteps::cancel(std::move(workflow)); },
            [&](Event::OldPassphraseValidated& payload) -> Outcome {
                // A correct passphrase leads on to the rewrap; any failure here is PreJournal and
                // can still be cancelled.
                return ChangeSteps::validated(std::move(workflow), payload.response,
                                              Checkpoint::ValidateOld, Checkpoint::RewrapIdentity,
                                              Recovery::PreJournal);
            },
            [&](Event::JournalWritten& payload) -> Outcome {
                // This answer is the turning point: success leads to storing the new passphrase,
                // and failure is JournalUncertain since the file may exist all the same.
                return ChangeSteps::stored(std::move(workflow), payload.response,
                                           Checkpoint::WriteJournal, Checkpoint::SaveSecret,
                                           Recovery::JournalUncertain);
            },
            [&](Event::SecretStored& payload) -> Outcome {
                return ChangeSteps::secret_stored(std::move(workflow), payload.response);
            },
            [&](Event::JournalCleared& payload) -> Outcome {
                return ChangeSteps::journal_cleared(std::move(workflow), payload.response);
            },
            [&](Event::CancelledJournalRemoved&) -> Outcome {
                // The answer to a cancel's delete: the workflow is gone by then.
                return ChangeSteps::ignored(std::move(workflow));
            },
        },
        event.value);
}

// Looks the text up by the position of the alternative in the event's variant, so the array must
// keep the order of that declaration: index 3 gives "submit passphrase change". A reordering would
// mislabel events without an error, while an index past the end makes at() throw. No payload is
// printed, which keeps typed passphrases out of the text.
std::string_view to_string(const ChangePassphraseWorkflowEvent& event) {
    static constexpr std::array<std::string_view, 15> texts{
        "update old passphrase",
        "update new passphrase",
        "update passphrase confirmation",
        "submit passphrase change",
        "cancel passphrase change",
        "retry passphrase change",
        "old passphrase validated",
        "identity rewrapped",
        "pending identity written",
        "passphrase change journal written",
        "new passphrase stored",
        "pending identity promoted",
        "passphrase change journal cleared",
        "cancelled pending identity removed",
        "cancelled journal removed",
    };
    return texts.at(event.value.index());
}

}  // namespace
   // orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase
