// The ring file kept in step with the ring in force: one write at a time, rings folded into the
// write in flight, and a failed write that goes stale until the next snapshot.
#include "app/core/workspace_sync/conductor/ring.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/ring_sync_state.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::storage::response::StorageWriteResponse;
using ring::RingFilePersistence;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how the ring file follows the ring in force, without a disk: reconcile_with_ring and
// handle_response return commands, the tests read the request texts out of them, and then pass in
// a written or failed response by hand. The order of those calls is therefore the scenario. The
// persistence keeps the ring known to be on disk apart from the latest one wanted, and the text
// form shows both when they differ. The last test joins this ring file to the re-key state.
const auto ring_workspace = model::testing::sample_scope().workspace_directory();
const std::string ring_workspace_path = model::testing::sample_account_directory + "/workspace";

// The text names the generation but not the recipients, so ring_of(4) and ring_of(4, true) give
// the same request. Telling them apart takes a comparison of disk().
std::string write_of(std::uint32_t generation) {
    return "write " + ring_workspace_path + "/v" + std::to_string(generation) + "/ring.toml";
}

std::vector<std::string> requests(runtime::Command<WorkspaceConductorEvent> command) {
    runtime::testing::Probe<WorkspaceConductorEvent> probe(std::move(command));
    return model::testing::request_texts(probe);
}

const StorageWriteResponse written{StorageWriteResponse::Written{}};
const StorageWriteResponse failed{StorageWriteResponse::WriteError{"disk full"}};

TEST(RingFilePersistence, OneWriteAtATimeAndTheLatestRingWrittenLast) {
    RingFilePersistence ring(ring_of(4));
    EXPECT_EQ(to_string(ring), "v4");
    // The constructor's ring counts as already on disk, so reconciling with an equal one asks for
    // no write.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(4), ring_workspace)), IsEmpty());

    // The same generation with other recipients is another ring.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(4, true), ring_workspace)),
                ElementsAre(write_of(4)));
    EXPECT_EQ(to_string(ring), "v4 (writing)");
    EXPECT_THAT(requests(ring.handle_response(written, ring_workspace)), IsEmpty());
    EXPECT_EQ(ring.disk(), ring_of(4, true));

    // 5 is written; 6 arrives meanwhile and is written once 5 is on disk.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(5), ring_workspace)),
                ElementsAre(write_of(5)));
    // No second request goes out while 5 is being written; 6 is only remembered as the latest
    // ring.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(6), ring_workspace)), IsEmpty());
    EXPECT_EQ(to_string(ring), "v5 (writing, v6 pending)");
    // The answer to the write of 5 triggers the write of 6. disk() therefore reads 5 at this point
    // and moves to 6 only with the next answer.
    EXPECT_THAT(requests(ring.handle_response(written, ring_workspace)), ElementsAre(write_of(6)));
    EXPECT_EQ(ring.disk(), ring_of(5));
    EXPECT_THAT(requests(ring.handle_response(written, ring_workspace)), IsEmpty());
    EXPECT_EQ(ring.disk(), ring_of(6));
    EXPECT_EQ(to_string(ring), "v6");
}

TEST(RingFilePersistence, AFailedWriteGoesStaleUntilTheNextSnapshot) {
    log::testing::RecordCapture capture("info");
    RingFilePersistence ring(ring_of(4));
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(5), ring_workspace)),
                ElementsAre(write_of(5)));
    // A failure is not retried by itself: no request follows, the latest ring stays v5 and the
    // disk stays v4 until reconcile_with_ring is called again.
    EXPECT_THAT(requests(ring.handle_response(failed, ring_workspace)), IsEmpty());
    EXPECT_EQ(to_string(ring), "v5 (disk v4, last write failed)");
    EXPECT_THAT(capture.messages(log::Level::error),
                ElementsAre("failed to write ring.toml: disk full"));

    // A late answer changes nothing; a snapshot equal to the disk clears the stale state unwritten.
    EXPECT_THAT(requests(ring.handle_response(written, ring_workspace)), IsEmpty());
    EXPECT_EQ(to_string(ring), "v5 (disk v4, last write failed)");
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(4), ring_workspace)), IsEmpty());
    EXPECT_EQ(to_string(ring), "v4");

    // A snapshot that differs from the disk after a failure is written again.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(5), ring_workspace)),
                ElementsAre(write_of(5)));
    EXPECT_THAT(requests(ring.handle_response(failed, ring_workspace)), IsEmpty());
    // The disk still holds v4 after the second failure, so 6 differs from it and is written
    // directly, without first trying 5 again.
    EXPECT_THAT(requests(ring.reconcile_with_ring(ring_of(6), ring_workspace)),
                ElementsAre(write_of(6)));
    EXPECT_EQ(to_string(ring), "v6 (writing)");

    // Both failures produce the same warning because the disk was v4 and the attempt v5 each time;
    // the ignored late answer sits between them.
    EXPECT_THAT(
        capture.messages(log::Level::warn),
        ElementsAre("ring write failed; going stale (disk v4, attempted v5, latest v5)",
                    "ring write response received while stale (disk v4, latest v5); ignoring",
                    "ring write failed; going stale (disk v4, attempted v5, latest v5)"));
}

// With no write in flight, a response is reported as a warning and leaves the whole state equal to
// a fresh one.
TEST(RingFilePersistence, AnAnswerWhileIdleIsIgnored) {
    log::testing::RecordCapture capture("info");
    RingFilePersistence ring(ring_of(4));
    EXPECT_THAT(requests(ring.handle_response(written, ring_workspace)), IsEmpty());
    EXPECT_EQ(ring, RingFilePersistence(ring_of(4)));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("ring write response received while idle (v4); ignoring"));
}

TEST(RingSyncState, AWorkspaceBehindTheRingOrAWantedSnapshotQueuesARekey) {
    using rekey_state::RekeyState;
    // The ring file is at v5 and the empty braces give an idle re-key. A workspace on ring 5
    // leaves it idle, while one on ring 4 is behind and parks ring v5.
    ring_sync_state::RingSyncState state{RingFilePersistence(ring_of(5)), {}};
    state.observe_workspace_ring(api::ring::RingGeneration(5));
    EXPECT_EQ(to_string(state), "ring file v5, rekey idle");
    state.observe_workspace_ring(api::ring::RingGeneration(4));
    EXPECT_EQ(to_string(state), "ring file v5, rekey pending ring v5");

    // A wanted snapshot replaces the next ring of a running re-key, or becomes the pending ring.
    state.rekey = RekeyState(RekeyState::InProgress{api::ring::RingGeneration(3), ring_of(4)});
    state.require_workspace_snapshot();
    EXPECT_EQ(state.rekey,
              RekeyState(RekeyState::InProgress{api::ring::RingGeneration(3), ring_of(5)}));
    // Here 5 is below the awaited 9, yet it becomes pending: a required snapshot ends the wait at
    // once, unlike an observed ring older than the awaited one.
    state.rekey = RekeyState(RekeyState::AwaitingRingRefresh{api::ring::RingGeneration(9)});
    state.require_workspace_snapshot();
    EXPECT_EQ(state.rekey, RekeyState(RekeyState::PendingRing{ring_of(5)}));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
