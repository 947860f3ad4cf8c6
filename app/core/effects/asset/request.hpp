// effects::asset::AssetRequest: the work asked of the asset worker. Every request but the one that
// ends a session carries the trace its answer returns.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::asset {

struct AssetResponse;

// An asset as the workspace document names it and as the server stores it.
using api::workspace::asset::WorkspaceAssetBinding;

// A new asset's content, to be encrypted to the ring for upload. Succeeds only when the
// passphrase opens the identity.
struct PrepareAssetRequest {
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity;
    std::vector<encryption::recipient::Recipient> recipients;
    std::uint32_t ring_generation = 0;
    std::vector<std::uint8_t> content;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    document::DocumentTrace trace;
    WorkspaceAssetBinding identifiers;
    friend bool operator==(const PrepareAssetRequest&, const PrepareAssetRequest&) = default;
};

// A downloaded asset, to be decrypted and proven to be the content the document refers to.
struct HydrateAssetRequest {
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity;
    encryption::encrypted_payload::EncryptedPayload encrypted_content;
    // Tried when the identity cannot decrypt the content.
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    // What the document expects: its asset id, content hash and extension.
    documents::assets::WorkspaceAssetReference reference;
    // What the encrypted content was stored under.
    WorkspaceAssetBinding binding;
    std::uint32_t ring_generation = 0;
    document::DocumentTrace trace;
    friend bool operator==(const HydrateAssetRequest&, const HydrateAssetRequest&) = default;
};

// Known content, to be encrypted to a new ring. Needs no identity.
struct RekeyAssetRequest {
    std::vector<encryption::recipient::Recipient> recipients;
    std::uint32_t ring_generation = 0;
    std::vector<std::uint8_t> content;
    // The reference's digest, which the content must have.
    encryption::hash::HashValue expected_hash;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    document::DocumentTrace trace;
    WorkspaceAssetBinding identifiers;
    friend bool operator==(const RekeyAssetRequest&, const RekeyAssetRequest&) = default;
};

// The session was locked or signed out: the identity the worker keeps opened for it is wiped.
struct ForgetIdentityRequest {
    friend bool operator==(const ForgetIdentityRequest&, const ForgetIdentityRequest&) = default;
};

struct AssetRequest {
    Variant<PrepareAssetRequest, HydrateAssetRequest, RekeyAssetRequest, ForgetIdentityRequest>
        value;
    friend bool operator==(const AssetRequest&, const AssetRequest&) = default;
};

}  // namespace orvella::effects::asset

ORVELLA_EFFECT_ANSWER(orvella::effects::asset::AssetRequest,
                      orvella::effects::asset::AssetResponse);
