/*
 * Answers the scheduler's questions about a task from its kind, its ring binding and its asset
 * bindings, without touching the task's state. Names and priorities come from tables indexed by
 * the enum's value, so a new kind needs an entry at the same position in both. The remaining
 * functions are pure comparisons and keep nothing between calls.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"

#include <algorithm>
#include <array>

namespace orvella::workspace_sync::conductor::scheduler::tasks {

std::string_view task_name(SyncTaskKind kind) {
    // The commit text appears twice because CommitTargeted and CommitRunning are separate enum
    // values at positions 2 and 3.
    static constexpr std::array<std::string_view, 11> task_names{
        "saving workspace locally",
        "pulling workspace versions",
        "committing pending workspace version",
        "committing pending workspace version",
        "pushing workspace asset",
        "pulling workspace asset",
        "rekeying workspace asset",
        "cleaning local workspace asset",
        "cleaning local ring generations",
        "staging workspace rekey snapshot",
        "pushing workspace rekey snapshot"};
    return task_names.at(static_cast<std::size_t>(kind));
}

RingWorkKind ring_work_kind(SyncTaskKind kind) {
    switch (kind) {
        case SyncTaskKind::PullWorkspaceAsset:
        case SyncTaskKind::CleanupLocalWorkspaceAsset:
        case SyncTaskKind::CleanupLocalRingGeneration:
            return RingWorkKind::Retire;
        case SyncTaskKind::StageWorkspaceRekeySnapshot:
        case SyncTaskKind::PushWorkspaceRekeySnapshot:
            return RingWorkKind::Converge;
        // Saves, version pulls, commits, asset pushes and asset re-keys end here, as would a new
        // kind that is not listed.
        default:
            return RingWorkKind::Operate;
    }
}

RingCheck check_ring(RingWorkKind kind, const RingBinding& binding,
                     api::ring::RingGeneration current) {
    // Past this point the binding has a generation and it differs from the current one, so "not
    // newer" below means older.
    if (!binding.generation || *binding.generation == current) {
        return RingCheck::Run;
    }
    // With ring 5 current, work bound to 6 waits if operating or retiring and runs if converging;
    // work bound to 4 runs if retiring and is dropped otherwise.
    const bool newer = current < *binding.generation;
    switch (kind) {
        case RingWorkKind::Operate:
            return newer ? RingCheck::Wait : RingCheck::Drop;
        case RingWorkKind::Retire:
            return newer ? RingCheck::Wait : RingCheck::Run;
        case RingWorkKind::Converge:
            break;
    }
    return newer ? RingCheck::Run : RingCheck::Drop;
}

std::uint8_t dispatch_priority(SyncTaskKind kind, bool raised) {
    // A raised commit takes 3, the value left free in the table, and so goes ahead of a version
    // pull at 4; unraised it has 9, behind an asset push at 8.
    static constexpr std::array<std::uint8_t, 11> priorities{2, 4, 9, 9, 8, 6, 7, 5, 10, 1, 0};
    if (is_commit(kind) && raised) {
        return 3;
    }
    return priorities.at(static_cast<std::size_t>(kind));
}

bool is_commit_blocked_by(
    const AssetTransferTarget& target, SyncTaskKind kind, bool checking_for_upload,
    api::ring::RingGeneration ring_generation,
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings) {
    const auto* push = orvella::get_if<AssetTransferTarget::Push>(&target.value);
    if (!is_commit(kind) || checking_for_upload || push == nullptr ||
        push->ring_generation != ring_generation) {
        return false;
    }
    // Both ids must match, so a set-aside push of an earlier asset under the same document id does
    // not block. Empty bindings never block.
    return std::any_of(bindings.begin(), bindings.end(), [push](const auto& binding) {
        return binding.document_id == push->document_asset_id && binding.asset_id == push->asset_id;
    });
}

bool is_commit_waiting_for_push(
    SyncTaskKind kind, api::ring::RingGeneration ring_generation,
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings,
    const api::id::WorkspaceAssetDocumentId& document, api::ring::RingGeneration push_generation) {
    // Here the document id alone decides, unlike in is_commit_blocked_by, since the caller passes
    // no asset id.
    return is_commit(kind) && push_generation == ring_generation &&
           std::any_of(bindings.begin(), bindings.end(), [&document](const auto& binding) {
               return binding.document_id == document;
           });
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
