// Two devices of one account meet through the server's versions: each saves, uploads,
// consolidates and applies the other's versions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

using documents::id::ContactId;
using documents::workspace::ContactUpdate;

// Creating the first snapshot only answers with an encrypted payload and leaves the runtime
// unhydrated. The same device must then hydrate from that payload before it has a workspace to
// show, so the round trip covers both encryption and reading back.
TEST(TwoDevices, ANewUsersWorkspaceRoundTripsThroughTheEncryptedSnapshot) {
    const Account account;
    Device device(account);
    const auto workspace = a_new_workspace();
    const auto snapshot = succeeded(
        device.send<CreateInitialWorkspaceSnapshotResponse>(CreateInitialWorkspaceSnapshotRequest{
            account.ring(), workspace, DocumentRequestId::generate()}));
    EXPECT_FALSE(device.runtime.is_hydrated());

    const auto hydrated = succeeded(device.hydrate(snapshot, {}));
    EXPECT_EQ(hydrated.workspace, workspace);
    // Hydrating from a snapshot with an empty second argument reports no base heads, although the
    // document itself has a head.
    EXPECT_EQ(hydrated.base_heads, DocumentHeads{});
    // A single head means the history of the new document has not branched.
    EXPECT_EQ(hydrated.heads.texts.size(), 1U);
}

// A's change goes through save, upload and consolidate before B hears of it, while B's stays
// pending. B's apply therefore has to merge two changes made from the same starting point, and the
// server's list grows in the order in which the versions are accepted.
TEST(TwoDevices, ConcurrentEditsOfOneContactBothSurvive) {
    const Account account;
    auto workspace = a_new_workspace();
    const auto grace = ContactId::generate();
    workspace.insert_contact(grace, contact("Grace"));
    Device registration(account);
    const auto initial = succeeded(registration.send<CreateInitialWorkspaceSnapshotResponse>(
        CreateInitialWorkspaceSnapshotRequest{account.ring(), workspace,
                                              DocumentRequestId::generate()}));
    // The list must begin with the snapshot and keep its order, because device C later opens from
    // the whole of it. A and B already hold the snapshot and are later given just the newest
    // version.
    std::vector server{server_version(WorkspaceVersionKind::Snapshot, initial)};

    Device a(account);
    Device b(account);
    // Both devices open the same list before either edits. That is what makes the edits
    // concurrent: neither change can build on the other.
    const auto opened_a = succeeded(a.apply(server));
    const auto opened_b = succeeded(b.apply(server));
    EXPECT_EQ(opened_a.workspace, workspace);
    EXPECT_FALSE(opened_a.pending_upload);

    // A renames the contact, uploads the change and records the server's acceptance.
    auto edited_a = opened_a.workspace;
    ASSERT_TRUE(edited_a.update_contact(grace, ContactUpdate{.first_name = "Amazing Grace"}));
    // The save is told which accepted heads it starts from, and its answer carries the new heads
    // together with the encrypted changes to upload.
    const auto saved_a = succeeded(a.save(edited_a, opened_a.base_heads, 1));
    ASSERT_TRUE(saved_a.encrypted_changes);
    server.push_back(server_version(WorkspaceVersionKind::Change, *saved_a.encrypted_changes));
    // Consolidating with the heads of the uploaded save moves the accepted base up to them. The
    // base heads then equal the saved ones, the accepted snapshot opens to A's edit and nothing is
    // left to upload.
    const auto accepted_a = succeeded(a.consolidate(saved_a.heads));
    EXPECT_EQ(accepted_a.base_heads, saved_a.heads);
    EXPECT_FALSE(accepted_a.pending_upload);
    EXPECT_EQ(account.open(accepted_a.accepted_snapshot), edited_a);

    // Meanwhile B edits another field of the same contact, then downloads A's version.
    auto edited_b = opened_b.workspace;
    ASSERT_TRUE(edited_b.update_contact(grace, ContactUpdate{.context = "met at the conference"}));
    // B does not consolidate after this save, so its change is still pending when A's version
    // arrives. Consolidating here would take away the case under test.
    ASSERT_TRUE(succeeded(b.save(edited_b, opened_b.base_heads, 1)).encrypted_changes);
    const auto applied_b = succeeded(b.apply({server.back()}));
    // The accepted base advances to A's heads and the accepted snapshot holds A's edit alone. B's
    // own change shows in the workspace but stays out of the accepted state until the server has
    // it.
    EXPECT_EQ(applied_b.base_heads, saved_a.heads);
    EXPECT_EQ(account.open(applied_b.accepted_snapshot), edited_a);
    const auto& merged = applied_b.workspace.contacts.at(grace);
    // The merge works by field, not by contact: the first name comes from A and the context from
    // B. Replacing the whole contact would lose one of the two.
    EXPECT_EQ(merged.first_name, "Amazing Grace");
    EXPECT_EQ(merged.context, "met at the conference");
    ASSERT_TRUE(applied_b.pending_upload);

    // B's remaining change reaches A; both devices, and a third one starting from the server's
    // versions alone, end up with the same workspace.
    server.push_back(
        server_version(WorkspaceVersionKind::Change, applied_b.pending_upload->encrypted_changes));
    // The heads come from the pending upload that apply answered with, not from B's earlier save,
    // so what is marked as accepted is what was just sent.
    const auto accepted_b = succeeded(b.consolidate(applied_b.pending_upload->heads));
    EXPECT_FALSE(accepted_b.pending_upload);
    const auto applied_a = succeeded(a.apply({server.back()}));
    EXPECT_EQ(applied_a.workspace, applied_b.workspace);
    // A took its own change first and B's second, while B met them the other way round. Equal base
    // heads show that the order of arrival leaves no trace in the accepted history.
    EXPECT_EQ(applied_a.base_heads, accepted_b.base_heads);
    EXPECT_FALSE(applied_a.pending_upload);
    Device c(account);
    EXPECT_EQ(succeeded(c.apply(server)).workspace, applied_b.workspace);
}

