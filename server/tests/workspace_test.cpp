// Workspace versions per ring generation with cursors and basis conflicts, idempotent pushes,
// and assets.
#include <gtest/gtest.h>

#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/tests/workspace_fixture.hpp"

namespace orvella::devserver::testing {
namespace {

namespace versions = api::workspace::versions;
namespace asset = api::workspace::asset;
using api::client::WorkspaceHead;
using api::ring::RingGeneration;
using versions::Cursor;
using versions::WorkspaceVersionKind;

// Puts a conflict in the form in which `push` returns a refusal, so that the tests compare the
// whole error by value, including the head or ring it carries.
CloudError push_conflict(CloudConflict conflict) {
    return {CloudError::Conflict{std::move(conflict)}};
}

// Cursors run on across rings. Signing up already stores cursor 1, so the two changes take 2 and 3
// on ring 1, and the snapshot and change on ring 2 take 4 and 5 instead of starting again at 1.
TEST(Versions, AreListedPerRingAfterACursor) {
    Workspace workspace;
    ASSERT_EQ(
        workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 1))->cursor.value(),
        2u);
    ASSERT_EQ(
        workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 2, 1))->cursor.value(),
        3u);
    // The ring has to move before the snapshot is pushed: the snapshot still names ring 1, cursor
    // 3 as its basis, but is encrypted to ring 2.
    workspace.open_second_ring();
    ASSERT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Snapshot, 1, 3, 2)));
    ASSERT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Change, 2, 4, 2)));

    struct Case {
        std::uint32_t ring;
        std::optional<std::uint32_t> after;
        std::vector<std::uint32_t> cursors;
    };
    // The cursor given is exclusive, so ring 1 after 2 lists only 3. Leaving it out means the same
    // as 0, and a ring that holds no versions gives an empty list, not an error.
    for (const auto& c : std::vector<Case>{{1, std::nullopt, {1, 2, 3}},
                                           {1, 0, {1, 2, 3}},
                                           {1, 2, {3}},
                                           {1, 3, {}},
                                           {2, std::nullopt, {4, 5}},
                                           {2, 4, {5}},
                                           {3, std::nullopt, {}}}) {
        EXPECT_EQ(workspace.cursors(c.ring, c.after), c.cursors)
            << "ring " << c.ring << " after " << c.after.value_or(0);
    }
}

// Refused pushes store nothing, so every case meets the same head, ring 1 at cursor 2, and their
// order does not matter.
TEST(Versions, RefuseAPushThatDoesNotFollowTheHead) {
    Workspace workspace;
    const auto accepted = workspace.version(WorkspaceVersionKind::Change, 1, 1, 1);
    ASSERT_TRUE(workspace.push(accepted));
    const WorkspaceHead head{RingGeneration(1), Cursor(2)};
    struct Case {
        std::string name;
        versions::PostWorkspaceVersionRequest request;
        CloudError error;
    };
    // The basis is the current one, so the operation id alone gets this request refused: its
    // digest differs from that of the accepted push, which named cursor 1.
    auto reused = workspace.version(WorkspaceVersionKind::Change, 1, 2, 1);
    reused.operation_id = accepted.operation_id;
    // Each request breaks one rule. The first names cursor 1 when the head is at 2, the second is
    // encrypted to ring 2 while the account is on 1, and the third is a snapshot that nothing
    // calls for yet.
    const std::vector<Case> cases = {
        {"stale basis", workspace.version(WorkspaceVersionKind::Change, 1, 1, 1),
         push_conflict({CloudConflict::WorkspaceBasisSuperseded{head}})},
        {"other ring", workspace.version(WorkspaceVersionKind::Change, 1, 2, 2),
         push_conflict({CloudConflict::RingGeneration{RingGeneration(1)}})},
        {"snapshot on the current ring", workspace.version(WorkspaceVersionKind::Snapshot, 1, 2, 1),
         push_conflict({CloudConflict::RekeyNotRequired{RingGeneration(1), head}})},
        {"operation reused for another version", reused,
         push_conflict({CloudConflict::OperationIdConflict{}})},
    };
    for (const auto& c : cases) {
        // The second push stands in the failure message, which GoogleTest evaluates only when the
        // comparison fails.
        EXPECT_EQ(workspace.push(c.request).error(), c.error)
            << c.name << ": " << failure_of(workspace.push(c.request));
    }
    // Repeating the accepted push answers its cursor and adds nothing.
    EXPECT_EQ(workspace.push(accepted)->cursor.value(), 2u);
    // The listing shows that neither the refusals nor the repeated push added a version.
    EXPECT_EQ(workspace.cursors(1, std::nullopt), (std::vector<std::uint32_t>{1, 2}));
}

// Admitting a device moves the account to ring 2 while the newest version stays on ring 1. Until a
// snapshot closes that gap, the refusals name the new ring.
TEST(Versions, AskForTheRekeySnapshotOnceTheRingMovedOn) {
    Workspace workspace;
    workspace.open_second_ring();
    const WorkspaceHead head{RingGeneration(1), Cursor(1)};
    // The ring and the basis are both right here, so what is refused is the kind: a change cannot
    // be the first version on a new ring.
    EXPECT_EQ(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 2)).error(),
              push_conflict({CloudConflict::RekeySnapshotRequired{RingGeneration(2), head}}));
    // The payload's ring is checked before the kind, so a change still encrypted to ring 1 is told
    // the current ring and not asked for a snapshot.
    EXPECT_EQ(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 1)).error(),
              push_conflict({CloudConflict::RingGeneration{RingGeneration(2)}}));
    EXPECT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Snapshot, 1, 1, 2)));
}

