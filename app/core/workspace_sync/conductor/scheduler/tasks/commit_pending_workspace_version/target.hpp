// UploadDrainTarget: a queued upload drain that has not started, naming the ring generation
// whose outbox it drains. It holds no upload: the drain always starts from what is on disk.
#pragma once

#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {

struct CommitPendingWorkspaceVersionTaskState;
struct CommitPendingWorkspaceVersionTaskEvent;

struct UploadDrainTarget {
    // Bindings of the upload to drain: the scheduler's blocking and supersession rules read
    // them; the task drops them.
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    api::ring::RingGeneration ring_generation;
    // An in-flight upload the server may already hold is waiting: it is sent first.
    bool recovered = false;

    // The drain of the upload's basis ring generation, with the upload's bindings.
    static UploadDrainTarget for_upload(const effects::document::WorkspaceUpload& upload,
                                        bool recovered);

    // Reads the outbox of the target's ring generation.
    static state_machine::outcome::continuing::ContinuingOutcome<
        CommitPendingWorkspaceVersionTaskState, CommitPendingWorkspaceVersionTaskEvent>
    start(UploadDrainTarget target,
          const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    friend bool operator==(const UploadDrainTarget&, const UploadDrainTarget&) = default;
};

}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
