// The 409 bodies with which the server refuses a version push or an asset upload, tagged by
// "error". A refusal that names the server's current state must carry exactly those members;
// one that names nothing skips whatever else the body holds.
#pragma once

#include "app/core/api/client/workspace_head.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::workspace::versions {

// Holds a refused push as one of seven cases. Several cases carry the same members, so code that
// handles a refusal must ask which case is held and can't tell it from the members alone.
struct PostWorkspaceVersionError {
    struct RingGenerationConflict {
        ring::RingGeneration current_ring_generation;
        friend bool operator==(const RingGenerationConflict&,
                               const RingGenerationConflict&) = default;
    };
    // Has the same single member as SnapshotRequired. As they are separate types, a superseded
    // basis never compares equal to a required snapshot, even with the same head.
    struct WorkspaceBasisSuperseded {
        client::WorkspaceHead current_head;
        friend bool operator==(const WorkspaceBasisSuperseded&,
                               const WorkspaceBasisSuperseded&) = default;
    };
    struct SnapshotRequired {
        client::WorkspaceHead current_head;
        friend bool operator==(const SnapshotRequired&, const SnapshotRequired&) = default;
    };
    // Carries both the generation and the head, so whoever receives it has the two values that a
    // WorkspaceVersionBasis is made around.
    struct RekeySnapshotRequired {
        ring::RingGeneration current_ring_generation;
        client::WorkspaceHead current_head;
        friend bool operator==(const RekeySnapshotRequired&,
                               const RekeySnapshotRequired&) = default;
    };
    // Matches RekeySnapshotRequired member for member but stands for the opposite answer, so the
    // two must not be merged or handled by a shared default.
    struct RekeyNotRequired {
        ring::RingGeneration current_ring_generation;
        client::WorkspaceHead current_head;
        friend bool operator==(const RekeyNotRequired&, const RekeyNotRequired&) = default;
    };
    // Carries no state, so two of these are equal whenever both are present.
    struct OperationIdConflict {
        friend bool operator==(const OperationIdConflict&, const OperationIdConflict&) = default;
    };
    struct StorageQuotaExceeded {
        friend bool operator==(const StorageQuotaExceeded&, const StorageQuotaExceeded&) = default;
    };
    Variant<RingGenerationConflict, WorkspaceBasisSuperseded, SnapshotRequired,
            RekeySnapshotRequired, RekeyNotRequired, OperationIdConflict, StorageQuotaExceeded>
        value;
    friend bool operator==(const PostWorkspaceVersionError&,
                           const PostWorkspaceVersionError&) = default;
};

}  // namespace orvella::api::workspace::versions

namespace orvella::api::workspace::asset {

// The upload's own set of refusals. Its RingGenerationConflict and StorageQuotaExceeded are
// different types from the push's cases of the same names, so a handler for one set doesn't accept
// the other's.
struct PutWorkspaceAssetError {
    struct RingGenerationConflict {
        ring::RingGeneration current_ring_generation;
        friend bool operator==(const RingGenerationConflict&,
                               const RingGenerationConflict&) = default;
    };
    struct AssetIdConflict {
        friend bool operator==(const AssetIdConflict&, const AssetIdConflict&) = default;
    };
    struct StorageQuotaExceeded {
        friend bool operator==(const StorageQuotaExceeded&, const StorageQuotaExceeded&) = default;
    };
    Variant<RingGenerationConflict, AssetIdConflict, StorageQuotaExceeded> value;
    friend bool operator==(const PutWorkspaceAssetError&, const PutWorkspaceAssetError&) = default;
};

}  // namespace orvella::api::workspace::asset

// Used at global scope, hence the full type names.
ORVELLA_API_JSON(orvella::api::workspace::versions::PostWorkspaceVersionError);
ORVELLA_API_JSON(orvella::api::workspace::asset::PutWorkspaceAssetError);
