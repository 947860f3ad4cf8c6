// The local save: hands a snapshot of the open document to the document runtime, which encrypts
// every change made since the last pushed heads, and stores the result as the pending upload of
// the basis' ring generation. It never talks to the server; the upload drain sends what it
// stored. A pending upload that cannot be stored takes the save back from the runtime before the
// task fails, so the runtime holds no edit the device refused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/active_document.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/store_pending_upload_step/store_pending_upload_step.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally {

using effects::storage::files::manifest::AcceptedWorkspaceVersion;
using store_pending_upload_step::StorePendingUploadStepEvent;
using tasks::SaveWorkspaceLocallyTaskPayload;
// What the runtime saved: the document, its heads and the edit generation of the snapshot.
using SavedWorkspaceProjection = active_document::SavedDocument;

struct SaveWorkspaceLocallyTaskPhase {
    struct Targeted {};
    struct SavingWorkspace {
        // The accepted version the save builds on.
        AcceptedWorkspaceVersion basis;
        // Whose recipients the save is encrypted to.
        api::ring::RingGeneration ring_generation;
        // The snapshot handed to the runtime, only to tell whether the answer hands it back,
        // and its avatar references when known.
        std::weak_ptr<const documents::workspace::WorkspaceDocument> snapshot;
        std::optional<assets::DocumentAssetReferences> asset_references;
    };
    struct StoringPendingUpload {
        store_pending_upload_step::StorePendingUploadStep step;
        SavedWorkspaceProjection projection;
        // The save's, for taking it back.
        effects::document::DocumentTrace trace;
    };
    // The pending upload was not stored: the runtime takes the save back, then the task fails.
    struct TakingBackSave {
        completion::TaskFailure failure;
    };
    Variant<Targeted, SavingWorkspace, StoringPendingUpload, TakingBackSave> value;
};

// "targeted", "saving workspace", "storing pending upload" or "taking back save".
std::string to_string(const SaveWorkspaceLocallyTaskPhase& phase);

struct SaveWorkspaceLocallyTaskEvent {
    struct StorePendingUploadStep {
        StorePendingUploadStepEvent event;
    };
    struct WorkspaceSaved {
        effects::document::SaveWorkspaceResponse response;
    };
    struct SaveTakenBack {
        effects::document::TakeBackSaveResponse response;
    };
    Variant<StorePendingUploadStep, WorkspaceSaved, SaveTakenBack> value;
};

// "StorePendingUploadStep(PendingUploadStored([REDACTED]))", "WorkspaceSaved([REDACTED])" or
// "SaveTakenBack".
std::string to_string(const SaveWorkspaceLocallyTaskEvent& event);

struct SaveWorkspaceLocallyTaskState {
    using Completion = completion::TaskCompletion<SaveWorkspaceLocallyTaskPayload>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<SaveWorkspaceLocallyTaskState,
                                                              SaveWorkspaceLocallyTaskEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<SaveWorkspaceLocallyTaskState, Completion,
                                                          SaveWorkspaceLocallyTaskEvent>;

    // Heads of the last pushed version: only the changes since them are saved.
    effects::document::DocumentHeads base_heads;
    // Known when the save was queued; only their number is logged.
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    SaveWorkspaceLocallyTaskPhase phase{SaveWorkspaceLocallyTaskPhase::Targeted{}};
    // The snapshot to save, shared with the open document; handed to the runtime at start.
    effects::document::SharedWorkspaceDocument document;
    std::uint64_t edit_generation = 0;
    // What the edits since the last successful save touched, when known: the runtime then
    // compares only those records.
    std::optional<documents::workspace::WorkspaceChanges> changes;
    // The snapshot's avatar references, when known: a save that hands the snapshot back derives
    // the asset bindings from them rather than from every contact.
    std::optional<assets::DocumentAssetReferences> asset_references;

    // Asks the runtime to save the snapshot for the ring's recipients.
    static Started start(SaveWorkspaceLocallyTaskState state, effects::document::SyncTaskId task_id,
                         const effects::storage::files::RingFile& ring,
                         const AcceptedWorkspaceVersion& basis,
                         const effects::document::SessionId& session_id);
    static Outcome update(SaveWorkspaceLocallyTaskState state, SaveWorkspaceLocallyTaskEvent event,
                          const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
                          const assets::WorkspaceAssetMaterials& materials);
};

// "saving workspace locally (saving workspace)"
std::string to_string(const SaveWorkspaceLocallyTaskState& state);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally
