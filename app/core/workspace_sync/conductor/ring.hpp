// The ring in force for the open workspace, and its file "ring.toml" kept in step with it: one
// write at a time, a ring that arrives meanwhile is written once that write succeeded, and a
// failed write leaves the state stale until the next client snapshot.
#pragma once

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor_event.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::ring {

using effects::storage::files::RingFile;

class RingFilePersistence {
  public:
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Writing {
        RingFile in_flight;
        friend bool operator==(const Writing&, const Writing&) = default;
    };
    // The last write failed: the file may hold `disk` or something else.
    struct Stale {
        friend bool operator==(const Stale&, const Stale&) = default;
    };
    using WriteState = Variant<Idle, Writing, Stale>;

    // The ring read at bootstrap, known to be on disk.
    explicit RingFilePersistence(RingFile ring) : latest_(ring), disk_(std::move(ring)) {}

    // Takes the ring of a fresh client snapshot; a snapshot that is not active has none.
    runtime::Command<WorkspaceConductorEvent> reconcile_with(
        const api::client::ClientSnapshot& snapshot,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // Takes the server's ring itself.
    runtime::Command<WorkspaceConductorEvent> reconcile_with_ring(
        RingFile server, const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // The answer to the last ring file write.
    runtime::Command<WorkspaceConductorEvent> handle_response(
        const effects::storage::response::StorageWriteResponse& response,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    const RingFile& latest() const { return latest_; }
    const RingFile& disk() const { return disk_; }
    const WriteState& write_state() const { return write_state_; }

    friend bool operator==(const RingFilePersistence&, const RingFilePersistence&) = default;

  private:
    runtime::Command<WorkspaceConductorEvent> start_writing(
        RingFile ring, const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    RingFile latest_;
    RingFile disk_;
    WriteState write_state_{Idle{}};
};

// "v3", "v3 (writing)", "v3 (writing, v4 pending)" or "v4 (disk v3, last write failed)".
std::string to_string(const RingFilePersistence& persistence);

}  // namespace orvella::workspace_sync::conductor::ring
