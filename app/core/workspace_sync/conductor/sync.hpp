// The last workspace version accepted from or by the server, and what the server's view of the
// workspace asks the open workspace to download.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::sync {

using api::ring::RingGeneration;
using effects::storage::files::manifest::AcceptedWorkspaceVersion;

// What a versions pull fetches: the whole workspace from a snapshot, or the versions after the
// local cursor.
struct VersionPullTarget {
    struct Snapshot {
        std::uint32_t remote_cursor = 0;
        RingGeneration ring_generation;
        // The server's head is not past what this device accepted, yet it refused this device's
        // basis or lists less: its workspace is read again from its first version, and the
        // device's upload it refused is carried onto it.
        bool reread = false;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    struct Incremental {
        std::uint32_t local_cursor = 0;
        std::uint32_t remote_cursor = 0;
        RingGeneration ring_generation;
        friend bool operator==(const Incremental&, const Incremental&) = default;
    };
    Variant<Snapshot, Incremental> value;
    friend bool operator==(const VersionPullTarget&, const VersionPullTarget&) = default;
};

// The accepted workspace as stored, from which the conductor starts its sync state.
struct WorkspaceSyncCheckpoint {
    std::vector<std::string> heads;
    AcceptedWorkspaceVersion accepted;
    // The generation the workspace content is encrypted to.
    RingGeneration workspace_ring_generation;
    // The changes of the accepted ring that did not open on this device, kept out of it.
    std::vector<api::workspace::versions::Cursor> unreadable_versions = {};

    static WorkspaceSyncCheckpoint from_disk_entry(
        const effects::storage::files::accepted::AcceptedWorkspaceRecord& record);

    friend bool operator==(const WorkspaceSyncCheckpoint&,
                           const WorkspaceSyncCheckpoint&) = default;
};

class WorkspaceSyncState {
  public:
    explicit WorkspaceSyncState(WorkspaceSyncCheckpoint checkpoint)
        : checkpoint_(std::move(checkpoint)) {}

    // A version pushed by this device was accepted. The changes kept out stay so while the ring
    // does; a new ring starts from the snapshot of what its author read.
    void accept_pushed(AcceptedWorkspaceVersion accepted, std::vector<std::string> heads);
    // Versions pulled were applied, but for the changes of the ring kept out, all of them.
    void accept_pulled(AcceptedWorkspaceVersion accepted, std::vector<std::string> heads,
                       std::vector<api::workspace::versions::Cursor> unreadable);
    // The download the server's workspace asks for, if any.
    std::optional<VersionPullTarget> remote_target_from(RingGeneration remote_generation,
                                                        std::uint32_t remote_cursor,
                                                        RingGeneration current_generation) const;

    // Whether the server's head contradicts the accepted version: the current ring's workspace
    // whose head is behind this device's cursor (a server put back to a backup, a listing that
    // ran ahead of it), or at it where the server refused this device's basis; or a workspace
    // re-keyed to a ring newer than the server's own, whatever ring its head stands on.
    bool contradicted_by(RingGeneration remote_generation, std::uint32_t remote_cursor,
                         RingGeneration current_generation, bool basis_refused) const;
    // Everything the server holds of the ring its head stands on, from its first version up to
    // its head.
    static VersionPullTarget reread_target(std::uint32_t remote_cursor,
                                           RingGeneration remote_generation);

    const std::vector<std::string>& heads() const { return checkpoint_.heads; }
    const AcceptedWorkspaceVersion& accepted() const { return checkpoint_.accepted; }
    RingGeneration workspace_ring_generation() const {
        return checkpoint_.workspace_ring_generation;
    }
    std::uint32_t local_cursor() const { return checkpoint_.accepted.cursor.value(); }
    const std::vector<api::workspace::versions::Cursor>& unreadable_versions() const {
        return checkpoint_.unreadable_versions;
    }

    friend bool operator==(const WorkspaceSyncState&, const WorkspaceSyncState&) = default;

  private:
    WorkspaceSyncCheckpoint checkpoint_;
};

// "workspace ring v3".
std::string to_string(const WorkspaceSyncState& state);

// "3,7,12", for the log.
std::string cursors_text(const std::vector<api::workspace::versions::Cursor>& cursors);

}  // namespace orvella::workspace_sync::conductor::sync
