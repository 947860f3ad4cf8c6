/*
 * Deletes the stored directory of one asset in one ring generation and reports either the cleaned
 * material or the storage error. start issues a single removal, whose answer comes back as the
 * event for update, and update ends the task on each path. The phase links the two: start requires
 * Targeted and moves on to RemovingAssetMaterial, and update takes an answer as genuine only after
 * that.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_workspace_asset/cleanup_local_workspace_asset_task.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset {

namespace {

constexpr auto asset_cleanup_log_target =
    "workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset";

using AssetCleanupFailure = completion::TaskFailure;
using effects::storage::response::StorageDeleteResponse;

}  // namespace

// Leaves out the answer, which can carry an error message from storage.
std::string to_string(const CleanupLocalWorkspaceAssetTaskEvent&) {
    return "CleanupLocalWorkspaceAssetTaskEvent([REDACTED])";
}

std::string to_string(const CleanupLocalWorkspaceAssetTaskState& state) {
    return state.phase == CleanupLocalWorkspaceAssetPhase::Targeted
               ? "cleaning local workspace asset (targeted)"
               : "cleaning local workspace asset (removing asset material)";
}

std::string task_status(const CleanupLocalWorkspaceAssetTaskState& state) {
    const auto id = api::id::to_string(state.cleanup.material.document_id);
    return state.phase == CleanupLocalWorkspaceAssetPhase::Targeted ? "targeted for " + id
                                                                    : "removing material for " + id;
}

CleanupLocalWorkspaceAssetTaskState::Started CleanupLocalWorkspaceAssetTaskState::start(
    CleanupLocalWorkspaceAssetTaskState state,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Starting twice would issue a second removal, so this counts as a caller's mistake and
    // panics, whereas an unexpected answer in update only fails the task.
    if (state.phase != CleanupLocalWorkspaceAssetPhase::Targeted) {
        shared::panic("cannot start cleanup local workspace asset from " + to_string(state));
    }
    const auto& material = state.cleanup.material;
    ORVELLA_LOG_INFO(asset_cleanup_log_target, "cleaning local workspace asset",
                     {{"document_asset_id", api::id::to_string(material.document_id)},
                      {"ring_generation", material.ring_generation.value()}});
    // material refers into state, so the path must be built before state is moved into the outcome
    // below.
    auto command = effects::storage::command::remove_dir<CleanupLocalWorkspaceAssetTaskEvent>(
        directory.asset_document(material.ring_generation, material.document_id),
        [](StorageDeleteResponse removed) {
            return CleanupLocalWorkspaceAssetTaskEvent{std::move(removed)};
        });
    state.phase = CleanupLocalWorkspaceAssetPhase::RemovingAssetMaterial;
    return Started{std::move(state), std::move(command)};
}

CleanupLocalWorkspaceAssetTaskState::Completion CleanupLocalWorkspaceAssetTaskState::update(
    CleanupLocalWorkspaceAssetTaskState state, CleanupLocalWorkspaceAssetTaskEvent event) {
    // While the task is still Targeted no removal has been issued, so no answer can belong to it.
    if (state.phase == CleanupLocalWorkspaceAssetPhase::Targeted) {
        ORVELLA_LOG_WARN(asset_cleanup_log_target,
                         "sync task failed on impossible local workspace asset cleanup result",
                         {{"task", to_string(state)},
                          {"result", std::string(to_string(SyncTaskResultKind::StorageDelete))},
                          {"reason", "unexpected cleanup local workspace asset task event"}});
        return Completion::failed(AssetCleanupFailure{
            AssetCleanupFailure::ImpossibleResult{SyncTaskResultKind::StorageDelete}});
    }
    // Only DeleteError fails the task; whatever else the response holds counts as removed.
    if (const auto* error =
            orvella::get_if<StorageDeleteResponse::DeleteError>(&event.removed.value)) {
        return Completion::failed(AssetCleanupFailure{AssetCleanupFailure::Storage{
            SyncStorageOperation::DeleteAssetMaterial, error->message}});
    }
    // The material moves into the payload, so the completion itself tells which asset and
    // generation were cleaned.
    return Completion::completed(
        CleanupLocalWorkspaceAssetTaskPayload{std::move(state.cleanup.material)});
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset
