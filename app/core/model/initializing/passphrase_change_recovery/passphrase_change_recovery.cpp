#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery.hpp"

#include <type_traits>
#include <utility>

#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initializing::passphrase_change_recovery {

namespace {

using effects::identity::ValidateIdentityResponse;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageRenameResponse;
using Checkpoint = PassphraseChangeRecoveryCheckpoint;
using Event = PassphraseChangeRecoveryEvent;

constexpr auto neither_opens = "The saved passphrase opens neither journal-matching identity.";

}  // namespace

std::string to_string(const PassphraseChangeRecoveryEvent& event) {
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            using effects::storage::response::to_string;
            if constexpr (std::is_same_v<Payload, Event::Retry>) {
                return "retry passphrase change recovery";
            } else if constexpr (std::is_same_v<Payload, Event::CanonicalValidated>) {
                return "canonical identity validated";
            } else if constexpr (std::is_same_v<Payload, Event::PendingValidated>) {
                return "pending identity validated";
            } else if constexpr (std::is_same_v<Payload, Event::PendingDeleted>) {
                return "pending identity deleted: " + to_string(payload.response);
            } else if constexpr (std::is_same_v<Payload, Event::PendingPromoted>) {
                return "pending identity promoted: " + to_string(payload.response);
            } else {
                return "passphrase change journal cleared: " + to_string(payload.response);
            }
        },
        event.value);
}

PassphraseChangeRecovery::Continuing PassphraseChangeRecovery::start(
    effects::storage::files::layout::LocalClientScope scope, EncryptedPayload canonical,
    std::optional<EncryptedPayload> pending, Passphrase saved_passphrase,
    bool pending_matches_journal) {
    return continue_at(
        PassphraseChangeRecovery(std::move(scope), std::move(canonical), std::move(pending),
                                 std::move(saved_passphrase), pending_matches_journal),
        Checkpoint::ValidateCanonical);
}

PassphraseChangeRecovery::Command PassphraseChangeRecovery::command_for(
    Checkpoint checkpoint) const {
    const encryption::passphrase::PassphrasePayload passphrase(saved_passphrase_);
    switch (checkpoint) {
        case Checkpoint::ValidateCanonical:
            return effects::identity::command::validate_identity<Event>(
                canonical_, passphrase, [](ValidateIdentityResponse response) {
                    return Event{Event::CanonicalValidated{std::move(response)}};
                });
        case Checkpoint::ValidatePending:
        case Checkpoint::SelectIdentity:
            if (!pending_) {
                return effects::render<Event>();
            }
            return effects::identity::command::validate_identity<Event>(
                *pending_, passphrase, [](ValidateIdentityResponse response) {
                    return Event{Event::PendingValidated{std::move(response)}};
                });
        case Checkpoint::DeletePending:
            return effects::storage::command::delete_file<Event>(
                scope_.pending_identity_file_path(), [](StorageDeleteResponse response) {
                    return Event{Event::PendingDeleted{std::move(response)}};
                });
        case Checkpoint::PromotePending:
            return effects::storage::command::rename<Event>(
                scope_.pending_identity_file_path(), scope_.identity_file_path(),
                [](StorageRenameResponse response) {
                    return Event{Event::PendingPromoted{std::move(response)}};
                });
        case Checkpoint::ClearJournal:
            break;
    }
    return effects::storage::command::delete_file<Event>(
        scope_.passphrase_change_intent_file_path(), [](StorageDeleteResponse response) {
            return Event{Event::JournalCleared{std::move(response)}};
        });
}

PassphraseChangeRecovery::Continuing PassphraseChangeRecovery::continue_at(
    PassphraseChangeRecovery recovery, Checkpoint checkpoint) {
    recovery.stage_ = Running{checkpoint};
    auto command = recovery.command_for(checkpoint);
    return Continuing{std::move(recovery), std::move(command)};
}

PassphraseChangeRecovery::Continuing PassphraseChangeRecovery::fail(
    PassphraseChangeRecovery recovery, Checkpoint checkpoint, std::string message) {
    recovery.stage_ = Failed{std::move(message), checkpoint};
    return Continuing::rendering(std::move(recovery));
}

