/*
 * Gathers what is stored for an encrypted context and holds it until a decision can be made. start
 * sends four file reads and a keychain fetch together; update records each answer in the state and
 * has evaluate look at the whole again, so the answers may come in any order. The outcome is
 * either Continuing, with the state and the next command, or Completing, with a ready or failed
 * result. Events of a running replay skip evaluate and go through drive, which steps the replay
 * and turns its end into the result.
 */
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"

#include <string>
#include <utility>

#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/model/initializing/credential_fetch_failure.hpp"
#include "app/core/model/initializing/encrypted/log_target.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing::encrypted {

namespace {

using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::secret::SecretFetchResponse;
using effects::storage::files::LockIntentReconciliation;
using effects::storage::files::PassphraseChangeIntentReconciliation;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageReadResponse;
using initialized::encrypted::EncryptedContext;
using S = InitializingEncryptedContext;
using Event = InitializingEncryptedContextEvent;
using Outcome = S::Outcome;
using Bytes = S::Bytes;

std::string size_text(const Bytes& bytes) {
    return std::to_string(bytes.size()) + " bytes";
}

// The slot of a file that may be absent; the bytes are kept as they were read.
InitializationValue<std::optional<Bytes>> file_slot(StorageReadResponse response) {
    using Slot = InitializationValue<std::optional<Bytes>>;
    // Anything but Found or ReadError counts as an absent file. That is an answer and not a
    // failure, so the slot becomes ready with an empty optional, which evaluate tells apart from a
    // slot without a value.
    if (auto* found = orvella::get_if<StorageReadResponse::Found>(&response.value)) {
        return Slot::ready(std::move(found->payload.bytes));
    }
    if (auto* error = orvella::get_if<StorageReadResponse::ReadError>(&response.value)) {
        return Slot::failed(std::move(error->message));
    }
    return Slot::ready(std::nullopt);
}

}  // namespace

// Completes the sub-state with an error text; the state gathered so far is not passed on.
Outcome S::failed(std::string message) {
    return Outcome::Completing::rendering(EncryptedContextResult::failed(std::move(message)));
}

// An empty `context` is a success as well: the start-up finished and there is no encrypted context
// to use.
Outcome S::ready(std::optional<EncryptedContext> context) {
    return Outcome::Completing::rendering(EncryptedContextResult::ready(std::move(context)));
}

// Adds no new request, since an answer still outstanding will bring the next evaluation.
Outcome S::waiting(S state) {
    return Continuing::rendering(std::move(state));
}

// The two overloads differ in the event type alone, which lets drive call lift for either replay.
Event S::lift(lock_recovery::LockRecoveryEvent event) {
    return Event{Event::LockRecovery{std::move(event)}};
}

Event S::lift(passphrase_change_recovery::PassphraseChangeRecoveryEvent event) {
    return Event{Event::PassphraseChangeRecovery{std::move(event)}};
}

S::Continuing S::start(effects::storage::files::layout::LocalClientScope scope) {
    ORVELLA_LOG_INFO(log_target, "starting encrypted context initialization");
    using effects::storage::command::read;
    // The paths and the key are taken from `scope` here, before the return moves it into the new
    // state.
    auto command = runtime::Command<Event>::all(
        read<Event>(scope.identity_file_path(),
                    [](StorageReadResponse r) { return Event{Event::IdentityFileRead{r}}; }),
        read<Event>(scope.pending_identity_file_path(),
                    [](StorageReadResponse r) { return Event{Event::PendingIdentityFileRead{r}}; }),
        read<Event>(scope.lock_intent_file_path(),
                    [](StorageReadResponse r) { return Event{Event::LockIntentFileRead{r}}; }),
        read<Event>(
            scope.passphrase_change_intent_file_path(),
            [](StorageReadResponse r) { return Event{Event::PassphraseChangeIntentFileRead{r}}; }),
        effects::secret::command::fetch<Event>(
            DeviceSecretKey::encryption_passphrase(scope),
            [](SecretFetchResponse r) { return Event{Event::SecretFetchResponse{std::move(r)}}; }),
        effects::render<Event>());
    return Continuing{S(std::move(scope)), std::move(command)};
}

