/*
 * Drives unlocking through the stages Editing, Validating and Persisting until a stored passphrase
 * is handed to the session. User input enters through update, while the worker's and the
 * keychain's answers enter through on_identity_validated and on_secret_stored, which first check
 * that their stage is the current one. Both steps work on the same candidate_, made from the typed
 * text at submit. A technical failure keeps it so that Retry can resume at the failed step; a
 * wrong passphrase, new typing or a reset drops it.
 */
#include "app/core/model/initialized/authenticated/locked/locked_activity.hpp"

#include <fmt/format.h>

#include <utility>

#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/secret/command.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::locked {

namespace {

constexpr auto target = "model::initialized::authenticated::locked";

using Command = LockedActivity::Command;

Command render() {
    return effects::render<AuthenticatedEvent>();
}

// True when no request is in flight. Both failed stages count, so a user may type a new text
// instead of retrying.
bool editable(UnlockStage stage) {
    return stage == UnlockStage::Editing || stage == UnlockStage::ValidationFailed ||
           stage == UnlockStage::PersistenceFailed;
}

}  // namespace

// Stricter than editable: after a failure the way on is Retry, new typing or a reset, not a second
// submit. Once the attempts reach 0 this stays false, as nothing in the class raises the count.
bool LockedActivity::can_submit() const {
    return stage_ == UnlockStage::Editing && !passphrase_.content().value.empty() &&
           attempts_remaining_ != 0;
}

// Sets Editing whatever the stage was. If a request is still in flight, its answer later fails the
// stage check and is reported as invalid instead of unlocking.
void LockedActivity::clear_candidate() {
    drop_candidate();
    passphrase_.set_content({});
    error_ = UnlockError::None;
    stage_ = UnlockStage::Editing;
}

// Reached from Submit and from Retry. The candidate stays held after the request is built, because
// persist and a later Retry read it again.
Command LockedActivity::validate(const encrypted::EncryptedContext& encrypted) {
    if (!candidate_) {
        return state_machine::route::invalid<AuthenticatedEvent>(
            "unlock validation requested without a candidate");
    }
    // Must be set along with issuing the request, since on_identity_validated rejects an answer in
    // any other stage.
    stage_ = UnlockStage::Validating;
    auto validation = effects::identity::command::validate_identity<AuthenticatedEvent>(
        encrypted.identity(), encryption::passphrase::PassphrasePayload(*candidate_),
        [](effects::identity::ValidateIdentityResponse response) {
            return AuthenticatedEvent{
                AuthenticatedEvent::UnlockIdentityValidated{std::move(response)}};
        });
    return Command::all(std::move(validation), render());
}

// Runs after a Valid verdict, or on Retry after a failed store. In the second case the candidate
// has already passed validation and is not checked again.
Command LockedActivity::persist(const effects::storage::files::layout::LocalClientScope& scope) {
    if (!candidate_) {
        return state_machine::route::invalid<AuthenticatedEvent>(
            "unlock persistence requested without a candidate");
    }
    stage_ = UnlockStage::Persisting;
    auto store = effects::secret::command::store<AuthenticatedEvent>(
        effects::secret::DeviceSecret::from_encryption_passphrase(*candidate_, scope),
        [](effects::secret::SecretStoreResponse response) {
            return AuthenticatedEvent{AuthenticatedEvent::UnlockSecretStored{std::move(response)}};
        });
    return Command::all(std::move(store), render());
}

