/*
 * Carries out a lock recorded in a durable intent, one checkpoint at a time: delete the stored
 * passphrase, rename the pending identity over the current one if the intent calls for it, then
 * delete the intent file. `start` verifies the replacement and issues the first command; each
 * answer returns to `update` as an event, which either moves to the next checkpoint or parks in
 * Failed. The intent file goes last, so an interruption before that leaves the record on disk. The
 * recovery completes with the identity that is then in force.
 */
#include "app/core/model/initializing/lock_recovery/lock_recovery.hpp"

#include <utility>

#include "app/core/effects/secret/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/encryption/hash.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing::lock_recovery {

namespace {

constexpr auto target = "model::initializing::lock_recovery";

using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageRenameResponse;
using encryption::hash::HashValue;
using Checkpoint = LockRecoveryCheckpoint;

// Compares the digest of the payload's bytes, not the payload itself, because the intent records
// only a digest of the replacement.
bool digest_matches(const encryption::encrypted_payload::EncryptedPayload& payload,
                    const HashValue& expected) {
    return HashValue::from_bytes(payload.bytes()).constant_time_eq(expected);
}

}  // namespace

std::string_view to_string(LockRecoveryCheckpoint checkpoint) {
    switch (checkpoint) {
        case Checkpoint::VerifyReplacement:
            return "VerifyReplacement";
        case Checkpoint::DeleteSecret:
            return "DeleteSecret";
        case Checkpoint::PromotePending:
            return "PromotePending";
        case Checkpoint::ClearIntent:
            return "ClearIntent";
    }
    // Reached only by a value outside the enumerators, since the switch covers them all.
    return "ClearIntent";
}

std::string to_string(const LockRecoveryEvent& event) {
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, LockRecoveryEvent::Retry>) {
                return "retry lock recovery";
            } else if constexpr (std::is_same_v<Payload, LockRecoveryEvent::SecretDeleted>) {
                return "secret deleted: " + effects::secret::to_string(payload.response);
            } else if constexpr (std::is_same_v<Payload, LockRecoveryEvent::PendingPromoted>) {
                return "pending identity promoted: " +
                       effects::storage::response::to_string(payload.response);
            } else {
                // The remaining alternative is IntentCleared. A new event kind needs its own
                // branch above, or it would be described as this one.
                return "lock intent cleared: " +
                       effects::storage::response::to_string(payload.response);
            }
        },
        event.value);
}

LockRecovery::Continuing LockRecovery::start(
    effects::storage::files::layout::LocalClientScope scope, EncryptedPayload identity,
    std::optional<EncryptedPayload> pending, const effects::storage::files::LockIntent& intent) {
    LockRecovery recovery(std::move(scope), std::move(identity));
    // The digests are checked before any command is issued, so a mismatch leaves the passphrase
    // and the files untouched. For another kind of intent the pending payload is not examined.
    if (const auto* replace =
            orvella::get_if<effects::storage::files::LockIntent::Replace>(&intent.value)) {
        const auto& expected = replace->expected_encrypted_payload_digest;
        if (!pending) {
            // The replacement may already have been renamed over the identity.
            if (!digest_matches(recovery.identity_, expected)) {
                return fail(std::move(recovery), Checkpoint::VerifyReplacement,
                            "Replacement identity is missing and canonical identity does not "
                            "match durable lock intent.");
            }
        } else if (digest_matches(*pending, expected)) {
            // Both are set together, and only after the digest matched; the promotion step relies
            // on the flag implying a payload. When the rename was already done, neither is set and
            // the recovery goes from DeleteSecret straight to ClearIntent.
            recovery.pending_ = std::move(pending);
            recovery.promote_pending_ = true;
        } else {
            return fail(std::move(recovery), Checkpoint::VerifyReplacement,
                        "Pending replacement identity does not match durable lock intent.");
        }
    }
    return continue_at(std::move(recovery), Checkpoint::DeleteSecret);
}

LockRecovery::Command LockRecovery::command_for(LockRecoveryCheckpoint checkpoint) const {
    using E = LockRecoveryEvent;
    switch (checkpoint) {
        case Checkpoint::DeleteSecret:
            return effects::secret::command::delete_secret<E>(
                DeviceSecretKey::encryption_passphrase(scope_), [](SecretDeleteResponse response) {
                    return E{E::SecretDeleted{std::move(response)}};
                });
        case Checkpoint::PromotePending:
            return effects::storage::command::rename<E>(
                scope_.pending_identity_file_path(), scope_.identity_file_path(),
                [](StorageRenameResponse response) {
                    return E{E::PendingPromoted{std::move(response)}};
                });
        // VerifyReplacement has no command of its own. `start` sends it to `fail` and Retry
        // answers it early, so neither passes it to `continue_at`.
        case Checkpoint::VerifyReplacement:
        case Checkpoint::ClearIntent:
            break;
    }
    return effects::storage::command::delete_file<E>(
        scope_.lock_intent_file_path(),
        [](StorageDeleteResponse response) { return E{E::IntentCleared{std::move(response)}}; });
}

