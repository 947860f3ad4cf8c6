// The ring file joined with the re-key state: decides when the workspace must be re-keyed to the
// latest ring the device knows.
#pragma once

#include <string>

#include "app/core/workspace_sync/conductor/rekey_state.hpp"
#include "app/core/workspace_sync/conductor/ring.hpp"

namespace orvella::workspace_sync::conductor::ring_sync_state {

struct RingSyncState {
    ring::RingFilePersistence ring_file;
    rekey_state::RekeyState rekey;

    // The workspace is encrypted to this generation; an older one than the latest ring queues a
    // ring repair.
    void observe_workspace_ring(api::ring::RingGeneration workspace_generation);
    // The server wants a snapshot encrypted to the latest ring.
    void require_workspace_snapshot();

    friend bool operator==(const RingSyncState&, const RingSyncState&) = default;
};

// "ring file v3, rekey idle".
std::string to_string(const RingSyncState& state);

}  // namespace orvella::workspace_sync::conductor::ring_sync_state
