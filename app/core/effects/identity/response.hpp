// effects::identity::IdentityResponse: the identity worker's answers, one kind per request kind.
// A wrong passphrase is an answer of its own, never a failure.
#pragma once

#include <optional>
#include <string>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::identity {

// A new recovery key's text, shown to the user once, and its recipient text.
struct RecoveryMaterial {
    encryption::recovery_key::RecoveryKeyPayload recovery_key;
    encryption::recipient::RecipientPayload recovery_recipient;
    friend bool operator==(const RecoveryMaterial&, const RecoveryMaterial&) = default;
};

struct GenerateIdentityResponse {
    struct Generated {
        // The new identity file: the identity protected by the request's passphrase.
        encryption::encrypted_payload::EncryptedPayload identity;
        encryption::recipient::RecipientPayload recipient;
        // Present exactly when the request asked for a recovery key.
        std::optional<RecoveryMaterial> recovery;
        friend bool operator==(const Generated&, const Generated&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    Variant<Generated, Failed> value;
    friend bool operator==(const GenerateIdentityResponse&,
                           const GenerateIdentityResponse&) = default;
};

// Carried inside state events, so it has a bridge form.
struct ValidateIdentityResponse {
    struct Valid {
        friend bool operator==(const Valid&, const Valid&) = default;
    };
    // The identity file is sound but the passphrase does not open it.
    struct WrongPassphrase {
        friend bool operator==(const WrongPassphrase&, const WrongPassphrase&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    Variant<Valid, WrongPassphrase, Failed> value;
    friend bool operator==(const ValidateIdentityResponse&,
                           const ValidateIdentityResponse&) = default;
};

struct RewrapIdentityResponse {
    struct Rewrapped {
        // The identity file re-protected by the new passphrase; the recipient is unchanged.
        encryption::encrypted_payload::EncryptedPayload identity;
        encryption::recipient::RecipientPayload recipient;
        friend bool operator==(const Rewrapped&, const Rewrapped&) = default;
    };
    // The old passphrase does not open the identity.
    struct WrongPassphrase {
        friend bool operator==(const WrongPassphrase&, const WrongPassphrase&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };

    Variant<Rewrapped, WrongPassphrase, Failed> value;
    friend bool operator==(const RewrapIdentityResponse&, const RewrapIdentityResponse&) = default;
};

struct IdentityResponse {
    Variant<GenerateIdentityResponse, ValidateIdentityResponse, RewrapIdentityResponse> value;
    friend bool operator==(const IdentityResponse&, const IdentityResponse&) = default;
};

}  // namespace orvella::effects::identity

ORVELLA_WIRE_VARIANT(orvella::effects::identity::ValidateIdentityResponse,
                     "ValidateIdentityResponse", 3, valid, wrongPassphrase, failed);
