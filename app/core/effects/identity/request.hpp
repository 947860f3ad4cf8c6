// effects::identity::IdentityRequest: the work asked of the identity worker. Passphrases travel as
// plain payloads; the worker turns the copies it uses into wiping secrets.
#pragma once

#include "app/core/effects/answer_of.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::identity {

struct IdentityResponse;

struct IdentityRequest {
    // A new identity protected by the passphrase (the empty one included), with a new recovery
    // key when asked.
    struct GenerateIdentity {
        encryption::passphrase::PassphrasePayload passphrase;
        bool with_recovery_key = false;
        friend bool operator==(const GenerateIdentity&, const GenerateIdentity&) = default;
    };
    // Whether the passphrase opens the stored identity file.
    struct ValidateIdentity {
        encryption::encrypted_payload::EncryptedPayload identity;
        encryption::passphrase::PassphrasePayload passphrase;
        friend bool operator==(const ValidateIdentity&, const ValidateIdentity&) = default;
    };
    // The same identity protected by the new passphrase instead of the old one.
    struct RewrapIdentity {
        encryption::encrypted_payload::EncryptedPayload identity;
        encryption::passphrase::PassphrasePayload old_passphrase;
        encryption::passphrase::PassphrasePayload new_passphrase;
        friend bool operator==(const RewrapIdentity&, const RewrapIdentity&) = default;
    };

    Variant<GenerateIdentity, ValidateIdentity, RewrapIdentity> value;
    friend bool operator==(const IdentityRequest&, const IdentityRequest&) = default;
};

}  // namespace orvella::effects::identity

ORVELLA_EFFECT_ANSWER(orvella::effects::identity::IdentityRequest,
                      orvella::effects::identity::IdentityResponse);