// A device with nothing pending takes the other's version into its own document and reads again
// only the records it wrote. The records it knows the document holds follow them, so a later save
// that puts the earlier workspace back writes every difference.
TEST(TwoDevices, APulledVersionIsReadWhereItWroteAndLaterSavesBuildOnIt) {
    const Account account;
    auto original = a_new_workspace();
    const auto grace = ContactId::generate();
    original.insert_contact(grace, contact("Grace"));
    struct Case {
        const char* name;
        std::function<void(WorkspaceDocument&)> edit;
    };
    const Case cases[] = {
        {"a renamed contact",
         [&](WorkspaceDocument& workspace) {
             // A failed ASSERT_TRUE returns from this lambda alone, and the loop goes on. The
             // later assertion that B's save produced encrypted changes then stops the test.
             ASSERT_TRUE(
                 workspace.update_contact(grace, ContactUpdate{.first_name = "Amazing Grace"}));
         }},
        {"an added contact",
         [](WorkspaceDocument& workspace) {
             workspace.insert_contact(ContactId::generate(), contact("Ada"));
         }},
        {"a removed contact",
         [&](WorkspaceDocument& workspace) { workspace.remove_contact(grace); }},
        {"the user's own field",
         [](WorkspaceDocument& workspace) { workspace.user_context = "elsewhere"; }},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        // A new server list and two new devices are made for each shape, so one edit cannot reach
        // the next case.
        const std::vector server{
            server_version(WorkspaceVersionKind::Snapshot, account.snapshot(original))};
        Device a(account);
        Device b(account);
        const auto opened_a = succeeded(a.apply(server));
        const auto opened_b = succeeded(b.apply(server));
        auto edited = opened_b.workspace;
        shape.edit(edited);
        const auto saved_b = succeeded(b.save(edited, opened_b.base_heads, 1));
        ASSERT_TRUE(saved_b.encrypted_changes);

        // A is given the change alone, since it already holds the snapshot the change builds on.
        const auto pulled = succeeded(
            a.apply({server_version(WorkspaceVersionKind::Change, *saved_b.encrypted_changes)}));
        EXPECT_EQ(pulled.workspace, edited);
        EXPECT_EQ(account.open(pulled.accepted_snapshot), edited);
        EXPECT_FALSE(pulled.pending_upload);
        EXPECT_NE(pulled.base_heads, opened_a.base_heads);

        // This save puts back the workspace from before the pull. If A still compared against the
        // records it held then, it would find no difference and write nothing, and B's edit would
        // stay in the document.
        const auto reverted = succeeded(a.save(original, pulled.base_heads, 1));
        ASSERT_TRUE(reverted.encrypted_changes);
        // Reading the accepted snapshot with the reverting changes on top tests what was written
        // for other devices, not just what A answers about itself.
        EXPECT_EQ(engine::hydrate_document(
                      account.open(pulled.accepted_snapshot, *reverted.encrypted_changes))
                      .value(),
                  original);
    }
}

// A version that builds on one this device was never listed (a server put back to a backup,
// then pushed past this device's cursor by another) is told as waiting for changes unseen, with
// nothing of it shown; once the version it builds on arrives, both show and nothing waits.
TEST(TwoDevices, AVersionBuildingOnOneNeverListedWaitsForIt) {
    const Account account;
    const std::vector server{
        server_version(WorkspaceVersionKind::Snapshot, account.snapshot(a_new_workspace()))};
    Device a(account);
    Device b(account);
    const auto opened_a = succeeded(a.apply(server));
    EXPECT_FALSE(opened_a.waits_for_unseen_changes);
    const auto opened_b = succeeded(b.apply(server));
    auto edited = opened_b.workspace;
    edited.insert_contact(ContactId::generate(), contact("Ada"));
    const auto first = succeeded(b.save(edited, opened_b.base_heads, 1));
    // Accepting the first save before the second edit makes the second upload start from the first
    // one's heads. It carries Grace but depends on the version that added Ada.
    const auto accepted_first = succeeded(b.consolidate(first.heads));
    edited.insert_contact(ContactId::generate(), contact("Grace"));
    const auto second = succeeded(b.save(edited, accepted_first.base_heads, 2));
    ASSERT_TRUE(first.encrypted_changes && second.encrypted_changes);

    // A receives the second version first. It reports the gap and keeps showing the workspace it
    // opened with, without Grace.
    const auto ahead = succeeded(
        a.apply({server_version(WorkspaceVersionKind::Change, *second.encrypted_changes)}));
    EXPECT_TRUE(ahead.waits_for_unseen_changes);
    EXPECT_EQ(ahead.workspace, opened_a.workspace);

    // Only the first version is sent here, yet both contacts appear. The second must have been
    // kept from the earlier apply, because it is not delivered again.
    const auto caught_up = succeeded(
        a.apply({server_version(WorkspaceVersionKind::Change, *first.encrypted_changes)}));
    EXPECT_FALSE(caught_up.waits_for_unseen_changes);
    EXPECT_EQ(caught_up.workspace, edited);
}

TEST(TwoDevices, ASaveOfAnEarlierSessionIsRefusedAndChangesNothing) {
    const Account account;
    Device device(account);
    const auto snapshot = account.snapshot(a_new_workspace());
    const auto first = succeeded(device.hydrate(snapshot, {}));
    // The session is copied before the second hydrate because hydrating begins a new one. The
    // assertion below makes sure the two differ, as the refusal would otherwise prove nothing.
    const auto earlier_session = device.session;
    const auto second = succeeded(device.hydrate(snapshot, {}));
    ASSERT_NE(second.session_id, earlier_session);

    auto edited = second.workspace;
    edited.user_context = "written by a stale task";
    device.session = earlier_session;
    const auto refused = device.save(edited, first.heads, 1);
    // The refusal is labelled with the session that sent the save, not with the current one.
    EXPECT_EQ(refused.label.session_id, earlier_session);
    EXPECT_EQ(failed(refused).to_string(),
              "stale session: runtime session " + to_string(earlier_session) + " is stale");

    device.session = second.session_id;
    // Saving the unchanged workspace in the current session must leave the heads where hydrating
    // put them. Had the refused text reached the document, the workspace or the heads would differ
    // here.
    const auto saved = succeeded(device.save(second.workspace, second.heads, 1));
    EXPECT_EQ(*saved.workspace, second.workspace);
    EXPECT_EQ(saved.heads, second.heads);
}

TEST(TwoDevices, ReKeyingClearsReferencesToRemovedAssets) {
    const Account account;
    const auto removed = api::id::WorkspaceAssetDocumentId::generate();
    const auto kept = api::id::WorkspaceAssetDocumentId::generate();
    auto workspace = a_new_workspace();
    workspace.user_avatar = avatar(removed);
    const auto with_removed = ContactId::generate();
    const auto with_kept = ContactId::generate();
    workspace.insert_contact(with_removed, contact("Ann", avatar(removed)));
    workspace.insert_contact(with_kept, contact("Bob", avatar(kept)));
    Device device(account);
    const auto initial = succeeded(
        device.send<CreateInitialWorkspaceSnapshotResponse>(CreateInitialWorkspaceSnapshotRequest{
            account.ring(), workspace, DocumentRequestId::generate()}));
    const auto opened =
        succeeded(device.apply({server_version(WorkspaceVersionKind::Snapshot, initial)}));

    // The joining identity belongs to the new ring alone, so decrypting with it further down shows
    // that the snapshot was encrypted for the new recipients.
    const Identity joining = Identity::generate();
    const Recipients new_ring{{account.identity().to_recipient(), joining.to_recipient()}};
    const auto rekeyed = succeeded(device.rekey(new_ring, {removed}));

    // Two references to the removed asset must go, the user's avatar and Ann's. Bob's points to
    // the kept asset and has to survive, which rules out clearing avatars wholesale.
    auto expected = workspace;
    expected.user_avatar.reset();
    expected.contacts.at(with_removed).avatar.reset();
    EXPECT_EQ(rekeyed.workspace, expected);
    // Clearing the references is itself a change to the document, so the base heads move. It is
    // already part of the accepted snapshot, which is why no upload is pending.
    EXPECT_NE(rekeyed.base_heads, opened.base_heads);
    EXPECT_FALSE(rekeyed.pending_upload);
    const auto snapshot = crdt::Document::load(*joining.decrypt(rekeyed.accepted_snapshot));
    EXPECT_EQ(engine::hydrate_document(*snapshot), expected);
}

}  // namespace
}  // namespace orvella::document_runtime::testing
