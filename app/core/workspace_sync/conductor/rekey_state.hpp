// Which re-key of the open workspace is wanted, which one runs, and whether the conductor must
// first wait for fresher ring recipients from the server. A small value without effects.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::rekey_state {

using api::ring::RingGeneration;
using effects::storage::files::RingFile;

class RekeyState {
  public:
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    // The server reported a ring the device does not have yet.
    struct AwaitingRingRefresh {
        RingGeneration generation;
        friend bool operator==(const AwaitingRingRefresh&, const AwaitingRingRefresh&) = default;
    };
    // A re-key to this ring is wanted and not started.
    struct PendingRing {
        RingFile ring;
        friend bool operator==(const PendingRing&, const PendingRing&) = default;
    };
    struct InProgress {
        RingGeneration current;
        // The ring to re-key to once the running re-key is done.
        std::optional<RingFile> next;
        friend bool operator==(const InProgress&, const InProgress&) = default;
    };
    using State = Variant<Idle, AwaitingRingRefresh, PendingRing, InProgress>;

    RekeyState() = default;
    explicit RekeyState(State state) : state_(std::move(state)) {}

    // A ring the device knows of, against the generation the local workspace is encrypted to.
    void observe_ring(RingFile ring, RingGeneration local);
    // Hands out the pending ring and marks it running; nothing from any other state.
    std::optional<RingFile> start_pending();
    void complete_current();
    // A stale-ring conflict: drops every pending, running or next re-key.
    void await_ring_refresh(RingGeneration generation);
    // A workspace version of this generation was accepted from the server.
    void accept_workspace_generation(RingGeneration accepted);

    const State& state() const { return state_; }

    friend bool operator==(const RekeyState&, const RekeyState&) = default;

  private:
    State state_{Idle{}};
};

// "idle", "awaiting ring refresh v7", "pending ring v5", "in progress" or
// "in progress with next v6".
std::string to_string(const RekeyState& state);

}  // namespace orvella::workspace_sync::conductor::rekey_state