Command LockedActivity::update(LockedEvent event, const encrypted::EncryptedContext& encrypted,
                               const effects::storage::files::layout::LocalClientScope& scope) {
    return orvella::visit(
        [this, &encrypted, &scope](auto&& input) -> Command {
            using Input = std::remove_cvref_t<decltype(input)>;
            if constexpr (std::is_same_v<Input, LockedEvent::Passphrase>) {
                // Typing while the candidate is checked or stored would change nothing it uses.
                if (editable(stage_)) {
                    // The candidate belongs to the old text. Dropping it and returning to Editing
                    // also makes Retry do nothing until a new submit fails.
                    drop_candidate();
                    passphrase_.set_content(std::move(input.content));
                    error_ = UnlockError::None;
                    stage_ = UnlockStage::Editing;
                }
                return render();
            } else if constexpr (std::is_same_v<Input, LockedEvent::Submit>) {
                if (!can_submit()) {
                    return render();
                }
                // Built from a copy of the text, so the field keeps its content while the check
                // runs.
                candidate_ = encryption::passphrase::Passphrase::from_text(
                    std::string(passphrase_.content().value));
                return validate(encrypted);
            } else if constexpr (std::is_same_v<Input, LockedEvent::Retry>) {
                if (stage_ == UnlockStage::ValidationFailed) {
                    return validate(encrypted);
                }
                if (stage_ == UnlockStage::PersistenceFailed) {
                    return persist(scope);
                }
                return render();
            } else {
                // Takes every event without a branch above. Outside the two failed stages it only
                // renders, so a running check or store is not disturbed.
                if (stage_ == UnlockStage::ValidationFailed ||
                    stage_ == UnlockStage::PersistenceFailed) {
                    clear_candidate();
                }
                return render();
            }
        },
        std::move(event.value));
}

Command LockedActivity::on_identity_validated(
    effects::identity::ValidateIdentityResponse response,
    const effects::storage::files::layout::LocalClientScope& scope) {
    using Response = effects::identity::ValidateIdentityResponse;
    if (stage_ != UnlockStage::Validating) {
        return state_machine::route::invalid<AuthenticatedEvent>(
            "identity validation response received outside validating stage");
    }
    if (orvella::holds_alternative<Response::Valid>(response.value)) {
        return persist(scope);
    }
    if (orvella::holds_alternative<Response::WrongPassphrase>(response.value)) {
        // Uses the count before this attempt is subtracted. Starting at 3, the first two wrong
        // passphrases give WrongPassphrase and leave 2 and then 1; the third sees 1, gives
        // TooManyAttempts and leaves 0.
        error_ =
            attempts_remaining_ <= 1 ? UnlockError::TooManyAttempts : UnlockError::WrongPassphrase;
        drop_candidate();
        passphrase_.set_content({});
        // The count is unsigned, so subtracting from 0 would wrap to 255 and allow submitting
        // again.
        if (attempts_remaining_ > 0) {
            --attempts_remaining_;
        }
        stage_ = UnlockStage::Editing;
        return render();
    }
    ORVELLA_LOG_WARN(target, "identity validation failed while unlocking");
    // Neither the attempts nor error_ change here; the stage alone tells the screen that the check
    // failed.
    stage_ = UnlockStage::ValidationFailed;
    return render();
}

LockedActivity::Stored LockedActivity::on_secret_stored(
    effects::secret::SecretStoreResponse response,
    const effects::storage::files::layout::LocalClientScope& scope) {
    if (stage_ != UnlockStage::Persisting) {
        return state_machine::route::invalid<AuthenticatedEvent>(
            "unlock secret response received outside persisting stage");
    }
    const auto* stored =
        orvella::get_if<effects::secret::SecretStoreResponse::Stored>(&response.value);
    // An answer that confirms a different key counts as a failure too: the session unlocks only
    // when the item for this scope was stored.
    if (stored == nullptr ||
        stored->key != effects::secret::DeviceSecretKey::encryption_passphrase(scope)) {
        ORVELLA_LOG_WARN(target, "unlock passphrase persistence failed");
        stage_ = UnlockStage::PersistenceFailed;
        return render();
    }
    if (!candidate_) {
        return state_machine::route::invalid<AuthenticatedEvent>(
            "unlock secret stored without a candidate");
    }
    // Moving out of the optional leaves it engaged with a moved-from value, so it is reset as
    // well; otherwise has_candidate would still return true.
    auto passphrase = std::move(*candidate_);
    drop_candidate();
    return passphrase;
}

std::string to_string(const LockedActivity& activity) {
    return fmt::format("locked ({} attempts remaining)", activity.attempts_remaining());
}

}  // namespace orvella::model::initialized::authenticated::locked
