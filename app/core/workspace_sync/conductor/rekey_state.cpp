/*
 * Moves a variant between idle, awaiting a ring, pending and in progress as rings and accepted
 * workspace versions are reported. observe_ring parks a ring, start_pending hands it out and marks
 * it running, and complete_current either returns to idle or parks the ring that arrived during
 * the run. await_ring_refresh and accept_workspace_generation can cut that path short from
 * outside, so the calls that expect a certain state do nothing when they find another. Decisions
 * compare generation numbers only.
 */
#include "app/core/workspace_sync/conductor/rekey_state.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::rekey_state {

namespace {

constexpr auto rekey_log_target = "workspace_sync::conductor::rekey_state";

std::string generation_text(RingGeneration generation) {
    return std::to_string(generation.value());
}

}  // namespace

void RekeyState::observe_ring(RingFile ring, RingGeneration local) {
    const auto observed = ring.generation;
    // A ring no newer than the local workspace calls for no re-key, except while a refresh is
    // awaited: then the awaited generation decides, not the local one.
    if (observed <= local && !orvella::holds_alternative<AwaitingRingRefresh>(state_)) {
        return;
    }
    // Idle, or awaiting a ring this one satisfies, parks it; otherwise it replaces what is
    // parked when newer.
    const bool park = orvella::visit(
        Overloaded{
            [&](const Idle&) {
                ORVELLA_LOG_INFO(rekey_log_target,
                                 "parking workspace rekey after observing newer ring",
                                 {{"observed_ring_generation", generation_text(observed)},
                                  {"local_ring_generation", generation_text(local)}});
                return true;
            },
            [&](const AwaitingRingRefresh& refresh) {
                // Awaiting v7, a ring v6 leaves the wait in place, while v7 or v8 ends it.
                if (observed < refresh.generation) {
                    return false;
                }
                ORVELLA_LOG_INFO(
                    rekey_log_target, "received refreshed ring recipients; parking workspace rekey",
                    {{"observed_ring_generation", generation_text(observed)},
                     {"awaited_ring_generation", generation_text(refresh.generation)}});
                return true;
            },
            [&](PendingRing& pending) {
                if (observed > pending.ring.generation) {
                    ORVELLA_LOG_INFO(
                        rekey_log_target, "replacing pending workspace rekey with newer ring",
                        {{"previous_ring_generation", generation_text(pending.ring.generation)},
                         {"observed_ring_generation", generation_text(observed)}});
                    pending.ring = std::move(ring);
                }
                return false;
            },
            [&](InProgress& running) {
                // The running re-key is not interrupted. With current v5 and next v6, a ring v6 is
                // dropped and v7 replaces v6, so at most one follow-up is kept and rings in
                // between are skipped.
                if (observed > running.current &&
                    (!running.next || running.next->generation < observed)) {
                    ORVELLA_LOG_INFO(
                        rekey_log_target, "parking newer ring after active workspace rekey",
                        {{"previous_next_ring_generation",
                          running.next ? generation_text(running.next->generation) : std::string()},
                         {"observed_ring_generation", generation_text(observed)}});
                    running.next = std::move(ring);
                }
                return false;
            },
        },
        state_);
    if (park) {
        state_ = PendingRing{std::move(ring)};
    }
}

std::optional<RingFile> RekeyState::start_pending() {
    auto* pending = orvella::get_if<PendingRing>(&state_);
    if (pending == nullptr) {
        return std::nullopt;
    }
    // The ring is moved out first because the assignment to state_ below destroys the PendingRing
    // that holds it. InProgress keeps just the generation; the ring itself goes to the caller.
    auto ring = std::move(pending->ring);
    ORVELLA_LOG_INFO(rekey_log_target, "starting pending workspace rekey",
                     {{"ring_generation", generation_text(ring.generation)}});
    state_ = InProgress{ring.generation, std::nullopt};
    return ring;
}

void RekeyState::complete_current() {
    auto* running = orvella::get_if<InProgress>(&state_);
    // The state may have left InProgress before the re-key finished, through await_ring_refresh or
    // accept_workspace_generation; a late completion then changes nothing.
    if (running == nullptr) {
        return;
    }
    if (!running->next) {
        ORVELLA_LOG_INFO(rekey_log_target, "completed workspace rekey");
        state_ = Idle{};
        return;
    }
    auto next = std::move(*running->next);
    ORVELLA_LOG_INFO(rekey_log_target, "completed workspace rekey; another ring is pending",
                     {{"ring_generation", generation_text(next.generation)}});
    // The follow-up is parked, not started: start_pending has to be called again to run it.
    state_ = PendingRing{std::move(next)};
}

void RekeyState::await_ring_refresh(RingGeneration generation) {
    const auto* awaiting = orvella::get_if<AwaitingRingRefresh>(&state_);
    // The awaited generation never goes down here: awaiting v7, a conflict at v6 or v7 is ignored
    // and one at v8 raises it. Any other state is replaced whatever its generation.
    if (awaiting != nullptr && awaiting->generation >= generation) {
        return;
    }
    ORVELLA_LOG_INFO(rekey_log_target, "awaiting ring refresh after stale-ring conflict",
                     {{"conflict_ring_generation", generation_text(generation)},
                      {"previous_state", to_string(*this)}});
    state_ = AwaitingRingRefresh{generation};
}

void RekeyState::accept_workspace_generation(RingGeneration accepted) {
    if (auto* pending = orvella::get_if<PendingRing>(&state_)) {
        // An accepted v5 makes a pending v5 needless, as the workspace has already reached that
        // generation; an accepted v4 leaves it pending.
        if (accepted >= pending->ring.generation) {
            ORVELLA_LOG_INFO(
                rekey_log_target, "accepted workspace superseded pending local rekey",
                {{"accepted", generation_text(accepted)},
                 {"pending_ring_generation", generation_text(pending->ring.generation)}});
            state_ = Idle{};
        }
    } else if (auto* awaiting = orvella::get_if<AwaitingRingRefresh>(&state_)) {
        if (accepted >= awaiting->generation) {
            ORVELLA_LOG_INFO(rekey_log_target, "accepted workspace satisfied awaited ring refresh",
                             {{"accepted", generation_text(accepted)},
                              {"waiting_for", generation_text(awaiting->generation)}});
            state_ = Idle{};
        }
    } else if (auto* running = orvella::get_if<InProgress>(&state_)) {
        if (accepted >= running->current) {
            // With current v5 and next v6, accepting v5 parks v6, while accepting v6 or later
            // drops both and goes idle. Accepting v4 does not get here and the re-key keeps
            // running.
            const bool keeps_next = running->next && running->next->generation > accepted;
            ORVELLA_LOG_INFO(
                rekey_log_target, "accepted workspace superseded active local rekey",
                {{"accepted", generation_text(accepted)},
                 {"ring_generation", generation_text(running->current)},
                 {"next_ring_generation",
                  keeps_next ? generation_text(running->next->generation) : std::string()}});
            if (keeps_next) {
                auto next = std::move(*running->next);
                state_ = PendingRing{std::move(next)};
            } else {
                state_ = Idle{};
            }
        }
    }
}

std::string to_string(const RekeyState& state) {
    const auto& value = state.state();
    if (const auto* awaiting = orvella::get_if<RekeyState::AwaitingRingRefresh>(&value)) {
        return "awaiting ring refresh v" + generation_text(awaiting->generation);
    }
    if (const auto* pending = orvella::get_if<RekeyState::PendingRing>(&value)) {
        return "pending ring v" + generation_text(pending->ring.generation);
    }
    // The running generation is left out of the text: current v5 with next v6 reads "in progress
    // with next v6".
    if (const auto* running = orvella::get_if<RekeyState::InProgress>(&value)) {
        return running->next
                   ? "in progress with next v" + generation_text(running->next->generation)
                   : std::string("in progress");
    }
    return "idle";
}

}  // namespace orvella::workspace_sync::conductor::rekey_state
