// The last effect of a drain pass: the in-flight record goes once the accepted state is durable.
#pragma once

#include <memory>
#include <string>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/recording_accepted_heads.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace cleaning_inflight_upload {

using effects::document::WorkspaceUpload;
using recording_accepted_heads::AcceptedWorkspaceVersion;

// The phase waits for a single deletion, so the event needs no alternatives to tell answers apart.
struct CleaningInflightUploadEvent {
    effects::storage::response::StorageDeleteResponse response;
};

// "InflightUploadDeleted([REDACTED])"
std::string to_string(const CleaningInflightUploadEvent& event);

// Both alternatives end the phase; there is none for waiting on, as one answer settles it.
struct CleaningInflightUploadTransition {
    struct Cleaned {
        // Still needed after the deletion: the drain target in the task's completion takes its
        // ring generation from this upload's basis.
        WorkspaceUpload upload;
        // Must not be null, since the task reads the manifest and heads through it when it
        // completes.
        std::shared_ptr<const AcceptedWorkspaceVersion> version;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Cleaned, Failed> value;
};

// Holds what the completion needs while the deletion is under way.
struct CleaningInflightUpload {
    WorkspaceUpload upload;
    std::shared_ptr<const AcceptedWorkspaceVersion> version;

    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<CleaningInflightUpload,
                                                              CleaningInflightUploadEvent>;

    // Call this once the accepted workspace is stored. The in-flight record is what a later pass
    // would recover the upload from, so deleting it sooner could leave an interrupted drain with
    // nothing to resume.
    static Started start(WorkspaceUpload upload,
                         std::shared_ptr<const AcceptedWorkspaceVersion> version,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static CleaningInflightUploadTransition update(CleaningInflightUpload state,
                                                   CleaningInflightUploadEvent event);
};

}  // namespace cleaning_inflight_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
