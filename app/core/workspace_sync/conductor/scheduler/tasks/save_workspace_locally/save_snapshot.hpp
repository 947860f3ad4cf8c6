// A snapshot of the open document for a local save, with what the conductor knows of it beside
// the document: both spare the save reading the whole document to find them again.
#pragma once

#include <optional>

#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/effects/document/shared_workspace.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally {

struct SaveSnapshot {
    effects::document::SharedWorkspaceDocument document;
    // What the edits since the last successful save touched, when every one is known.
    std::optional<documents::workspace::WorkspaceChanges> changes;
    // The document's avatar references, when known.
    std::optional<assets::DocumentAssetReferences> asset_references;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally
