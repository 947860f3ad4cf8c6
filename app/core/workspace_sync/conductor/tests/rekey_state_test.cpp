// The re-key state: which re-key is wanted, running or awaited after each observation.
#include "app/core/workspace_sync/conductor/rekey_state.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using rekey_state::RekeyState;
using G = api::ring::RingGeneration;

// Drives RekeyState by table: a row starts from one state, applies one operation, and compares the
// resulting state, its text and the info messages logged. Small builders make the idle, awaiting,
// pending and running states, and small wrappers turn the calls under test into operations a row
// can store. A second test covers start_pending, which hands out the pending ring and moves the
// state to running.
RekeyState idle() {
    return {};
}
RekeyState awaiting(std::uint32_t generation) {
    return RekeyState(RekeyState::AwaitingRingRefresh{G(generation)});
}
RekeyState pending(std::uint32_t generation) {
    return RekeyState(RekeyState::PendingRing{ring_of(generation)});
}
// Leaving next out means no ring is parked behind the running one. That decides how completion
// ends: running(4) becomes idle, running(4, 5) becomes pending(5).
RekeyState running(std::uint32_t current, std::optional<std::uint32_t> next = std::nullopt) {
    return RekeyState(
        RekeyState::InProgress{G(current), next ? std::optional(ring_of(*next)) : std::nullopt});
}

struct Step {
    const char* name;
    RekeyState from;
    std::function<void(RekeyState&)> operation;
    RekeyState to;
    // The exact info messages in order; an empty list asserts that the row logs nothing at that
    // level.
    std::vector<std::string> logged;
};

// From idle, a ring is parked when it is above local: observe(4, 3) gives pending(4), observe(3,
// 3) changes nothing. The lambda captures copies, so it can be stored in a row after this call has
// returned.
auto observe(std::uint32_t ring, std::uint32_t local) {
    return [=](RekeyState& state) { state.observe_ring(ring_of(ring), G(local)); };
}
auto accept(std::uint32_t generation) {
    return [=](RekeyState& state) { state.accept_workspace_generation(G(generation)); };
}
// A conflict replaces running(4, 5) whole, next ring included, with awaiting(6). While awaiting,
// it can raise the generation but not lower it: 6 after 7 is ignored.
auto conflict(std::uint32_t generation) {
    return [=](RekeyState& state) { state.await_ring_refresh(G(generation)); };
}
void complete(RekeyState& state) {
    state.complete_current();
}

TEST(RekeyState, EachObservationMovesTheStateAsTheTableSays) {
    // A ring equal to local, ignored while idle, is still taken when it is the awaited one, as
    // awaiting(3) shows. Accepting 5 ends a running 5 and keeps the next ring if that is newer:
    // next 6 becomes pending, next 5 is dropped. Accepting 4 leaves both pending(5) and running(5)
    // alone.
    const std::vector<Step> steps = {
        {"current ring again", idle(), observe(3, 3), idle(), {}},
        {"newer ring",
         idle(),
         observe(4, 3),
         pending(4),
         {"parking workspace rekey after observing newer ring"}},
        {"awaited 7, ring 6", awaiting(7), observe(6, 3), awaiting(7), {}},
        {"awaited 7, ring 7",
         awaiting(7),
         observe(7, 3),
         pending(7),
         {"received refreshed ring recipients; parking workspace rekey"}},
        {"awaited 3, current ring",
         awaiting(3),
         observe(3, 3),
         pending(3),
         {"received refreshed ring recipients; parking workspace rekey"}},
        {"pending 4, ring 5",
         pending(4),
         observe(5, 3),
         pending(5),
         {"replacing pending workspace rekey with newer ring"}},
        {"pending 5, ring 4", pending(5), observe(4, 3), pending(5), {}},
        {"running 4, ring 5",
         running(4),
         observe(5, 3),
         running(4, 5),
         {"parking newer ring after active workspace rekey"}},
        {"running 4 next 6, ring 5", running(4, 6), observe(5, 3), running(4, 6), {}},
        {"running 4 next 5, ring 6",
         running(4, 5),
         observe(6, 3),
         running(4, 6),
         {"parking newer ring after active workspace rekey"}},
        {"running 4 alone done", running(4), complete, idle(), {"completed workspace rekey"}},
        {"running 4 next 5 done",
         running(4, 5),
         complete,
         pending(5),
         {"completed workspace rekey; another ring is pending"}},
        {"done while idle", idle(), complete, idle(), {}},
        {"conflict while running",
         running(4, 5),
         conflict(6),
         awaiting(6),
         {"awaiting ring refresh after stale-ring conflict"}},
        {"older conflict while awaiting", awaiting(7), conflict(6), awaiting(7), {}},
        {"newer conflict while awaiting",
         awaiting(6),
         conflict(7),
         awaiting(7),
         {"awaiting ring refresh after stale-ring conflict"}},
        {"accepted 5 while pending 5",
         pending(5),
         accept(5),
         idle(),
         {"accepted workspace superseded pending local rekey"}},
        {"accepted 4 while pending 5", pending(5), accept(4), pending(5), {}},
        {"accepted 7 while awaiting 7",
         awaiting(7),
         accept(7),
         idle(),
         {"accepted workspace satisfied awaited ring refresh"}},
        {"accepted 5 while running 5 next 6",
         running(5, 6),
         accept(5),
         pending(6),
         {"accepted workspace superseded active local rekey"}},
        {"accepted 5 while running 5 next 5",
         running(5, 5),
         accept(5),
         idle(),
         {"accepted workspace superseded active local rekey"}},
        {"accepted 4 while running 5", running(5), accept(4), running(5), {}},
        {"accepted while idle", idle(), accept(9), idle(), {}},
    };
    for (const auto& step : steps) {
        // Created inside the loop so that messages logged by one row are not counted for the next.
        log::testing::RecordCapture capture("info");
        auto state = step.from;
        step.operation(state);
        // The text is compared first because it reads well in a failure; the state comparison
        // below also covers what the text leaves out, such as a ring's recipients.
        EXPECT_EQ(to_string(state), to_string(step.to)) << step.name;
        EXPECT_EQ(state, step.to) << step.name;
        EXPECT_EQ(capture.messages(log::Level::info), step.logged) << step.name;
    }
}

TEST(RekeyState, StartingHandsOutOnlyAPendingRing) {
    auto state = idle();
    EXPECT_FALSE(state.start_pending().has_value());
    EXPECT_EQ(state, idle());

    state = pending(5);
    EXPECT_EQ(state.start_pending(), ring_of(5));
    EXPECT_EQ(state, running(5));
    EXPECT_EQ(to_string(state), "in progress");
    // A second start gets nothing: the ring was handed out above and the state is now running, so
    // the same re-key cannot be started twice.
    EXPECT_FALSE(state.start_pending().has_value());
    EXPECT_EQ(to_string(running(5, 6)), "in progress with next v6");
    EXPECT_EQ(to_string(awaiting(7)), "awaiting ring refresh v7");
    EXPECT_EQ(to_string(pending(4)), "pending ring v4");
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
