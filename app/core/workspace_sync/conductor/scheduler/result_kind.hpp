// The kinds of work a sync task reports, and the storage operations it runs; both name what
// failed in a workspace failure and in log fields.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvella::workspace_sync::conductor::scheduler {

enum class SyncTaskResultKind : std::uint8_t {
    SaveWorkspace,
    PullWorkspaceVersions,
    ApplyVersions,
    PushVersion,
    PushWorkspaceAsset,
    PullWorkspaceAsset,
    HydrateWorkspaceAsset,
    RekeyWorkspaceAsset,
    ConsolidateAck,
    RekeyWorkspace,
    StorageRename,
    StorageBytesWrite,
    StorageContentWrite,
    StorageContentRead,
    StorageBytesRead,
    StorageMetadataRead,
    StorageMetadataWrite,
    StorageManifestWrite,
    StorageCheckpointWrite,
    StorageRingWrite,
    StorageDelete,
};

// "save workspace", "pull workspace versions", ... "storage delete".
std::string_view to_string(SyncTaskResultKind kind);

enum class SyncStorageOperation : std::uint8_t {
    ReadPendingUpload,
    ReadInflightUpload,
    WriteInflightUpload,
    WritePendingUpload,
    WriteAcceptedWorkspace,
    WriteWorkspaceRekey,
    DeleteWorkspaceRekey,
    DeletePendingUpload,
    PromotePendingBytes,
    PromotePendingMetadata,
    WriteInflightMetadata,
    ReadAssetMetadata,
    ReadAssetBytes,
    ReadAssetContent,
    WriteAssetMetadata,
    WriteAssetBytes,
    WriteAssetContent,
    DeleteAssetMaterial,
    DeleteRingGeneration,
    WriteSnapshotBytes,
    WriteCheckpoint,
    WriteManifest,
    WriteGenerationRing,
    DeletePendingBytes,
    DeletePendingMetadata,
    DeleteInflightUpload,
};

// "read pending upload", ... "delete inflight upload".
std::string_view to_string(SyncStorageOperation operation);

}  // namespace orvella::workspace_sync::conductor::scheduler
