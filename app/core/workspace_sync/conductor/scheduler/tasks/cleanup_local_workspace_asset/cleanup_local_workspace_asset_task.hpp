// Removes the directory of one asset material the workspace no longer needs, whatever it holds.
// The conductor drops the material from its map afterwards only if it is still the one removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset {

struct CleanupLocalWorkspaceAssetTaskEvent {
    effects::storage::response::StorageDeleteResponse removed;
};

// "CleanupLocalWorkspaceAssetTaskEvent([REDACTED])".
std::string to_string(const CleanupLocalWorkspaceAssetTaskEvent& event);

enum class CleanupLocalWorkspaceAssetPhase : std::uint8_t { Targeted, RemovingAssetMaterial };

struct CleanupLocalWorkspaceAssetTaskState {
    using Completion = completion::TaskCompletion<CleanupLocalWorkspaceAssetTaskPayload>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<CleanupLocalWorkspaceAssetTaskState,
                                                              CleanupLocalWorkspaceAssetTaskEvent>;

    assets::WorkspaceAssetCleanup cleanup;
    CleanupLocalWorkspaceAssetPhase phase = CleanupLocalWorkspaceAssetPhase::Targeted;

    // Only a targeted task starts; the scheduler starts each task once.
    static Started start(CleanupLocalWorkspaceAssetTaskState state,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // Every answer ends the task; the completion carries no command.
    static Completion update(CleanupLocalWorkspaceAssetTaskState state,
                             CleanupLocalWorkspaceAssetTaskEvent event);
};

// "cleaning local workspace asset (targeted)", "… (removing asset material)".
std::string to_string(const CleanupLocalWorkspaceAssetTaskState& state);
// "targeted for <id>", "removing material for <id>".
std::string task_status(const CleanupLocalWorkspaceAssetTaskState& state);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset
