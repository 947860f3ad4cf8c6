// The device's end-to-end identity as the session states receive it: the identity file's
// encrypted payload and, once known, the passphrase that opens it. The decrypted identity is never
// kept here; whoever needs it asks a worker with `unlocked_secrets`.
#pragma once

#include <optional>
#include <utility>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/passphrase.hpp"

namespace orvella::model::initialized::encrypted {

class EncryptedContext {
  public:
    using EncryptedPayload = encryption::encrypted_payload::EncryptedPayload;
    using Passphrase = encryption::passphrase::Passphrase;

    // Without a passphrase the context is locked.
    static EncryptedContext locked(EncryptedPayload identity) {
        return EncryptedContext(std::move(identity), std::nullopt);
    }
    // The passphrase must already be known to open the identity (it may be the empty one).
    static EncryptedContext unlocked(EncryptedPayload identity, Passphrase passphrase) {
        return EncryptedContext(std::move(identity), std::move(passphrase));
    }

    const EncryptedPayload& identity() const { return identity_; }
    const std::optional<Passphrase>& passphrase() const { return passphrase_; }
    bool is_unlocked() const { return passphrase_.has_value(); }

    // A copy of the identity with the passphrase in its request form; none while locked.
    std::optional<encryption::identity_decryption_payload::IdentityDecryptionPayload>
    unlocked_secrets() const;

    // Keeps the given passphrase, wiping the one held before. The caller has checked it.
    void unlock(Passphrase passphrase);

  private:
    EncryptedContext(EncryptedPayload identity, std::optional<Passphrase> passphrase)
        : identity_(std::move(identity)), passphrase_(std::move(passphrase)) {}

    EncryptedPayload identity_;
    std::optional<Passphrase> passphrase_;
};

}  // namespace orvella::model::initialized::encrypted
