// The accepted workspace's sync state: what it starts from and which download the server's
// workspace asks for.
#include "app/core/workspace_sync/conductor/sync.hpp"

#include <gtest/gtest.h>

#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using sync::AcceptedWorkspaceVersion;
using sync::VersionPullTarget;
using sync::WorkspaceSyncCheckpoint;
using sync::WorkspaceSyncState;
using G = api::ring::RingGeneration;

// Checks the sync state from two sides: how it is restored from a stored record and moved on by a
// push, and which download it asks for when the server reports a workspace. The second test is a
// table over local, remote and current ring generations and the two cursors.
AcceptedWorkspaceVersion accepted_at(std::uint32_t generation, std::uint32_t cursor) {
    return {G(generation),
            api::workspace::versions::WorkspaceVersionKind::Change,
            api::workspace::versions::Cursor(cursor),
            {}};
}

TEST(WorkspaceSyncState, StartsFromTheStoredAcceptedWorkspace) {
    // The record ends in generation 3, while its encrypted workspace and accepted version are both
    // on 4. The checkpoint is expected to report 4, so the trailing value does not decide the
    // workspace's ring.
    const effects::storage::files::accepted::AcceptedWorkspaceRecord record{
        {{"a1", "b2"}}, effects::storage::files::testing::encrypted(4), accepted_at(4, 12), G(3)};
    const auto checkpoint = WorkspaceSyncCheckpoint::from_disk_entry(record);
    EXPECT_EQ(checkpoint, (WorkspaceSyncCheckpoint{{"a1", "b2"}, accepted_at(4, 12), G(4)}));

    WorkspaceSyncState state(checkpoint);
    EXPECT_EQ(to_string(state), "workspace ring v4");
    EXPECT_EQ(state.local_cursor(), 12U);
    // A push moves the ring, the cursor and the heads together; the old heads a1 and b2 are
    // replaced by c3, not added to.
    state.accept_pushed(accepted_at(5, 13), {"c3"});
    EXPECT_EQ(to_string(state), "workspace ring v5");
    EXPECT_EQ(state.local_cursor(), 13U);
    EXPECT_EQ(state.heads(), std::vector<std::string>{"c3"});
}

TEST(WorkspaceSyncState, TheServersWorkspaceAsksForASnapshotAnIncrementOrNothing) {
    struct Case {
        const char* name;
        std::uint32_t local_ring;
        std::uint32_t local_cursor;
        std::uint32_t remote_ring;
        std::uint32_t remote_cursor;
        std::uint32_t current_ring;
        std::optional<VersionPullTarget> target;
    };
    // A remote on ring 4 with current ring 5 gives nothing, even though its cursor 10 is past 9.
    // On equal rings, cursor 9 against 10 gives the increment from 9 to 10, and an equal or higher
    // local cursor gives nothing. A remote ring above the local one needs a snapshot, and with
    // remote 6 and current 5 the target still carries 5.
    const Case cases[] = {
        {"remote behind the current ring", 4, 9, 4, 10, 5, std::nullopt},
        {"same cursor", 5, 10, 5, 10, 5, std::nullopt},
        {"local ahead", 5, 11, 5, 10, 5, std::nullopt},
        {"one version behind", 5, 9, 5, 10, 5,
         VersionPullTarget{VersionPullTarget::Incremental{9, 10, G(5)}}},
        {"remote on a newer ring", 4, 9, 5, 10, 5,
         VersionPullTarget{VersionPullTarget::Snapshot{10, G(5)}}},
        {"remote newer than the current ring", 5, 9, 6, 10, 5,
         VersionPullTarget{VersionPullTarget::Snapshot{10, G(5)}}},
    };
    for (const auto& entry : cases) {
        const WorkspaceSyncState state(
            {{}, accepted_at(entry.local_ring, entry.local_cursor), G(entry.local_ring)});
        EXPECT_EQ(state.remote_target_from(G(entry.remote_ring), entry.remote_cursor,
                                           G(entry.current_ring)),
                  entry.target)
            << entry.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
