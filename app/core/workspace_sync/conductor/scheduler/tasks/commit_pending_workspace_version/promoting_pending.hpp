// Promotion of a pending upload: its copy is written as the in-flight record first, then the
// pending record is removed, so an interruption leaves the upload in one file or in both, never
// in neither.
#pragma once

#include <string>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/store_pending_upload_step/store_pending_upload_step.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace promoting_pending {

using effects::document::WorkspaceUpload;
using effects::storage::files::layout::WorkspaceDirectoryPath;
using store_pending_upload_step::StorePendingUploadStepTransition;

struct PromotingPendingEvent {
    struct InflightStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct PendingRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    Variant<InflightStored, PendingRemoved> value;
};

// "InflightStored([REDACTED])" or "PendingRemoved([REDACTED])".
std::string to_string(const PromotingPendingEvent& event);

struct PromotingPending {
    struct WritingInflight {
        WorkspaceUpload upload;
    };
    struct RemovingPending {
        WorkspaceUpload upload;
    };
    Variant<WritingInflight, RemovingPending> value;

    using Started = state_machine::outcome::continuing::ContinuingOutcome<PromotingPending,
                                                                          PromotingPendingEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<PromotingPending, StorePendingUploadStepTransition,
                                              PromotingPendingEvent>;

    // Writes the upload, now in flight, as the in-flight record.
    static Started start(WorkspaceUpload upload, const WorkspaceDirectoryPath& directory);
    // The in-flight record is already on disk: only the pending record is removed.
    static Started resume(WorkspaceUpload upload, const WorkspaceDirectoryPath& directory);
    static Outcome update(PromotingPending state, PromotingPendingEvent event,
                          const WorkspaceDirectoryPath& directory);

    const WorkspaceUpload& upload() const;
};

// "WritingInflight(WorkspaceUpload { … })" or "RemovingPending(WorkspaceUpload { … })".
std::string to_string(const PromotingPending& state);

}  // namespace promoting_pending
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
