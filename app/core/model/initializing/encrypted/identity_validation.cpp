// The identity check of the encrypted sub-state: the stored passphrase (or, with none stored, the
// empty one) is tried on the identity by the identity worker.
#include <string>
#include <utility>

#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"
#include "app/core/model/initializing/encrypted/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initializing::encrypted {

namespace {

using effects::identity::ValidateIdentityResponse;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretDeleteResponse;
using initialized::encrypted::EncryptedContext;
using S = InitializingEncryptedContext;
using Event = InitializingEncryptedContextEvent;
using Outcome = S::Outcome;
using V = IdentityValidationState;

// The decided state for the worker's answer to a check of `validating`.
V decide(V::Validating validating, const ValidateIdentityResponse& response) {
    // A stored "abc" that opens the identity gives Validated, and so does a probe with the empty
    // passphrase. A stored empty passphrase is neither, so it gives LegacyEmptyPassphrase and its
    // item is deleted before the context is handed over.
    if (orvella::holds_alternative<ValidateIdentityResponse::Valid>(response.value)) {
        if (!validating.passphrase.is_empty() || validating.probing_empty_passphrase) {
            return {V::Validated{std::move(validating.identity), std::move(validating.passphrase)}};
        }
        return {V::LegacyEmptyPassphrase{std::move(validating.identity)}};
    }
    // A failed probe only shows that the identity needs a passphrase that was not stored, hence
    // Locked and not an error.
    if (orvella::holds_alternative<ValidateIdentityResponse::WrongPassphrase>(response.value)) {
        if (validating.probing_empty_passphrase) {
            return {V::Locked{std::move(validating.identity)}};
        }
        return {V::CredentialsMismatch{}};
    }
    // The worker's own words are not shown; the fixed text is.
    return {V::ValidationFailed{}};
}

}  // namespace

// Parses the identity before the worker is involved, so malformed bytes end the start-up here.
// Otherwise it records Validating with what was asked, because decide needs the flag to interpret
// the answer that comes back as IdentityValidated.
Outcome S::begin_identity_validation(S state, Bytes identity, Passphrase passphrase,
                                     bool probing_empty_passphrase) {
    auto payload = encryption::encrypted_payload::EncryptedPayload::from_bytes(std::move(identity));
    if (!payload) {
        ORVELLA_LOG_ERROR(log_target, "encrypted context initialization failed",
                          {{"error", payload.error().to_string()}});
        return failed(payload.error().to_string());
    }
    ORVELLA_LOG_INFO(log_target, "validating encrypted context identity");
    // The command has to be built first: the assignment after it moves the payload and the
    // passphrase into the state.
    auto command = effects::identity::command::validate_identity<Event>(
        payload.value(), encryption::passphrase::PassphrasePayload(passphrase),
        [](ValidateIdentityResponse response) {
            return Event{Event::IdentityValidated{std::move(response)}};
        });
    state.identity_validation_ = V{
        V::Validating{std::move(payload).value(), std::move(passphrase), probing_empty_passphrase}};
    return Continuing{std::move(state), std::move(command)};
}

void S::on_identity_validated(ValidateIdentityResponse response) {
    auto* validating = identity_validation_
                           ? orvella::get_if<V::Validating>(&identity_validation_->value)
                           : nullptr;
    if (validating == nullptr) {
        // A decided check stays as it is: a stray answer must not start it over.
        ORVELLA_LOG_WARN(log_target, "identity validation response arrived outside validation");
        return;
    }
    // `validating` points into the value being replaced. decide takes it by value, so its contents
    // are moved out before the assignment destroys the old alternative.
    identity_validation_ = decide(std::move(*validating), response);
}

// The check must be in DeletingLegacyPassphrase, which on_secret_deleted makes sure of before
// calling; the get below relies on it.
void S::on_legacy_passphrase_deleted(const SecretDeleteResponse& response) {
    auto& deleting = orvella::get<V::DeletingLegacyPassphrase>(identity_validation_->value);
    if (const auto* deleted = orvella::get_if<SecretDeleteResponse::Deleted>(&response.value)) {
        // An answer for another key leaves the check as it is, so the wait for the right one goes
        // on.
        if (deleted->key != DeviceSecretKey::encryption_passphrase(scope_)) {
            ORVELLA_LOG_ERROR(log_target, "unexpected legacy passphrase delete response: " +
                                              effects::secret::to_string(response));
            return;
        }
        ORVELLA_LOG_INFO(log_target, "legacy empty passphrase deleted");
    } else {
        ORVELLA_LOG_WARN(
            log_target,
            "legacy empty passphrase cleanup failed: " +
                orvella::get<SecretDeleteResponse::DeleteError>(response.value).message);
    }
    // Reached after a failed deletion too, as the worker has already found that the empty
    // passphrase opens the identity. An item left in the keychain takes the same path if a later
    // start fetches it.
    identity_validation_ = V{V::EmptyPassphraseAccepted{std::move(deleting.identity)}};
}

// Needs `identity_validation_` to be set, as evaluate checks. Decided states complete the
// start-up, taking the identity out of a state that is then dropped; a legacy passphrase needs one
// more exchange with the keychain first.
Outcome S::act_on_identity_validation(S state) {
    auto& check = state.identity_validation_->value;
    if (auto* validated = orvella::get_if<V::Validated>(&check)) {
        return ready(EncryptedContext::unlocked(std::move(validated->identity),
                                                std::move(validated->passphrase)));
    }
    if (auto* locked = orvella::get_if<V::Locked>(&check)) {
        return ready(EncryptedContext::locked(std::move(locked->identity)));
    }
    if (orvella::holds_alternative<V::CredentialsMismatch>(check)) {
        return failed("Stored Orvella credentials do not match the local identity.");
    }
    if (orvella::holds_alternative<V::ValidationFailed>(check)) {
        return failed("Stored Orvella identity could not be validated.");
    }
    if (auto* legacy = orvella::get_if<V::LegacyEmptyPassphrase>(&check)) {
        // Changing the state before the delete is sent keeps later evaluations from sending it
        // again, and on_secret_deleted accepts the reply only in this state.
        check = V::DeletingLegacyPassphrase{std::move(legacy->identity)};
        auto command = effects::secret::command::delete_secret<Event>(
            DeviceSecretKey::encryption_passphrase(state.scope_),
            [](SecretDeleteResponse r) { return Event{Event::SecretDeleted{std::move(r)}}; });
        return Continuing{std::move(state), std::move(command)};
    }
    if (auto* accepted = orvella::get_if<V::EmptyPassphraseAccepted>(&check)) {
        return ready(
            EncryptedContext::unlocked(std::move(accepted->identity), Passphrase::empty()));
    }
    // Validating or deleting the legacy item: the answer is awaited.
    return Continuing::rendering(std::move(state));
}

}  // namespace orvella::model::initializing::encrypted
