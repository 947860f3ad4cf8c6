/*
 * Opens a device identity from its protected form and a passphrase, and hands out a pointer into a
 * single slot. A call that matches the slot on session, protected identity and passphrase is
 * answered from it; a mismatch empties it first.
 */
#include "app/middleware/asset-runtime/session_identity.hpp"

#include <sodium.h>

#include <string_view>
#include <utility>

namespace orvella::asset_runtime {

namespace {

// In time that depends on the lengths only.
bool same_passphrase(std::string_view kept, std::string_view given) noexcept {
    // sodium_memcmp reads one length from both sides, so the sizes must agree before it runs.
    return kept.size() == given.size() &&
           (kept.empty() || sodium_memcmp(kept.data(), given.data(), kept.size()) == 0);
}

}  // namespace

using effects::asset::AssetRuntimeError;
using encryption::passphrase::Identity;

Result<const Identity*, AssetRuntimeError> SessionIdentity::open(
    const effects::document::SessionId& session,
    encryption::identity_decryption_payload::IdentityDecryptionPayload& payload) {
    // Taken before the comparison, so a reused identity consumes the payload's passphrase as well.
    encryption::passphrase::Passphrase passphrase(std::move(payload.passphrase));
    if (kept_ && kept_->session == session &&
        kept_->protected_identity == payload.protected_identity &&
        same_passphrase(kept_->passphrase.expose_secret(), passphrase.expose_secret())) {
        return &kept_->identity;
    }
    kept_.reset();
    auto identity = Identity::deserialize(payload.protected_identity, passphrase);
    if (!identity) {
        return Unexpected{
            AssetRuntimeError{AssetRuntimeError::Decrypt{identity.error().to_string()}}};
    }
    // The passphrase moves only now, since deserialize above still needed it.
    kept_.emplace(
        Kept{session, payload.protected_identity, std::move(passphrase), std::move(*identity)});
    return &kept_->identity;
}

}  // namespace orvella::asset_runtime
