// What the conductor does when the server's answer contradicts the version this device accepted:
// a head behind the device's cursor (a server put back to a backup, a listing that once ran
// ahead of the server), or at it while refusing the device's basis; versions past the cursor
// that build on changes the server never listed to it (a server put back, then pushed past the
// cursor by another device). The device drains its outbox again where the refused upload only
// predates what it holds, else reads the server's workspace again from its first version, so
// every change it holds beyond the server's reaches it as one pending upload; a server that
// keeps contradicting after that is told, not read for ever.
#include <vector>

#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor {

namespace {

constexpr auto contradiction_log_target = "workspace_sync::conductor";

}  // namespace

bool WorkspaceConductor::answer_contradiction(const api::client::WorkspaceHead& head,
                                              bool basis_refused) {
    const auto current = state_->ring_sync.ring_file.latest().generation;
    const auto remote = head.cursor.value();
    if (!state_->workspace_sync.contradicted_by(head.ring_generation, remote, current,
                                                basis_refused)) {
        return false;
    }
    read_server_again(remote, head.ring_generation, basis_refused,
                      "the server's workspace is behind the one this device accepted; reading "
                      "it again from its first version");
    return true;
}

void WorkspaceConductor::answer_unseen_changes(std::uint32_t cursor) {
    read_server_again(cursor, state_->ring_sync.ring_file.latest().generation, false,
                      "the server's versions build on changes it never listed to this device; "
                      "reading it again from its first version");
}

void WorkspaceConductor::read_server_again(std::uint32_t remote,
                                           api::ring::RingGeneration remote_ring,
                                           bool basis_refused, const char* reason) {
    auto& state = *state_;
    // The re-read under way answers this one too.
    if (state.reread_outstanding || server_disagrees()) {
        return;
    }
    const auto current = state.ring_sync.ring_file.latest().generation;
    const auto local = state.workspace_sync.local_cursor();
    const auto seen = ++state.contradictions;
    const std::vector<log::Field> fields{
        {"local_cursor", local},
        {"server_cursor", remote},
        {"ring_generation", current.value()},
        {"server_ring_generation", remote_ring.value()},
        {"workspace_ring_generation", state.workspace_sync.workspace_ring_generation().value()},
        {"basis_refused", basis_refused},
        {"contradictions", seen}};
    if (server_disagrees()) {
        ORVELLA_LOG_WARN(contradiction_log_target,
                         "the server keeps contradicting the workspace this device accepted; "
                         "waiting for it to agree",
                         fields);
        return;
    }
    if (basis_refused && remote == local && seen == 1) {
        // The server stands where this device does: the refused upload was made before the
        // device caught up, and what the catching up rewrote waits in the outbox.
        ORVELLA_LOG_INFO(contradiction_log_target,
                         "the server refused an upload older than the workspace both hold; "
                         "draining the outbox again",
                         fields);
        state.scheduler.schedule_upload_drain_pass(current, asset_work().upload_bindings);
        return;
    }
    ORVELLA_LOG_WARN(contradiction_log_target, reason, fields);
    state.reread_outstanding = true;
    state.scheduler.observe_remote_workspace(
        sync::WorkspaceSyncState::reread_target(remote, remote_ring));
}

bool WorkspaceConductor::server_disagrees() const {
    return state_->contradictions > contradictions_before_telling;
}

}  // namespace orvella::workspace_sync::conductor