TEST(Versions, AskForASnapshotOnTheSameRingOnceEnoughChangesGathered) {
    Policy policy;
    policy.snapshot_after_changes = 2;
    // `harness` is declared before `account` in the fixture, so the account signs up on the server
    // that has this policy.
    Workspace workspace{Harness(policy)};
    ASSERT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 1)));
    // Only one change counts at this point, as the version stored at sign-up is not among them.
    // This push brings the count to the limit of 2, and the next change is the first to be
    // refused.
    ASSERT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 2, 1)));
    const WorkspaceHead head{RingGeneration(1), Cursor(3)};
    EXPECT_EQ(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 3, 1)).error(),
              push_conflict({CloudConflict::SnapshotRequired{head}}));
    EXPECT_EQ(
        workspace.push(workspace.version(WorkspaceVersionKind::Snapshot, 1, 3, 1))->cursor.value(),
        4u);
    // The snapshot starts the count again: changes are taken, a further snapshot is not asked for.
    ASSERT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 4, 1)));
    // One change, cursor 5, has followed the snapshot at 4. That is below the limit of 2, so
    // another snapshot is refused.
    EXPECT_EQ(workspace.push(workspace.version(WorkspaceVersionKind::Snapshot, 1, 5, 1)).error(),
              push_conflict({CloudConflict::RekeyNotRequired{RingGeneration(1),
                                                             {RingGeneration(1), Cursor(5)}}}));
    EXPECT_EQ(workspace.cursors(1, std::nullopt), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
}

// The sum of all stored bytes is held against the quota: the version from sign-up already takes
// part of the 4096 bytes, so a text of 4096 more cannot fit.
TEST(Versions, AreRefusedBeyondTheStorageQuota) {
    Policy policy;
    policy.storage_quota_bytes = 4096;
    Workspace workspace{Harness(policy)};
    const std::string large(4096, 'x');
    EXPECT_EQ(
        workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 1, large)).error(),
        push_conflict({CloudConflict::StorageQuotaExceeded{}}));
    // The refused push left the head at cursor 1, so the same basis still holds for a smaller
    // version.
    EXPECT_TRUE(workspace.push(workspace.version(WorkspaceVersionKind::Change, 1, 1, 1)));
}

TEST(Assets, AreStoredOnceAndReadBack) {
    Workspace workspace;
    const auto& token = workspace.account.device.token;
    const auto& harness = workspace.harness;
    const auto id = api::id::WorkspaceAssetPublicId::generate();
    const auto document = api::id::WorkspaceAssetDocumentId::generate();
    // Every call encrypts "avatar" anew. The conflict expected below for the same document and
    // ring depends on the two ciphertexts being different.
    const auto payload = [&](std::uint32_t ring) {
        return api::workspace::RingEncryptedPayload{
            RingGeneration(ring),
            encrypted_to({workspace.account.identity.to_recipient()}, "avatar")};
    };
    const auto put = [&](const api::id::WorkspaceAssetPublicId& asset_id,
                         const asset::PutWorkspaceAssetRequest& request) {
        return harness.empty(
            harness.request(Method::Put, {WorkspaceEndpoint{WorkspaceEndpoint::Asset{asset_id}}},
                            token, body(request)));
    };
    const auto get = [&](const api::id::WorkspaceAssetPublicId& asset_id) {
        return harness.typed<asset::GetWorkspaceAssetResponse>(harness.request(
            Method::Get, {WorkspaceEndpoint{WorkspaceEndpoint::Asset{asset_id}}}, token));
    };

    // Kept in a variable so that the same bytes can be sent twice; a second `payload(1)` would not
    // count as a repeat.
    const asset::PutWorkspaceAssetRequest stored{document, payload(1)};
    ASSERT_TRUE(put(id, stored));
    EXPECT_TRUE(put(id, stored));
    const auto read = get(id);
    ASSERT_TRUE(read) << failure_of(read);
    EXPECT_EQ(read->asset_id, id);
    EXPECT_EQ(read->payload, stored.payload);

    const CloudError id_conflict{CloudError::Conflict{{CloudConflict::AssetIdConflict{}}}};
    // An identifier stays with its document: another document is refused under it, and so are, on
    // the next line, other bytes for the same document on the same ring.
    EXPECT_EQ(put(id, {api::id::WorkspaceAssetDocumentId::generate(), payload(1)}).error(),
              id_conflict);
    EXPECT_EQ(put(id, {document, payload(1)}).error(), id_conflict);
    // The ring is checked before the asset is looked up, so a new identifier is refused as well
    // while the account is still on ring 1.
    EXPECT_EQ(
        put(api::id::WorkspaceAssetPublicId::generate(), {document, payload(2)}).error(),
        (CloudError{CloudError::Conflict{{CloudConflict::RingGeneration{RingGeneration(1)}}}}));
    EXPECT_EQ(get(api::id::WorkspaceAssetPublicId::generate()).error(),
              CloudError{CloudError::NotFound{}});

    // Re-keyed to a newer ring, the asset keeps its identifier.
    workspace.open_second_ring();
    // No snapshot has been pushed on ring 2 yet. An asset follows the account's ring, not that of
    // the workspace's newest version.
    ASSERT_TRUE(put(id, {document, payload(2)}));
    EXPECT_EQ(get(id)->payload.ring_generation.value(), 2u);
}

}  // namespace
}  // namespace orvella::devserver::testing
