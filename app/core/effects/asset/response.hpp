// effects::asset::AssetResponse: the asset worker's answers, one kind per request kind. Each
// returns its request's trace, whatever the outcome; forgetting has none and cannot fail.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/runtime_error.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/hash.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::asset {

// Content encrypted to a ring, ready to be stored and uploaded.
struct PreparedAssetMaterial {
    encryption::encrypted_payload::EncryptedPayload encrypted_content;
    std::vector<std::uint8_t> content;
    // The SHA-256 digest of the plain content.
    encryption::hash::HashValue content_hash;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    std::uint32_t ring_generation = 0;
    WorkspaceAssetBinding identifiers;
    friend bool operator==(const PreparedAssetMaterial&, const PreparedAssetMaterial&) = default;
};

// A downloaded asset's verified plain content, with the request's values.
struct HydratedAsset {
    std::vector<std::uint8_t> content;
    encryption::encrypted_payload::EncryptedPayload encrypted_content;
    documents::assets::WorkspaceAssetReference reference;
    WorkspaceAssetBinding binding;
    std::uint32_t ring_generation = 0;
    friend bool operator==(const HydratedAsset&, const HydratedAsset&) = default;
};

struct PrepareAssetResponse {
    document::DocumentTrace trace;
    Result<PreparedAssetMaterial, AssetRuntimeError> result;
    friend bool operator==(const PrepareAssetResponse&, const PrepareAssetResponse&) = default;
};

struct HydrateAssetResponse {
    document::DocumentTrace trace;
    Result<HydratedAsset, AssetRuntimeError> result;
    friend bool operator==(const HydrateAssetResponse&, const HydrateAssetResponse&) = default;
};

struct RekeyAssetResponse {
    document::DocumentTrace trace;
    Result<PreparedAssetMaterial, AssetRuntimeError> result;
    friend bool operator==(const RekeyAssetResponse&, const RekeyAssetResponse&) = default;
};

// Also the answer of a worker that has ended: it keeps nothing either.
struct ForgetIdentityResponse {
    friend bool operator==(const ForgetIdentityResponse&, const ForgetIdentityResponse&) = default;
};

struct AssetResponse {
    Variant<PrepareAssetResponse, HydrateAssetResponse, RekeyAssetResponse, ForgetIdentityResponse>
        value;
    friend bool operator==(const AssetResponse&, const AssetResponse&) = default;
};

}  // namespace orvella::effects::asset
