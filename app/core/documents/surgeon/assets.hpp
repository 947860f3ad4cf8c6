// Stored asset references: a map with "document_asset_id", "content_hash" and
// "content_extension"; an optional reference is null when absent.
#pragma once

#include <optional>
#include <string_view>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/surgeon/field_io.hpp"

namespace orvella::documents::surgeon::assets {

using documents::assets::AssetContentExtension;
using documents::assets::WorkspaceAssetReference;

Hydrated<WorkspaceAssetReference> hydrate_reference(const crdt::Document& document,
                                                    crdt::ObjectId map, std::string_view key);
// Missing or null gives none; a map is read as a reference.
Hydrated<std::optional<WorkspaceAssetReference>> hydrate_optional_reference(
    const crdt::Document& document, crdt::ObjectId map, std::string_view key);

// Over a stored map the three keys are written in place and other keys stay.
WriteResult reconcile_reference(const WorkspaceAssetReference& reference, const Slot& slot);
WriteResult reconcile_optional_reference(const std::optional<WorkspaceAssetReference>& reference,
                                         const Slot& slot);

namespace opt_asset_content_extension {

// Missing or null gives none; a string goes through the extension's conversion.
Hydrated<std::optional<AssetContentExtension>> hydrate(const crdt::Document& document,
                                                       crdt::ObjectId map, std::string_view key);
WriteResult reconcile(const std::optional<AssetContentExtension>& extension, const Slot& slot);

}  // namespace opt_asset_content_extension

}  // namespace orvella::documents::surgeon::assets
