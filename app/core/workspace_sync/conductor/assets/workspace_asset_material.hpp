// The local material of one workspace asset: its content file's description and what binds it
// to the server, an accepted asset or an upload still on its way. Asset work is derived from it.
#pragma once

#include <optional>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::assets {

struct WorkspaceAssetMaterial {
    // The server holds the content under this asset identifier.
    struct Accepted {
        api::id::WorkspaceAssetPublicId asset_id;
        friend bool operator==(const Accepted&, const Accepted&) = default;
    };
    // A pending or in-flight upload record, checked against its storage location.
    struct Upload {
        effects::storage::files::asset_upload::WorkspaceAssetUploadRecord record;
        friend bool operator==(const Upload&, const Upload&) = default;
    };

    api::id::WorkspaceAssetDocumentId document_id;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    documents::assets::AssetContentHash content_hash;
    api::ring::RingGeneration ring_generation;
    Variant<Accepted, Upload> binding;

    friend bool operator==(const WorkspaceAssetMaterial&, const WorkspaceAssetMaterial&) = default;
};

}  // namespace orvella::workspace_sync::conductor::assets
