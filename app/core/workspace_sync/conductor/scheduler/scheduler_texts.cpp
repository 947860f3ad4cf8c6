/*
 * Maps a workspace version's kind to a fixed lowercase word.
 */
#include "app/core/workspace_sync/conductor/scheduler/basic_sync_task_scheduler.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

std::string_view version_kind_text(api::workspace::versions::WorkspaceVersionKind kind) {
    // Every kind other than Snapshot, even one added to the enum later, reads as "change".
    return kind == api::workspace::versions::WorkspaceVersionKind::Snapshot ? "snapshot" : "change";
}

}  // namespace orvella::workspace_sync::conductor::scheduler
