// The first half of a workspace re-key: the document worker encrypts the whole open workspace to
// the new ring, with any unsent local change re-encrypted to it as deferred change material.
// Nothing is written or sent here; the conductor turns the result into the push task.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot {

enum class StageWorkspaceRekeySnapshotTaskPhase : std::uint8_t { Targeted, Rekeying };

// "targeted", "rekeying workspace snapshot".
std::string_view to_string(StageWorkspaceRekeySnapshotTaskPhase phase);

struct StageWorkspaceRekeySnapshotTaskEvent {
    effects::document::RekeyWorkspaceResponse rekeyed;
};

// "Rekeyed([REDACTED])": the answer holds the workspace.
std::string to_string(const StageWorkspaceRekeySnapshotTaskEvent& event);

struct StageWorkspaceRekeySnapshotTaskState {
    using Completion = completion::TaskCompletion<StageWorkspaceRekeySnapshotTaskPayload>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StageWorkspaceRekeySnapshotTaskState,
                                                              StageWorkspaceRekeySnapshotTaskEvent>;

    // The target ring's recipients.
    std::vector<encryption::recipient::Recipient> recipients;
    api::ring::RingGeneration ring_generation;
    // Assets the document names that have neither local material nor an accepted binding.
    std::vector<api::id::WorkspaceAssetDocumentId> orphaned_asset_references;
    // Saved but not pushed when the re-key began.
    std::optional<effects::document::WorkspaceUpload> pending_upload;
    StageWorkspaceRekeySnapshotTaskPhase phase = StageWorkspaceRekeySnapshotTaskPhase::Targeted;

    static Started start(StageWorkspaceRekeySnapshotTaskState state, std::uint64_t task_id,
                         const effects::document::SessionId& session_id);
    // Every answer ends the task; the completion carries no command.
    static Completion update(StageWorkspaceRekeySnapshotTaskState state,
                             StageWorkspaceRekeySnapshotTaskEvent event);
};

// "staging workspace rekey snapshot (targeted)".
std::string to_string(const StageWorkspaceRekeySnapshotTaskState& state);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot
