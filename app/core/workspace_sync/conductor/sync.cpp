#include "app/core/workspace_sync/conductor/sync.hpp"

#include <utility>

#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::sync {

namespace {
constexpr auto sync_log_target = "workspace_sync::conductor::sync";
}  // namespace

WorkspaceSyncCheckpoint WorkspaceSyncCheckpoint::from_disk_entry(
    const effects::storage::files::accepted::AcceptedWorkspaceRecord& record) {
    return {record.heads.texts, record.manifest, record.manifest.ring_generation,
            record.unreadable_versions};
}

void WorkspaceSyncState::accept_pushed(AcceptedWorkspaceVersion accepted,
                                       std::vector<std::string> heads) {
    if (accepted.ring_generation != checkpoint_.workspace_ring_generation &&
        !checkpoint_.unreadable_versions.empty()) {
        ORVELLA_LOG_INFO(sync_log_target, "changes kept out of the workspace end with their ring",
                         {{"unreadable_versions", cursors_text(checkpoint_.unreadable_versions)},
                          {"ring_generation", checkpoint_.workspace_ring_generation.value()},
                          {"new_ring_generation", accepted.ring_generation.value()}});
        checkpoint_.unreadable_versions.clear();
    }
    checkpoint_.heads = std::move(heads);
    checkpoint_.workspace_ring_generation = accepted.ring_generation;
    checkpoint_.accepted = std::move(accepted);
}

void WorkspaceSyncState::accept_pulled(AcceptedWorkspaceVersion accepted,
                                       std::vector<std::string> heads,
                                       std::vector<api::workspace::versions::Cursor> unreadable) {
    checkpoint_.unreadable_versions = std::move(unreadable);
    checkpoint_.heads = std::move(heads);
    checkpoint_.workspace_ring_generation = accepted.ring_generation;
    checkpoint_.accepted = std::move(accepted);
}

std::string cursors_text(const std::vector<api::workspace::versions::Cursor>& cursors) {
    std::string text;
    for (const auto& cursor : cursors) {
        text += (text.empty() ? "" : ",") + std::to_string(cursor.value());
    }
    return text;
}

std::optional<VersionPullTarget> WorkspaceSyncState::remote_target_from(
    RingGeneration remote_generation, std::uint32_t remote_cursor,
    RingGeneration current_generation) const {
    if (remote_generation < current_generation) {
        ORVELLA_LOG_INFO(
            sync_log_target,
            "remote workspace is waiting for current-ring data; not scheduling download",
            {{"workspace_ring_generation", remote_generation.value()},
             {"current_ring_generation", current_generation.value()}});
        return std::nullopt;
    }
    const auto local = local_cursor();
    if (local >= remote_cursor) {
        return std::nullopt;
    }
    if (workspace_ring_generation() < remote_generation) {
        ORVELLA_LOG_INFO(sync_log_target,
                         "remote workspace advertises a newer ring with fresh content; scheduling "
                         "snapshot download",
                         {{"local_workspace_ring", workspace_ring_generation().value()},
                          {"remote_workspace_ring", remote_generation.value()}});
        return VersionPullTarget{VersionPullTarget::Snapshot{remote_cursor, current_generation}};
    }
    return VersionPullTarget{
        VersionPullTarget::Incremental{local, remote_cursor, current_generation}};
}

bool WorkspaceSyncState::contradicted_by(RingGeneration remote_generation,
                                         std::uint32_t remote_cursor,
                                         RingGeneration current_generation,
                                         bool basis_refused) const {
    // A server holding nothing has nothing to read again; a head on a ring newer than the
    // current one waits for the ring refresh.
    if (remote_cursor == 0 || remote_generation > current_generation) {
        return false;
    }
    // The workspace was re-keyed to a ring the server no longer knows (a server put back to a
    // backup from before the ring changed, or from between a ring change and its re-key, its
    // head still on the ring before): only the server's rings take versions now, and no re-key
    // starts from a workspace past the current ring.
    if (workspace_ring_generation() > current_generation) {
        return true;
    }
    // Any other head on an older ring is for the re-key to settle.
    const auto local = local_cursor();
    return remote_generation == current_generation &&
           workspace_ring_generation() == current_generation &&
           (remote_cursor < local || (basis_refused && remote_cursor == local));
}

VersionPullTarget WorkspaceSyncState::reread_target(std::uint32_t remote_cursor,
                                                    RingGeneration remote_generation) {
    return VersionPullTarget{VersionPullTarget::Snapshot{
        .remote_cursor = remote_cursor, .ring_generation = remote_generation, .reread = true}};
}

std::string to_string(const WorkspaceSyncState& state) {
    return "workspace ring v" + std::to_string(state.workspace_ring_generation().value());
}

}  // namespace orvella::workspace_sync::conductor::sync
