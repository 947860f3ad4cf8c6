/*
 * Runs the lock as a state machine: update passes an event to a LockSteps handler, which checks
 * that the stage expects it, moves the stage and returns the next command, whose answer comes back
 * as another event. Reuse goes through ValidateIdentity, WriteIntent, DeleteSecret, ResetRuntime
 * and ClearIntent; Replace starts with RewrapIdentity and WritePending instead, and adds
 * PromotePending after DeleteSecret. ReconcileIntent is a detour for a journal write that reported
 * failure. The operation travels inside the stage, so a failed stage still holds what the lock was
 * working with.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/lock/lock_workflow.hpp"

#include <array>
#include <type_traits>
#include <utility>

#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/model/document_runtime_reset.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/checkpoints/checkpoint_steps.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::lock {

namespace {

constexpr auto lock_log_target = "model::initialized::authenticated::active::ready::workflow::lock";

using Event = LockWorkflowEvent;
using Outcome = LockWorkflow::Outcome;
using Stage = LockStage;
using Completion = LockWorkflow::Completion;
using Checkpoint = LockCheckpoint;
using Recovery = LockRecovery;
using effects::storage::files::LockIntentFile;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageRenameResponse;
using effects::storage::response::StorageWriteResponse;

LockCommand render() {
    return effects::render<Event>();
}

// Keeps `configured` and the confirmation field in step: true gives one field, false gives two.
// submit chooses between Reuse and Replace by that flag, so the two must not be set apart.
LockPassphraseForm empty_form(bool configured) {
    LockPassphraseForm form;
    if (!configured) {
        form.confirmation.emplace(forms::forms::text::field::FieldKind::ExactText);
    }
    form.configured = configured;
    return form;
}

// The journal this operation writes; none for a replacement whose identity is not re-wrapped yet.
const LockIntentFile* journal_of(const LockOperation& operation) {
    if (orvella::holds_alternative<LockOperation::Reuse>(operation.value)) {
        return &LockIntentFile::reuse();
    }
    const auto& replace = orvella::get<LockOperation::Replace>(operation.value);
    // The pointer leads into `operation` itself, so it is valid only until that operation is moved
    // or its stage is replaced.
    return replace.intent ? &*replace.intent : nullptr;
}

}  // namespace

// Stands outside the unnamed namespace because LockWorkflow befriends `lock::LockSteps`; inside
// it, this would be a different type without access to the private members. The base receives this
// struct as a template argument and can call its static functions by name, so a changed name or
// signature here also concerns the base.
struct LockSteps
    : checkpoints::CheckpointSteps<LockSteps, LockWorkflow, Event, Stage::Locking, Stage::Failed> {
    using Workflow = LockWorkflow;

    static constexpr const char* log_target = lock_log_target;
    static constexpr const char* failure_log_message = "locking checkpoint failed";
    static constexpr const char* unopened_identity_message =
        "The current identity could not be opened.";

    static Stage& stage(Workflow& workflow) { return workflow.stage_; }
    static void enter_form(Workflow& workflow) {
        workflow.stage_ = {Stage::EnterPassphrase{empty_form(true)}};
    }
    static Stage::Failed failed(LockOperation operation, std::string message, Recovery recovery,
                                Checkpoint checkpoint) {
        // The braces fill Stage::Failed in its declared field order, message first, which differs
        // from the order of the parameters. Reordering the fields of that struct means reordering
        // this line.
        return {std::move(message), std::move(operation), recovery, checkpoint};
    }

    // Reads the operation out of the Locking stage, so the stage has to be set before this is
    // called, as submit does. Where the stage or the kind of operation does not fit the
    // checkpoint, the result is a plain redraw: no effect runs and no answer event follows.
    static LockCommand command_for(const Workflow& workflow, Checkpoint checkpoint) {
        const auto* locking = orvella::get_if<Stage::Locking>(&workflow.stage_.value);
        if (locking == nullptr) {
            return render();
        }
        const auto& operation = locking->operation;
        const auto* reuse = orvella::get_if<LockOperation::Reuse>(&operation.value);
        const auto* replace = orvella::get_if<LockOperation::Replace>(&operation.value);
        const auto& scope = workflow.scope_;
        namespace storage_commands = effects::storage::command;
        switch (checkpoint) {
            case Checkpoint::ValidateIdentity:
                if (reuse == nullptr) {
                    return render();
                }
                // Checks the typed passphrase against `identity_`, the wrapped identity this
                // workflow holds, without changing anything on disk.
                return effects::identity::command::validate_identity<Event>(
                    workflow.identity_, reuse->passphrase,
                    [](effects::identity::ValidateIdentityResponse response) {
                        return Event{Event::IdentityValidated{std::move(response)}};
                    });
            case Checkpoint::RewrapIdentity:
                if (replace == nullptr) {
                    return render();
                }
                // Needs both passphrases: the one from the unlocked session opens the identity,
                // the chosen one wraps it again. The result exists in memory only until
                // WritePending.
                return effects::identity::command::rewrap_identity<Event>(
                    workflow.decryption_payload_.protected_identity,
                    workflow.decryption_payload_.passphrase, replace->new_passphrase,
                    [](effects::identity::RewrapIdentityResponse response) {
                        return Event{Event::IdentityRewrapped{std::move(response)}};
                    });
            case Checkpoint::WritePending:
                // keep_rewrapped has to have stored the new identity before this checkpoint;
                // without it there is nothing to write.
                if (replace == nullptr || !replace->rewrapped_identity) {
                    return render();
                }
                // Goes to the pending path and not over the identity file, which stays usable with
                // the old passphrase until PromotePending renames the new one into place. That is
                // what lets the user still back out after this write.
                return storage_commands::save_to<Event>(
                    scope.pending_identity_file_path(),
                    effects::storage::files::PendingIdentityFile{*replace->rewrapped_identity},
                    [](StorageWriteResponse response) {
                        return Event{Event::PendingWritten{std::move(response)}};
                    });
            case Checkpoint::WriteIntent: {
                const auto* journal = journal_of(operation);
                // For a replacement the journal holds the hash of the re-wrapped identity, so it
                // cannot be written before the re-wrapping has answered.
                if (journal == nullptr) {
                    return render();
                }
                return storage_commands::save_to<Event>(
                    scope.lock_intent_file_path(), *journal, [](StorageWriteResponse response) {
                        return Event{Event::IntentWritten{std::move(response)}};
                    });
            }
            case Checkpoint::ReconcileIntent:
                // The raw read answer is reduced to a LockIntentReconciliation inside the
                // callback, so intent_read decides on the state of the journal and not on storage
                // errors.
                return storage_commands::read<Event>(
                    scope.lock_intent_file_path(),
                    [](effects::storage::response::StorageReadResponse response) {
                        return Event{Event::IntentRead{
                            effects::storage::files::LockIntentReconciliation::from(
                                std::move(response))}};
                    });
            case Checkpoint::DeleteSecret:
                // From here on the lock can no longer be abandoned, so this checkpoint is reached
                // only after the journal write succeeded or the journal was read back and matched.
                return effects::secret::command::delete_secret<Event>(
                    effects::secret::DeviceSecretKey::encryption_passphrase(scope),
                    [](effects::secret::SecretDeleteResponse response) {
                        return Event{Event::SecretDeleted{std::move(response)}};
                    });
            case Checkpoint::PromotePending:
                // Comes after the journal and the secret's deletion: were the file replaced
                // earlier, a stop in between would leave a new identity on disk with no record of
                // the lock it belongs to.
                return storage_commands::rename<Event>(
                    scope.pending_identity_file_path(), scope.identity_file_path(),
                    [](StorageRenameResponse response) {
                        return Event{Event::PendingPromoted{std::move(response)}};
                    });
            case Checkpoint::ResetRuntime:
                return reset_document_runtime().map([](DocumentRuntimeReset error) {
                    return Event{Event::RuntimeReset{std::move(error)}};
                });
            // Its command stands after the switch so that the function returns on each path. With
            // no default label, a compiler that checks enum switches can still point out a
            // checkpoint added later.
            case Checkpoint::ClearIntent:
                break;
        }
        return storage_commands::delete_file<Event>(
            scope.lock_intent_file_path(), [](StorageDeleteResponse response) {
                return Event{Event::IntentCleared{std::move(response)}};
            });
    }

    // Serves both fields. A confirmation edit is ignored when the form has no such field, which is
    // the case whenever a passphrase is already configured.
    static Outcome edit(Workflow workflow, bool confirmation,
                        forms::forms::text::content::TextContent content) {
        auto* entering = orvella::get_if<Stage::EnterPassphrase>(&workflow.stage_.value);
        if (entering == nullptr || (confirmation && !entering->form.confirmation)) {
            return ignored(std::move(workflow));
        }
        auto& form = entering->form;
        (confirmation ? *form.confirmation : form.passphrase).set_content(std::move(content));
        // The error described the earlier text, so a single edit to either field removes it; a
        // Mismatch, for example, disappears as soon as the user corrects one of the two.
        form.error.reset();
        return stay(std::move(workflow), render());
    }

    // The caller must already know that the stage is EnterPassphrase, as submit does. The typed
    // text stays in the form, only the error changes.
    static Outcome refuse_form(Workflow workflow, LockPassphraseFormError error) {
        orvella::get<Stage::EnterPassphrase>(workflow.stage_.value).form.error = error;
        return stay(std::move(workflow), render());
    }

    // Leaves the form for the Locking stage, or stays on it with an error. Missing text is
    // reported before a difference: for a new passphrase, "abc" with no confirmation gives
    // Required, while "abc" and "abd" give Mismatch.
    static Outcome submit(Workflow workflow) {
        auto* entering = orvella::get_if<Stage::EnterPassphrase>(&workflow.stage_.value);
        if (entering == nullptr) {
            return ignored(std::move(workflow));
        }
        const auto& form = entering->form;
        const auto typed = form.passphrase.resolved_exact_text();
        if (!typed) {
            return refuse_form(std::move(workflow), LockPassphraseFormError::Required);
        }
        // Copied into a string of its own, because assigning the new stage below destroys the form
        // that `form` refers to.
        encryption::passphrase::PassphrasePayload passphrase{std::string(*typed)};
        if (form.configured) {
            workflow.stage_ = {Stage::Locking{{LockOperation::Reuse{std::move(passphrase)}},
                                              Checkpoint::ValidateIdentity}};
            // The locking stage is drawn at once: the check takes a noticeable while.
            auto command =
                LockCommand::all(command_for(workflow, Checkpoint::ValidateIdentity), render());
            return stay(std::move(workflow), std::move(command));
        }
        // empty_form never produces this combination, but the public constructor accepts any
        // stage, so the optional is checked before it is dereferenced.
        if (!form.confirmation) {
            return refuse_form(std::move(workflow), LockPassphraseFormError::Required);
        }
        const auto confirmation = form.confirmation->resolved_exact_text();
        if (!confirmation) {
            return refuse_form(std::move(workflow), LockPassphraseFormError::Required);
        }
        if (*confirmation != *typed) {
            return refuse_form(std::move(workflow), LockPassphraseFormError::Mismatch);
        }
        // The last two members start empty: the re-wrapped identity and its intent are filled in
        // together once the identity has been re-wrapped.
        workflow.stage_ = {Stage::Locking{
            {LockOperation::Replace{std::move(passphrase), std::nullopt, std::nullopt}},
            Checkpoint::RewrapIdentity}};
        // Built as a separate step because command_for reads the workflow, and the order in which
        // the arguments of one call are evaluated is not fixed; the move could otherwise come
        // first.
        auto command =
            LockCommand::all(command_for(workflow, Checkpoint::RewrapIdentity), render());
        return stay(std::move(workflow), std::move(command));
    }

    // Builds a new form instead of reusing the old one, so the rejected text is gone and the user
    // types it again. It is the single-field form, as only a configured passphrase can be wrong.
    static void enter_wrong_passphrase(Workflow& workflow) {
        auto form = empty_form(true);
        form.error = LockPassphraseFormError::WrongPassphrase;
        workflow.stage_ = {Stage::EnterPassphrase{std::move(form)}};
    }

    // Only a replacement keeps the identity: it is what the intent names.
    static void keep_rewrapped(LockOperation& operation,
                               encryption::encrypted_payload::EncryptedPayload identity) {
        if (auto* replace = orvella::get_if<LockOperation::Replace>(&operation.value)) {
            // The hash must be taken before `identity` is moved into the operation below. Setting
            // both here keeps the journal and the pending file about the same bytes.
            replace->intent =
                LockIntentFile{LockIntentFile::current_version,
                               {effects::storage::files::LockIntent::Replace{
                                   encryption::hash::HashValue::from_bytes(identity.bytes())}}};
            replace->rewrapped_identity = std::move(identity);
        }
    }

    // A failed write may still have landed: read the journal back instead of trusting it.
    static Outcome intent_written(Workflow workflow, const StorageWriteResponse& response) {
        if (at(workflow, Checkpoint::WriteIntent) == nullptr) {
            return ignored(std::move(workflow));
        }
        // A reported success goes straight on to DeleteSecret; the extra read is made only when
        // the outcome is in doubt.
        if (auto message = checkpoints::answer_failure(response)) {
            ORVELLA_LOG_WARN(lock_log_target, "reconciling uncertain lock intent write",
                             {{"error", *message}});
            return continue_at(std::move(workflow), Checkpoint::ReconcileIntent);
        }
        return continue_at(std::move(workflow), Checkpoint::DeleteSecret);
    }

    static Outcome intent_read(Workflow workflow,
                               const effects::storage::files::LockIntentReconciliation& read) {
        using Read = effects::storage::files::LockIntentReconciliation;
        const auto* operation = at(workflow, Checkpoint::ReconcileIntent);
        if (operation == nullptr) {
            return ignored(std::move(workflow));
        }
        // No journal on disk means nothing is committed. The failure therefore names WriteIntent,
        // the step that has to be done again, and PreIntent, with which return_without_locking
        // still lets the user leave.
        if (orvella::holds_alternative<Read::Missing>(read.value)) {
            return fail(std::move(workflow), Checkpoint::WriteIntent, Recovery::PreIntent,
                        "The lock intent was not saved.");
        }
        const auto* present = orvella::get_if<Read::Present>(&read.value);
        const auto* expected = journal_of(*operation);
        // Being present is not enough: the journal must equal the one this operation would write.
        // For a replacement that includes the identity hash, so a journal about another identity
        // does not lead to the secret's deletion.
        if (present != nullptr && expected != nullptr && present->journal == *expected) {
            return continue_at(std::move(workflow), Checkpoint::DeleteSecret);
        }
        // Covers a journal that differs as well as one that could not be read as present or
        // missing. Since either may belong to a lock already under way, leaving without locking is
        // refused in this state.
        return fail(std::move(workflow), Checkpoint::ReconcileIntent,
                    Recovery::ReconciliationRequired,
                    "Orvella could not confirm whether locking was committed.");
    }

    static Outcome secret_deleted(Workflow workflow,
                                  const effects::secret::SecretDeleteResponse& response) {
        const auto* operation = at(workflow, Checkpoint::DeleteSecret);
        if (operation == nullptr) {
            return ignored(std::move(workflow));
        }
        // The journal is on disk by now, so failures from this step onward are marked Committed,
        // and return_without_locking ignores requests to leave.
        if (auto message = checkpoints::answer_failure(response)) {
            return fail(std::move(workflow), Checkpoint::DeleteSecret, Recovery::Committed,
                        std::move(*message));
        }
        const auto& deleted =
            orvella::get<effects::secret::SecretDeleteResponse::Deleted>(response.value).key;
        // A success answer counts only for the key that was asked for; otherwise the stored
        // passphrase could still be there while the lock went on.
        if (deleted != effects::secret::DeviceSecretKey::encryption_passphrase(workflow.scope_)) {
            return fail(std::move(workflow), Checkpoint::DeleteSecret, Recovery::Committed,
                        "An unexpected credential was deleted.");
        }
        // Read before the workflow is moved, since `operation` points into it. Reuse wrote no
        // pending identity, so it skips the rename.
        const bool reuse = orvella::holds_alternative<LockOperation::Reuse>(operation->value);
        return continue_at(std::move(workflow),
                           reuse ? Checkpoint::ResetRuntime : Checkpoint::PromotePending);
    }

    static Outcome promoted(Workflow workflow, const StorageRenameResponse& response) {
        const auto* operation = at(workflow, Checkpoint::PromotePending);
        if (operation == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = checkpoints::answer_failure(response)) {
            return fail(std::move(workflow), Checkpoint::PromotePending, Recovery::Committed,
                        std::move(*message));
        }
        const auto* replace = orvella::get_if<LockOperation::Replace>(&operation->value);
        // `identity_` changes only after the rename has succeeded, so identity() keeps naming the
        // file on disk. The value is copied because the operation stays in the stage.
        if (replace != nullptr && replace->rewrapped_identity) {
            workflow.identity_ = *replace->rewrapped_identity;
        }
        return continue_at(std::move(workflow), Checkpoint::ResetRuntime);
    }

    static Outcome runtime_reset(
        Workflow workflow, const std::optional<effects::document::DocumentRuntimeError>& error) {
        if (at(workflow, Checkpoint::ResetRuntime) == nullptr) {
            return ignored(std::move(workflow));
        }
        // The journal is still on disk here, and ClearIntent follows only a reset without error,
        // so an unfinished lock remains recorded.
        if (error) {
            return fail(std::move(workflow), Checkpoint::ResetRuntime, Recovery::Committed,
                        error->to_string());
        }
        return continue_at(std::move(workflow), Checkpoint::ClearIntent);
    }

    static Outcome intent_cleared(Workflow workflow, const StorageDeleteResponse& response) {
        if (at(workflow, Checkpoint::ClearIntent) == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = checkpoints::answer_failure(response)) {
            return fail(std::move(workflow), Checkpoint::ClearIntent, Recovery::Committed,
                        std::move(*message));
        }
        // For a replacement, `identity_` is already the promoted one, so the locked context opens
        // with the new passphrase; for Reuse it is the identity the workflow started with.
        return Outcome::Completing{
            Completion(encrypted::EncryptedContext::locked(std::move(workflow.identity_))),
            render()};
    }

    // Only while this lock has no journal on disk; only "identity.pending" is removed.
    static Outcome return_without_locking(Workflow workflow) {
        const auto* failed = orvella::get_if<Stage::Failed>(&workflow.stage_.value);
        // The Locking stage is excluded as a whole, even before the journal write, because an
        // answer to a running command may still be on its way.
        const bool untouched =
            orvella::holds_alternative<Stage::EnterPassphrase>(workflow.stage_.value) ||
            (failed != nullptr && failed->recovery == Recovery::PreIntent);
        if (!untouched) {
            return ignored(std::move(workflow));
        }
        // The empty Completion tells the caller that nothing was locked. The delete is also issued
        // from the form, where this workflow has not written a pending file.
        return Outcome::Completing{
            Completion(),
            effects::storage::command::delete_file<Event>(
                workflow.scope_.pending_identity_file_path(), [](StorageDeleteResponse response) {
                    return Event{Event::CancelledPendingRemoved{std::move(response)}};
                })};
    }
};

bool LockPassphraseForm::can_submit() const {
    // Tests only that text is there. Two different texts still pass, and submit then refuses them
    // with Mismatch.
    return passphrase.resolved_exact_text().has_value() &&
           (!confirmation || confirmation->resolved_exact_text().has_value());
}

std::string_view to_string(LockCheckpoint checkpoint) {
    // Indexed by the enum's numeric value, so the names must follow the order of LockCheckpoint:
    // ReconcileIntent is 4 and finds the fifth entry. A value beyond the array makes `at` throw.
    static constexpr std::array<std::string_view, 9> names{
        "ValidateIdentity", "RewrapIdentity", "WritePending", "WriteIntent", "ReconcileIntent",
        "DeleteSecret",     "PromotePending", "ResetRuntime", "ClearIntent"};
    return names.at(static_cast<std::size_t>(checkpoint));
}

std::string_view to_string(LockRecovery recovery) {
    // Same rule as above, in the order of LockRecovery; Committed is 2.
    static constexpr std::array<std::string_view, 3> names{"PreIntent", "ReconciliationRequired",
                                                           "Committed"};
    return names.at(static_cast<std::size_t>(recovery));
}

LockWorkflow::Started LockWorkflow::start(
    effects::storage::files::layout::LocalClientScope scope,
    encryption::identity_decryption_payload::IdentityDecryptionPayload decryption_payload,
    bool configured) {
    // Copied out before the payload is moved into the workflow. The two copies start equal and
    // part after a promotion, which updates only `identity_`.
    auto identity = decryption_payload.protected_identity;
    return Started{LockWorkflow(std::move(decryption_payload), std::move(identity),
                                {Stage::EnterPassphrase{empty_form(configured)}}, std::move(scope)),
                   render()};
}

Outcome LockWorkflow::update(LockWorkflow workflow, LockWorkflowEvent event) {
    // The handlers take the payload by mutable reference so they can move its contents out, and
    // only the chosen one moves the workflow. reprotection_answers is called while the set is
    // being built, whatever the event, so it must not consume the workflow at that point; it has
    // to cover the alternatives that have no lambda here.
    return orvella::visit(
        Overloaded{
            LockSteps::reprotection_answers(workflow, Checkpoint::WriteIntent, Recovery::PreIntent),
            [&](Event::Passphrase& payload) -> Outcome {
                return LockSteps::edit(std::move(workflow), false, std::move(payload.content));
            },
            [&](Event::ConfirmPassphrase& payload) -> Outcome {
                return LockSteps::edit(std::move(workflow), true, std::move(payload.content));
            },
            [&](Event::SubmitPassphrase&) -> Outcome {
                return LockSteps::submit(std::move(workflow));
            },
            [&](Event::ReturnWithoutLocking&) -> Outcome {
                return LockSteps::return_without_locking(std::move(workflow));
            },
            [&](Event::IdentityValidated& payload) -> Outcome {
                // Reuse has no pending file to prepare, so a confirmed passphrase leads directly
                // to WriteIntent.
                return LockSteps::validated(std::move(workflow), payload.response,
                                            Checkpoint::ValidateIdentity, Checkpoint::WriteIntent,
                                            Recovery::PreIntent);
            },
            [&](Event::IntentWritten& payload) -> Outcome {
                return LockSteps::intent_written(std::move(workflow), payload.response);
            },
            [&](Event::IntentRead& payload) -> Outcome {
                return LockSteps::intent_read(std::move(workflow), payload.reconciliation);
            },
            [&](Event::SecretDeleted& payload) -> Outcome {
                return LockSteps::secret_deleted(std::move(workflow), payload.response);
            },
            [&](Event::RuntimeReset& payload) -> Outcome {
                return LockSteps::runtime_reset(std::move(workflow), payload.error);
            },
            [&](Event::IntentCleared& payload) -> Outcome {
                return LockSteps::intent_cleared(std::move(workflow), payload.response);
            },
        },
        event.value);
}

std::string_view to_string(const LockWorkflowEvent& event) {
    // Indexed by the position of the active alternative, so the texts must keep the order of the
    // event's variant: index 9 is "lock intent read". They are fixed labels, which keeps typed
    // passphrases out of what is returned.
    static constexpr std::array<std::string_view, 15> texts{
        "update lock passphrase",
        "update lock passphrase confirmation",
        "submit lock passphrase",
        "return without locking",
        "retry locking",
        "lock passphrase validated",
        "identity rewrapped",
        "pending identity written",
        "lock intent written",
        "lock intent read",
        "passphrase deleted",
        "pending identity promoted",
        "document runtime reset",
        "lock intent cleared",
        "cancelled pending identity removed",
    };
    return texts.at(event.value.index());
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::lock