PassphraseChangeRecovery::Continuing PassphraseChangeRecovery::fail_pair(
    PassphraseChangeRecovery recovery) {
    return fail(std::move(recovery), Checkpoint::SelectIdentity, neither_opens);
}

PassphraseChangeRecovery::Outcome PassphraseChangeRecovery::on_canonical_validated(
    PassphraseChangeRecovery recovery, const ValidateIdentityResponse& response) {
    if (orvella::holds_alternative<ValidateIdentityResponse::Valid>(response.value)) {
        recovery.unlocked_ = recovery.canonical_;
        const auto next = recovery.pending_ ? Checkpoint::DeletePending : Checkpoint::ClearJournal;
        return continue_at(std::move(recovery), next);
    }
    if (const auto* failed = orvella::get_if<ValidateIdentityResponse::Failed>(&response.value)) {
        return fail(std::move(recovery), Checkpoint::ValidateCanonical, failed->message);
    }
    if (recovery.pending_matches_journal_) {
        return continue_at(std::move(recovery), Checkpoint::ValidatePending);
    }
    return fail_pair(std::move(recovery));
}

PassphraseChangeRecovery::Outcome PassphraseChangeRecovery::on_pending_validated(
    PassphraseChangeRecovery recovery, const ValidateIdentityResponse& response) {
    if (orvella::holds_alternative<ValidateIdentityResponse::Valid>(response.value)) {
        recovery.unlocked_ = recovery.pending_;
        return continue_at(std::move(recovery), Checkpoint::PromotePending);
    }
    if (const auto* failed = orvella::get_if<ValidateIdentityResponse::Failed>(&response.value)) {
        return fail(std::move(recovery), Checkpoint::ValidatePending, failed->message);
    }
    return fail_pair(std::move(recovery));
}

PassphraseChangeRecovery::Outcome PassphraseChangeRecovery::update(
    PassphraseChangeRecovery recovery, Event event) {
    return orvella::visit(
        Overloaded{
            [&](const Event::Retry&) -> Outcome {
                const auto* failed = orvella::get_if<Failed>(&recovery.stage_);
                if (failed == nullptr) {
                    return Continuing::rendering(std::move(recovery));
                }
                // A failed choice of identity repeats the checks from the canonical identity.
                const auto checkpoint = failed->checkpoint == Checkpoint::SelectIdentity
                                            ? Checkpoint::ValidateCanonical
                                            : failed->checkpoint;
                return continue_at(std::move(recovery), checkpoint);
            },
            [&](const Event::CanonicalValidated& canonical) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::ValidateCanonical)) {
                    return Continuing::rendering(std::move(recovery));
                }
                return on_canonical_validated(std::move(recovery), canonical.response);
            },
            [&](const Event::PendingValidated& pending) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::ValidatePending)) {
                    return Continuing::rendering(std::move(recovery));
                }
                return on_pending_validated(std::move(recovery), pending.response);
            },
            [&](const Event::PendingDeleted& deleted) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::DeletePending)) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(
                        &deleted.response.value)) {
                    return fail(std::move(recovery), Checkpoint::DeletePending, error->message);
                }
                recovery.pending_.reset();
                return continue_at(std::move(recovery), Checkpoint::ClearJournal);
            },
            [&](const Event::PendingPromoted& promoted) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::PromotePending)) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (const auto* error = orvella::get_if<StorageRenameResponse::RenameError>(
                        &promoted.response.value)) {
                    return fail(std::move(recovery), Checkpoint::PromotePending, error->message);
                }
                return continue_at(std::move(recovery), Checkpoint::ClearJournal);
            },
            [&](const Event::JournalCleared& cleared) -> Outcome {
                if (!running_at(recovery.stage_, Checkpoint::ClearJournal)) {
                    return Continuing::rendering(std::move(recovery));
                }
                if (const auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(
                        &cleared.response.value)) {
                    return fail(std::move(recovery), Checkpoint::ClearJournal, error->message);
                }
                if (!recovery.unlocked_) {
                    return fail_pair(std::move(recovery));
                }
                return Outcome::Completing::rendering(
                    initialized::encrypted::EncryptedContext::unlocked(
                        std::move(*recovery.unlocked_), std::move(recovery.saved_passphrase_)));
            },
        },
        event.value);
}

}  // namespace orvella::model::initializing::passphrase_change_recovery
