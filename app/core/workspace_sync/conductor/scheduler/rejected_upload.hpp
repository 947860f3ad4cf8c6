// The upload the server refused for a ring or workspace conflict: kept for the next ring repair,
// which carries it to the document runtime, and forgotten once a version the server accepted or
// a re-read of the server's workspace took its changes.
#pragma once

#include <optional>
#include <utility>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/sync_task_completion.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

class RejectedUpload {
  public:
    void preserve(effects::document::WorkspaceUpload upload);
    // A version the server accepted from the outbox of the refused upload's generation, or of a
    // newer one, took its changes there (a pull rewrote them into the pending upload that
    // replaced it: the pull of a newer ring's snapshot too, when another device's or this one's
    // earlier push had re-keyed the workspace already), so no ring repair needs it and the
    // workspace no longer waits on it.
    void forget_if_committed(const SyncTaskCompletion& completion);
    // A re-read of the server's workspace in the refused upload's ring, or in an older one the
    // server went back to, carried it.
    void forget_if_reread(const tasks::PullWorkspaceVersionsTaskPayload& pulled);

    // For the ring repair that carries it.
    std::optional<effects::document::WorkspaceUpload> take() {
        return std::exchange(upload_, std::nullopt);
    }
    const std::optional<effects::document::WorkspaceUpload>& upload() const { return upload_; }

  private:
    std::optional<effects::document::WorkspaceUpload> upload_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
