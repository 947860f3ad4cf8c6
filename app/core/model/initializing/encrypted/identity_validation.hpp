// Where the check of the stored passphrase against the identity file stands. The identity worker
// decides; this only remembers what was asked and what it answered, and the deletion of a stored
// empty passphrase, which older versions kept in the keychain.
#pragma once

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing::encrypted {

struct IdentityValidationState {
    using EncryptedPayload = encryption::encrypted_payload::EncryptedPayload;
    using Passphrase = encryption::passphrase::Passphrase;

    // The worker's answer is awaited. `probing_empty_passphrase`: nothing was stored, so the
    // empty passphrase is tried.
    struct Validating {
        EncryptedPayload identity;
        Passphrase passphrase;
        bool probing_empty_passphrase = false;
    };
    struct Validated {
        EncryptedPayload identity;
        Passphrase passphrase;
    };
    // The stored passphrase does not open the identity.
    struct CredentialsMismatch {};
    // Nothing was stored and the empty passphrase does not open the identity.
    struct Locked {
        EncryptedPayload identity;
    };
    struct ValidationFailed {};
    // A stored empty passphrase opens the identity; the stored item is to be deleted.
    struct LegacyEmptyPassphrase {
        EncryptedPayload identity;
    };
    struct DeletingLegacyPassphrase {
        EncryptedPayload identity;
    };
    // The legacy item is gone (or could not be deleted); the empty passphrase opens the identity.
    struct EmptyPassphraseAccepted {
        EncryptedPayload identity;
    };

    Variant<Validating, Validated, CredentialsMismatch, Locked, ValidationFailed,
            LegacyEmptyPassphrase, DeletingLegacyPassphrase, EmptyPassphraseAccepted>
        value;
};

}  // namespace orvella::model::initializing::encrypted
