// What the upload drain borrows from the conductor for one call: where the outbox is, the
// current ring, how the server is reached, the document session its requests belong to, and the
// changes of the accepted ring kept out, which the accepted record it writes keeps.
#pragma once

#include <vector>

#include "app/core/api/workspace/cursor.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {

struct DrainContext {
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory;
    const effects::storage::files::RingFile& ring;
    const workspace_versions_download::ServerAccess& server;
    const effects::document::SessionId& session_id;
    // Of the ring of `kept_out_ring`.
    const std::vector<api::workspace::versions::Cursor>& unreadable_versions;
    api::ring::RingGeneration kept_out_ring;
};

}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
