// asset_runtime::SessionIdentity: the device identity the asset worker opened for the session,
// kept for the session's next requests, so that a picture costs no passphrase key derivation
// after the first. What it keeps is wiped when it is replaced, forgotten or dropped.
#pragma once

#include <optional>

#include "app/core/effects/asset/runtime_error.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "lib/result/result.hpp"

namespace orvella::asset_runtime {

class SessionIdentity {
  public:
    // The identity the payload opens, for a request of `session`: the kept one when it was
    // opened for that session from the same protected identity with the same passphrase, else
    // opened now and kept in its place (Decrypt when that fails, keeping nothing). The payload's
    // passphrase is wiped either way. The identity stays valid until the next call.
    Result<const encryption::passphrase::Identity*, effects::asset::AssetRuntimeError> open(
        const effects::document::SessionId& session,
        encryption::identity_decryption_payload::IdentityDecryptionPayload& payload);

    // The session was locked or signed out.
    void forget() noexcept { kept_.reset(); }

  private:
    struct Kept {
        effects::document::SessionId session;
        encryption::encrypted_payload::EncryptedPayload protected_identity;
        encryption::passphrase::Passphrase passphrase;
        encryption::passphrase::Identity identity;
    };

    std::optional<Kept> kept_;
};

}  // namespace orvella::asset_runtime