// The handlers share `state` by reference and end by moving it out, through recorded or drive, so
// nothing may read it after that. A stray answer is evaluated like any other, so evaluating an
// unchanged state must not repeat a request.
Outcome S::update(S state, Event event) {
    // The answers the start-up reads wait for: each is recorded, then the whole is evaluated.
    const auto recorded = [&state] { return evaluate(std::move(state)); };
    return orvella::visit(
        Overloaded{
            [&](Event::IdentityFileRead& read) -> Outcome {
                state.identity_ = file_slot(std::move(read.response));
                // Three cases: a value with bytes, a value without any (no file), and no value.
                // file_slot gives either a value or a failure, so the last case has a failure text
                // to log.
                if (const auto* bytes = state.identity_.ready_value(); bytes && *bytes) {
                    ORVELLA_LOG_INFO(log_target,
                                     "identity file found (" + size_text(**bytes) + ")");
                } else if (bytes) {
                    ORVELLA_LOG_INFO(log_target, "no identity file found");
                } else {
                    ORVELLA_LOG_ERROR(log_target,
                                      "identity file read error: " + *state.identity_.failure());
                }
                return recorded();
            },
            [&](Event::PendingIdentityFileRead& pending) -> Outcome {
                state.pending_identity_ = file_slot(std::move(pending.response));
                if (const auto* bytes = state.pending_identity_.ready_value(); bytes && *bytes) {
                    ORVELLA_LOG_INFO(log_target,
                                     "pending identity file found (" + size_text(**bytes) + ")");
                } else if (const auto* error = state.pending_identity_.failure()) {
                    ORVELLA_LOG_ERROR(log_target, "pending identity file read error",
                                      {{"error", *error}});
                }
                return recorded();
            },
            [&](Event::LockIntentFileRead& lock) -> Outcome {
                // The slot is made ready whatever the read brought. Missing, Unreadable and
                // Present are told apart inside the reconciliation, so evaluate has to look there
                // and not only at the slot's failure.
                state.lock_intent_ = InitializationValue<LockIntentReconciliation>::ready(
                    LockIntentReconciliation::from(std::move(lock.response)));
                return recorded();
            },
            [&](Event::PassphraseChangeIntentFileRead& change) -> Outcome {
                state.passphrase_change_intent_ =
                    InitializationValue<PassphraseChangeIntentReconciliation>::ready(
                        PassphraseChangeIntentReconciliation::from(std::move(change.response)));
                return recorded();
            },
            [&](Event::OrphanPendingDeleted& orphan) -> Outcome {
                // A leftover that cannot be deleted is no reason to stop: it is treated as gone.
                if (const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(
                        &orphan.response.value)) {
                    ORVELLA_LOG_WARN(log_target, "orphan pending identity cleanup failed",
                                     {{"error", error->message}});
                } else {
                    ORVELLA_LOG_INFO(log_target, "orphan pending identity removed");
                }
                // Fills the slot that cleanup_and_decide emptied, which lets the evaluation that
                // follows go on to the identity.
                state.pending_identity_ =
                    InitializationValue<std::optional<Bytes>>::ready(std::nullopt);
                return recorded();
            },
            [&](Event::SecretFetchResponse& fetched) -> Outcome {
                state.on_secret_fetched(std::move(fetched.response));
                return recorded();
            },
            [&](Event::SecretDeleted& deleted) -> Outcome {
                state.on_secret_deleted(deleted.response);
                return recorded();
            },
            [&](Event::IdentityValidated& validated) -> Outcome {
                state.on_identity_validated(std::move(validated.response));
                return recorded();
            },
            [&](Event::LockRecovery& lock_event) -> Outcome {
                // A completed lock replay leaves the identity without its passphrase.
                return drive(std::move(state), &S::lock_recovery_, std::move(lock_event.event),
                             "lock recovery event received outside recovery",
                             [](encryption::encrypted_payload::EncryptedPayload identity) {
                                 return EncryptedContext::locked(std::move(identity));
                             });
            },
            [&](Event::PassphraseChangeRecovery& change_event) -> Outcome {
                // This replay ends with a whole context, so the last argument passes it through,
                // where the lock replay's has to build one from an identity.
                return drive(std::move(state), &S::passphrase_change_recovery_,
                             std::move(change_event.event),
                             "passphrase change recovery event received outside recovery",
                             [](EncryptedContext context) { return context; });
            },
        },
        event.value);
}

