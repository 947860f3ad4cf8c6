/*
 * Passes the ring file's latest ring into the re-key state, either through observe_ring after a
 * generation check or by replacing the state outright.
 */
#include "app/core/workspace_sync/conductor/ring_sync_state.hpp"

#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::ring_sync_state {

namespace {
constexpr auto ring_sync_log_target = "workspace_sync::conductor::ring_sync_state";
}  // namespace

void RingSyncState::observe_workspace_ring(api::ring::RingGeneration workspace_generation) {
    const auto& latest = ring_file.latest();
    // A workspace ahead of the local ring also needs nothing: with the latest at 3, generations 3
    // and 4 return here and 2 goes on.
    if (workspace_generation >= latest.generation) {
        return;
    }
    ORVELLA_LOG_INFO(ring_sync_log_target,
                     "workspace generation is behind the local ring; queuing ring repair",
                     {{"workspace_ring_generation", workspace_generation.value()},
                      {"current_ring_generation", latest.generation.value()}});
    rekey.observe_ring(latest, workspace_generation);
}

void RingSyncState::require_workspace_snapshot() {
    using rekey_state::RekeyState;
    if (const auto* running = orvella::get_if<RekeyState::InProgress>(&rekey.state())) {
        // Keeps the ring being worked on and replaces only what follows it; running points into
        // rekey, so don't read it after this assignment.
        rekey = RekeyState(RekeyState::InProgress{running->current, ring_file.latest()});
        return;
    }
    // Overwrites whatever other state was there, with no generation check.
    rekey = RekeyState(RekeyState::PendingRing{ring_file.latest()});
}

std::string to_string(const RingSyncState& state) {
    return "ring file " + ring::to_string(state.ring_file) + ", rekey " +
           rekey_state::to_string(state.rekey);
}

}  // namespace orvella::workspace_sync::conductor::ring_sync_state
