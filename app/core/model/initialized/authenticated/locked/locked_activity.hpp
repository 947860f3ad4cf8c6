// The locked kind of the signed-in session: the identity's passphrase is not held, so the
// workspace stays closed until the user types it. The typed passphrase is checked against the
// stored identity by the identity worker, then stored in the keychain, and only then unlocks the
// session. A wrong passphrase costs one of three attempts; a worker or keychain failure costs
// none and can be retried with the same candidate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::locked {

enum class UnlockError : std::uint8_t { WrongPassphrase = 0, TooManyAttempts = 1, None = 2 };

enum class UnlockStage : std::uint8_t {
    ValidationFailed = 0,
    PersistenceFailed = 1,
    Editing = 2,
    Validating = 3,
    Persisting = 4,
};

class LockedActivity {
  public:
    using Command = runtime::Command<AuthenticatedEvent>;
    // What a keychain answer leads to: the activity stays with a command, or the stored
    // passphrase unlocks the session.
    using Stored = Variant<Command, encryption::passphrase::Passphrase>;

    static constexpr std::uint8_t initial_attempts = 3;

    LockedActivity() = default;

    // The locked screen's input. `encrypted` holds the identity the candidate is checked against;
    // `scope` names the keychain item it is stored in.
    Command update(LockedEvent event, const encrypted::EncryptedContext& encrypted,
                   const effects::storage::files::layout::LocalClientScope& scope);
    // The identity worker's verdict on the candidate; only while validating.
    Command on_identity_validated(effects::identity::ValidateIdentityResponse response,
                                  const effects::storage::files::layout::LocalClientScope& scope);
    // The keychain's answer to storing the candidate; only while persisting.
    Stored on_secret_stored(effects::secret::SecretStoreResponse response,
                            const effects::storage::files::layout::LocalClientScope& scope);

    // Submitting is offered while editing a non-empty text with attempts left.
    bool can_submit() const;
    // Wipes and drops the candidate and returns to an empty, error-free entry; attempts stay.
    void clear_candidate();

    const forms::forms::text::field::Field& passphrase() const { return passphrase_; }
    bool has_candidate() const { return candidate_.has_value(); }
    UnlockError error() const { return error_; }
    UnlockStage stage() const { return stage_; }
    std::uint8_t attempts_remaining() const { return attempts_remaining_; }

  private:
    Command validate(const encrypted::EncryptedContext& encrypted);
    Command persist(const effects::storage::files::layout::LocalClientScope& scope);
    void drop_candidate() { candidate_.reset(); }

    forms::forms::text::field::Field passphrase_{forms::forms::text::field::FieldKind::ExactText};
    std::optional<encryption::passphrase::Passphrase> candidate_;
    UnlockError error_ = UnlockError::None;
    UnlockStage stage_ = UnlockStage::Editing;
    std::uint8_t attempts_remaining_ = initial_attempts;
};

// "locked (3 attempts remaining)".
std::string to_string(const LockedActivity& activity);

}  // namespace orvella::model::initialized::authenticated::locked