void S::on_secret_fetched(SecretFetchResponse response) {
    const auto expected = DeviceSecretKey::encryption_passphrase(scope_);
    using Slot = InitializationValue<std::optional<Passphrase>>;
    // Only the answer for the passphrase this start-up asked for counts.
    const bool answered = orvella::visit(
        Overloaded{
            [&](SecretFetchResponse::Fetched& fetched) {
                // The key is compared before the secret is moved out, so a refused response is
                // still whole when it is logged below.
                if (fetched.secret.key != expected) {
                    return false;
                }
                ORVELLA_LOG_INFO(log_target, "encryption passphrase found");
                // A stored empty text fills the slot with an empty Passphrase, which is not the
                // same as an absent one. The identity check relies on the difference: the first
                // can lead to LegacyEmptyPassphrase, the second to a probe.
                passphrase_ =
                    Slot::ready(Passphrase::from_text(std::move(fetched.secret).into_value()));
                return true;
            },
            [&](const SecretFetchResponse::Missing& missing) {
                if (missing.key != expected) {
                    return false;
                }
                ORVELLA_LOG_INFO(log_target, "no encryption passphrase found");
                passphrase_ = Slot::ready(std::nullopt);
                return true;
            },
            [&](const SecretFetchResponse::FetchError& error) {
                if (error.key != expected) {
                    return false;
                }
                ORVELLA_LOG_WARN(log_target,
                                 "encryption passphrase fetch failed: " + error.message);
                // The message "denied" becomes "Stored Orvella credentials could not be read:
                // denied", which is_credential_fetch_failure recognises.
                passphrase_ = Slot::failed(credential_fetch_failure(error.message));
                return true;
            },
        },
        response.value);
    if (answered) {
        return;
    }
    ORVELLA_LOG_ERROR(log_target, "unexpected secret response: " +
                                      effects::secret::to_string(response) + ", ignoring");
}

void S::on_secret_deleted(const SecretDeleteResponse& response) {
    // The identity check's deletion of a legacy empty passphrase is the only one asked: a reply
    // that arrives while none is out must not discard a fetched passphrase.
    if (identity_validation_ &&
        orvella::holds_alternative<IdentityValidationState::DeletingLegacyPassphrase>(
            identity_validation_->value)) {
        on_legacy_passphrase_deleted(response);
        return;
    }
    ORVELLA_LOG_WARN(log_target, "secret deletion answer without a deletion in progress: " +
                                     effects::secret::to_string(response) + ", ignoring");
}

// Steps the replay that `running` points at by one event; `finish` turns its result into an
// EncryptedContext. evaluate is not called on any path here, because a running replay decides
// alone. With no replay in the slot the event is dropped and the state kept.
template <class Recovery, class RecoveryEvent, class Finish>
Outcome S::drive(S state, std::optional<Recovery> S::*running, RecoveryEvent event,
                 const char* outside, Finish finish) {
    auto& slot = state.*running;
    if (!slot) {
        ORVELLA_LOG_WARN(log_target, outside);
        return waiting(std::move(state));
    }
    // The replay's update consumes it, so it is moved out. A moved-from optional still counts as
    // filled, and without the reset the slot would claim a replay that is gone.
    auto recovery = std::move(*slot);
    slot.reset();
    auto outcome =
        Recovery::update(std::move(recovery), std::move(event)).map_event([](RecoveryEvent inner) {
            return lift(std::move(inner));
        });
    // Arm 0 is a replay that goes on: it returns to its slot, so evaluate keeps waiting and the
    // next event finds it. Arm 1 is its end.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        (state.*running).emplace(std::move(kept->state));
        return Continuing{std::move(state), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // The command from the replay's last step travels with the result; leaving it out would lose
    // the effects that step asked for.
    return Outcome::Completing{
        EncryptedContextResult::ready(finish(std::move(finished.transition))),
        std::move(finished.command)};
}

}  // namespace orvella::model::initializing::encrypted
