// The push of an in-flight upload as the next workspace version. The answer alone decides what
// follows; whatever it is, the in-flight record stays on disk until the accepted state is durable.
#pragma once

#include <string>
#include <string_view>

#include "app/core/api/workspace/cursor.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/drain_context.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace pushing_upload {

using effects::document::WorkspaceUpload;

struct PushingUploadEvent {
    struct WorkspaceVersionUploaded {
        effects::http::types::PushVersionCloudResponse response;
    };
    Variant<WorkspaceVersionUploaded> value;
};

// "WorkspaceVersionUploaded([REDACTED])"
std::string to_string(const PushingUploadEvent& event);

struct PushingUpload {
    WorkspaceUpload upload;
    // The ring when the push started: the accepted snapshot is encrypted to it.
    effects::storage::files::RingFile ring;
    // The in-flight record was found alone on disk: the server may already hold this version.
    bool recovered = false;
    // The bindings of an upload a save stored while this one was on its way, for the follow-up.
    std::optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>> newer_bindings;

    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<PushingUpload, PushingUploadEvent>;

    static Started start(WorkspaceUpload upload, bool recovered, const DrainContext& context);

    // "pushing recovered upload" or "pushing upload".
    std::string_view step_text() const;
};

struct PushingUploadTransition {
    struct Accepted {
        PushingUpload pushing;
        api::workspace::versions::Cursor cursor;
    };
    struct Retry {
        PushingUpload pushing;
        effects::http::types::CloudError error;
    };
    struct RejectedByNewerRing {
        PushingUpload pushing;
        api::ring::RingGeneration current_ring_generation;
    };
    struct RejectedByWorkspaceState {
        PushingUpload pushing;
        effects::http::types::CloudConflict conflict;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Accepted, Retry, RejectedByNewerRing, RejectedByWorkspaceState, Failed> value;
};

PushingUploadTransition update(PushingUpload pushing, PushingUploadEvent event);

}  // namespace pushing_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
