// The closed set of sync task kinds, in their declaration order, with the facts the scheduler
// reads by kind alone: the task's name and how its ring binding meets the current ring.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {

enum class SyncTaskKind : std::uint8_t {
    SaveWorkspaceLocally,
    PullWorkspaceVersions,
    // A commit not yet started: it only knows the ring generation and bindings of its upload.
    CommitTargeted,
    CommitRunning,
    PushWorkspaceAsset,
    PullWorkspaceAsset,
    RekeyWorkspaceAsset,
    CleanupLocalWorkspaceAsset,
    CleanupLocalRingGeneration,
    StageWorkspaceRekeySnapshot,
    PushWorkspaceRekeySnapshot,
};

// "saving workspace locally", ... "pushing workspace rekey snapshot".
std::string_view task_name(SyncTaskKind kind);

RingWorkKind ring_work_kind(SyncTaskKind kind);

constexpr bool is_commit(SyncTaskKind kind) {
    return kind == SyncTaskKind::CommitTargeted || kind == SyncTaskKind::CommitRunning;
}

// Re-keying an asset and both halves of the workspace re-key.
constexpr bool is_rekey_work(SyncTaskKind kind) {
    return kind == SyncTaskKind::RekeyWorkspaceAsset ||
           kind == SyncTaskKind::StageWorkspaceRekeySnapshot ||
           kind == SyncTaskKind::PushWorkspaceRekeySnapshot;
}

// A picture upload or download: it runs beside the versions' work, in a lane of its own.
constexpr bool is_asset_transfer(SyncTaskKind kind) {
    return kind == SyncTaskKind::PushWorkspaceAsset || kind == SyncTaskKind::PullWorkspaceAsset;
}

// Local work on the pictures' stored material, and the workspace re-key that carries it: it and
// a picture transfer never run at once.
constexpr bool touches_asset_material(SyncTaskKind kind) {
    return is_rekey_work(kind) || kind == SyncTaskKind::CleanupLocalWorkspaceAsset ||
           kind == SyncTaskKind::CleanupLocalRingGeneration;
}

enum class RingCheck : std::uint8_t { Run, Wait, Drop };

// Whether a task bound to `binding` runs, waits or is dropped under the current ring generation:
// unbound work always runs; operating work needs the current ring, retiring work may still
// follow an older one, converging work may lead to a newer one.
RingCheck check_ring(RingWorkKind kind, const RingBinding& binding,
                     api::ring::RingGeneration current);

// Lower runs first. A commit runs before pulls only while it must settle an upload that may
// already have reached the server (`raised`: its recovered flag, for a running commit only while
// it pushes); otherwise after all asset work.
std::uint8_t dispatch_priority(SyncTaskKind kind, bool raised);

// Whether an asset transfer set aside blocks a commit of these bindings in this ring generation:
// only a push of one of its bindings does, and never a commit still checking for its
// upload.
bool is_commit_blocked_by(
    const AssetTransferTarget& target, SyncTaskKind kind, bool checking_for_upload,
    api::ring::RingGeneration ring_generation,
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings);

// Whether a commit of these bindings in this ring generation waits for the push of an asset in
// `push_generation`: a version names only pictures the server already holds.
bool is_commit_waiting_for_push(
    SyncTaskKind kind, api::ring::RingGeneration ring_generation,
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings,
    const api::id::WorkspaceAssetDocumentId& document, api::ring::RingGeneration push_generation);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