LockRecovery::Continuing LockRecovery::continue_at(LockRecovery recovery,
                                                   LockRecoveryCheckpoint checkpoint) {
    recovery.stage_ = Running{checkpoint};
    // Built before the recovery is moved into the result, because the command's key and paths come
    // from its scope_.
    auto command = recovery.command_for(checkpoint);
    return Continuing{std::move(recovery), std::move(command)};
}

LockRecovery::Continuing LockRecovery::fail(LockRecovery recovery,
                                            LockRecoveryCheckpoint checkpoint,
                                            std::string message) {
    ORVELLA_LOG_WARN(target, "lock recovery checkpoint failed",
                     {{"checkpoint", to_string(checkpoint)}});
    // The checkpoint is kept beside the message so that Retry can issue the same command again. No
    // command goes out from here, so the recovery waits for that event.
    recovery.stage_ = Failed{std::move(message), checkpoint};
    return Continuing::rendering(std::move(recovery));
}

LockRecovery::Outcome LockRecovery::update(LockRecovery recovery, LockRecoveryEvent event) {
    using E = LockRecoveryEvent;
    return orvella::visit(
        Overloaded{
            [&](const E::Retry&) -> Outcome {
                auto* failed = orvella::get_if<Failed>(&recovery.stage_);
                // Retry counts only in Failed. While a command is running it changes nothing, so
                // the same step is not issued twice.
                if (failed == nullptr) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (failed->checkpoint == Checkpoint::VerifyReplacement) {
                    // Nothing on disk changes by asking again: only the message does.
                    failed->message = "Replacement identity still cannot be verified.";
                    return Continuing::rendering(std::move(recovery));
                }
                // Copied out first: `failed` points into the recovery, which the call below moves
                // from and whose stage it replaces.
                const auto checkpoint = failed->checkpoint;
                return continue_at(std::move(recovery), checkpoint);
            },
            [&](E::SecretDeleted& deleted) -> Outcome {
                // An answer counts only while its own checkpoint is running. For example, a second
                // SecretDeleted that arrives during ClearIntent leaves the stage as it is and
                // issues no command.
                if (!running_at(recovery.stage_, Checkpoint::DeleteSecret)) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (const auto* error = orvella::get_if<SecretDeleteResponse::DeleteError>(
                        &deleted.response.value)) {
                    return fail(std::move(recovery), Checkpoint::DeleteSecret, error->message);
                }
                const auto& key =
                    orvella::get<SecretDeleteResponse::Deleted>(deleted.response.value).key;
                // The deleted key must be the passphrase of this recovery's scope. An answer for
                // another key does not show that this secret is gone, so it fails the step instead
                // of advancing.
                if (key != DeviceSecretKey::encryption_passphrase(recovery.scope_)) {
                    return fail(std::move(recovery), Checkpoint::DeleteSecret,
                                "Unexpected credential deletion response.");
                }
                // With a verified pending payload the order is DeleteSecret, PromotePending,
                // ClearIntent; without one, PromotePending is skipped.
                const auto next = recovery.promote_pending_ ? Checkpoint::PromotePending
                                                            : Checkpoint::ClearIntent;
                return continue_at(std::move(recovery), next);
            },
            [&](E::PendingPromoted& promoted) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::PromotePending)) {
                    return Continuing::rendering(std::move(recovery));
                }
                // On failure identity_ still holds the old payload and pending_ is kept, so a
                // retry can rename again. The identity in memory changes only once the rename has
                // succeeded.
                if (const auto* error = orvella::get_if<StorageRenameResponse::RenameError>(
                        &promoted.response.value)) {
                    return fail(std::move(recovery), Checkpoint::PromotePending, error->message);
                }
                // A pending replacement exists whenever promotion runs.
                recovery.identity_ = *recovery.pending_;
                return continue_at(std::move(recovery), Checkpoint::ClearIntent);
            },
            [&](E::IntentCleared& cleared) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::ClearIntent)) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(
                        &cleared.response.value)) {
                    return fail(std::move(recovery), Checkpoint::ClearIntent, error->message);
                }
                // Hands over the promoted replacement if there was one, otherwise the identity
                // given to `start`.
                return Outcome::Completing::rendering(std::move(recovery.identity_));
            },
        },
        event.value);
}

}  // namespace orvella::model::initializing::lock_recovery
