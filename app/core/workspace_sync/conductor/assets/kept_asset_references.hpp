// The open document's avatar references, kept between the conductor's flushes: each flush derives
// the asset work from them, and an edit changes the avatars of the contacts it names at most, so
// only those are read again rather than every contact on each event. The references equal those
// DocumentAssetReferences::from_document gives for the document as it is.
#pragma once

#include <optional>
#include <unordered_map>

#include "app/core/documents/id.hpp"
#include "app/core/domain/cache/contact_revisions.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"

namespace orvella::domain::cache {
class CachedWorkspaceDocument;
}  // namespace orvella::domain::cache

namespace orvella::workspace_sync::conductor::assets {

class KeptAssetReferences {
  public:
    const DocumentAssetReferences& of(const domain::cache::CachedWorkspaceDocument& open);

  private:
    std::optional<domain::cache::ContactRevisions::Point> followed_;
    // Only the contacts with an avatar.
    std::unordered_map<documents::id::ContactId, WorkspaceAssetReference> contact_avatars_;
    DocumentAssetReferences references_;
};

}  // namespace orvella::workspace_sync::conductor::assets
