// Makes an accepted push durable: the accepted workspace record first, then, when the runtime
// returned later local changes, the follow-up pending upload. Both precede the removal of the
// in-flight record, so a pass interrupted here pushes the same upload again.
#pragma once

#include <memory>
#include <string>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/recording_accepted_heads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/store_pending_upload_step/store_pending_upload_step.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace storing_accepted_workspace {

using effects::document::WorkspaceUpload;
using effects::storage::files::layout::WorkspaceDirectoryPath;
using recording_accepted_heads::AcceptedWorkspaceVersion;
using store_pending_upload_step::StorePendingUploadStepEvent;

struct StoringAcceptedWorkspaceEvent {
    struct AcceptedWorkspaceStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct StorePendingUploadStep {
        StorePendingUploadStepEvent event;
    };
    Variant<AcceptedWorkspaceStored, StorePendingUploadStep> value;
};

// "AcceptedWorkspaceStored([REDACTED])" or "StorePendingUploadStep(PendingUploadStored(…))".
std::string to_string(const StoringAcceptedWorkspaceEvent& event);

struct StoringAcceptedWorkspaceTransition {
    struct Stored {
        WorkspaceUpload upload;
        std::shared_ptr<const AcceptedWorkspaceVersion> version;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Stored, Failed> value;
};

struct StoringAcceptedWorkspace {
    struct WritingAcceptedRecord {};
    struct StoringPendingUpload {
        store_pending_upload_step::StorePendingUploadStep step;
    };

    WorkspaceUpload upload;
    std::shared_ptr<const AcceptedWorkspaceVersion> version;
    Variant<WritingAcceptedRecord, StoringPendingUpload> step;

    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StoringAcceptedWorkspace,
                                                              StoringAcceptedWorkspaceEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<StoringAcceptedWorkspace,
                                                          StoringAcceptedWorkspaceTransition,
                                                          StoringAcceptedWorkspaceEvent>;

    // The record written keeps the changes of the ring kept out.
    static Started start(WorkspaceUpload upload,
                         std::shared_ptr<const AcceptedWorkspaceVersion> version,
                         const WorkspaceDirectoryPath& directory,
                         const std::vector<api::workspace::versions::Cursor>& unreadable_versions);
    static Outcome update(StoringAcceptedWorkspace state, StoringAcceptedWorkspaceEvent event,
                          const WorkspaceDirectoryPath& directory);

    // "storing accepted workspace record" or "storing pending upload".
    std::string step_text() const;
};

}  // namespace storing_accepted_workspace
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
