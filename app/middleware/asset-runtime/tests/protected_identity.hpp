// For asset worker tests: a device identity protected by a passphrase as the core hands it over,
// a picture encrypted to it, and the count of passphrase key derivations a step runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"

namespace orvella::asset_runtime::testing {

// The keys derived while `step` runs. The process keeps the last wrapping key for one more open
// of its stanza; a throwaway identity's key takes its place first, so that every open of the
// identity in `step` that does not reuse an opened identity derives.
inline std::uint64_t derivations_of(const std::function<void()>& step) {
    (void)encryption::passphrase::Identity::generate().serialize(
        encryption::passphrase::Passphrase::from_text(std::string("throwaway")));
    const auto before = encryption::age::detail::scrypt_derivations().load();
    step();
    return encryption::age::detail::scrypt_derivations().load() - before;
}

// The identity under "secret", protected cheaply, and a picture encrypted to it.
struct ProtectedIdentity {
    encryption::identity_decryption_payload::IdentityDecryptionPayload opener(
        const std::string& passphrase) const {
        return {protected_identity, encryption::passphrase::PassphrasePayload(passphrase)};
    }

    // The download of the picture, in `session`, opened with `passphrase`.
    effects::asset::HydrateAssetRequest picture_download(
        const effects::document::SessionId& session, const std::string& passphrase) const {
        return {
            opener(passphrase),
            encryption::recipient::Recipients({identity.to_recipient()}).encrypt(picture).value(),
            std::nullopt,
            {binding.document_id,
             documents::assets::AssetContentHash(encryption::hash::HashValue::from_bytes(picture)),
             std::nullopt},
            binding,
            2,
            effects::document::DocumentTrace::from_task(9, session)};
    }

    encryption::testing::ScopedScryptWorkFactor cheap_work{4};
    encryption::passphrase::Identity identity = encryption::passphrase::Identity::generate();
    encryption::encrypted_payload::EncryptedPayload protected_identity =
        identity.serialize(encryption::passphrase::Passphrase::from_text(std::string("secret")))
            .value();
    std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', 7};
    effects::asset::WorkspaceAssetBinding binding = effects::asset::testing::some_identifiers();
};

}  // namespace orvella::asset_runtime::testing
