// The manifest of the workspace version the server last accepted: kept in the accepted workspace
// record and in the re-key transition, without the version's encrypted payload.
#pragma once

#include <vector>

#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/version_draft.hpp"

namespace orvella::effects::storage::files::manifest {

struct AcceptedWorkspaceVersion {
    api::ring::RingGeneration ring_generation;
    api::workspace::versions::WorkspaceVersionKind version_kind =
        api::workspace::versions::WorkspaceVersionKind::Snapshot;
    api::workspace::versions::Cursor cursor;
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;

    // The manifest of a version the server listed.
    static AcceptedWorkspaceVersion from_version(
        const api::workspace::versions::WorkspaceVersion& version);

    // The draft as a push based on this version, under a new operation identifier.
    document::WorkspaceVersionSubmission create_submission(
        document::WorkspaceVersionDraft draft) const;

    friend bool operator==(const AcceptedWorkspaceVersion&,
                           const AcceptedWorkspaceVersion&) = default;
};

}  // namespace orvella::effects::storage::files::manifest

ORVELLA_API_JSON(orvella::effects::storage::files::manifest::AcceptedWorkspaceVersion);
