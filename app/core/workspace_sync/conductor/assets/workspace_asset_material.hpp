// The local material of one workspace asset: its directory in a ring generation, holding the
// plain content the views render, and whether the server holds the asset or an upload is still
// outstanding. Asset work is derived from it.
#pragma once

#include <optional>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/documents/assets/asset_reference.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::assets {

struct WorkspaceAssetMaterial {
    // "accepted.asset" exists: the server holds the asset under the asset id.
    struct Accepted {
        friend bool operator==(const Accepted&, const Accepted&) = default;
    };
    // A "pending.upload" or, once promoted, an "inflight.upload" record exists; which one is
    // read by the push from disk.
    struct Uploading {
        api::id::RequestId request_id;
        friend bool operator==(const Uploading&, const Uploading&) = default;
    };

    // The asset as the document names it; also its directory's name.
    api::id::WorkspaceAssetDocumentId document_id;
    // The server's name of the encrypted object.
    api::id::WorkspaceAssetPublicId asset_id;
    documents::assets::AssetContentHash content_hash;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    api::ring::RingGeneration ring_generation;
    Variant<Accepted, Uploading> upload_state;

    friend bool operator==(const WorkspaceAssetMaterial&, const WorkspaceAssetMaterial&) = default;
};

}  // namespace orvella::workspace_sync::conductor::assets
