// The requests that bring the server's view into an open runtime: what they refuse, and what
// they answer at the edges of the basis.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

using documents::id::ContactId;

// The workspace inside the accepted snapshot, brought forward by the pending changes.
WorkspaceDocument with_pending(const Account& account, const EncryptedPayload& accepted_snapshot,
                               const PendingUpload& pending) {
    // The pending changes are opened on top of the snapshot, so the document's heads must equal
    // the ones the upload claims. The check does not stop the test: the workspace is still
    // returned and compared by the caller.
    auto document = account.open(accepted_snapshot, pending.encrypted_changes);
    EXPECT_EQ(engine::heads_text(document.heads()), pending.heads);
    return *engine::hydrate_document(document);
}

// What a newer app wrote, whole and as the one change since the accepted document.
struct Newer {
    std::string what;
    EncryptedPayload whole;
    EncryptedPayload change;
    DocumentRuntimeError refusal;
    // Whether applying it merges it before the refusal: a save that does not read merges nothing.
    bool merged;
};

// Two newer kinds of data go through four routes, each on a fresh device that already holds the
// accepted document. Each refusal must name its cause, and an empty apply afterwards shows what
// the refused request left in the document.
TEST_F(OpenDevice, ANewerSchemaOrSaveFormatIsRefusedWhicheverWayItArrives) {
    // The accepted document raised to schema 2 by a newer app.
    auto newer = crdt::Document::load(*account.identity().decrypt(snapshot));
    // The heads are read before the put, because save_since(base) must hold the version change.
    // Read after the commit, they would already cover it.
    const auto base = newer->heads();
    ASSERT_TRUE(newer->put(crdt::root, "version", std::uint64_t{2}));
    newer->commit();
    // An edit saved by an app whose saves are of the format after the newest this one reads.
    auto edited = crdt::Document::load(*account.identity().decrypt(snapshot));
    ASSERT_TRUE(edited->put(crdt::root, "edited", std::string_view("by a newer app")));
    edited->commit();
    // The save comes in by value, so the bytes of the caller's save stay as they were. One byte is
    // overwritten, and at() throws if the save is too short to have it.
    const auto newer_format = [](std::vector<std::uint8_t> save) {
        save.at(4) = 6;
        return save;
    };
    // The schema row refuses with versions 2 and 1, found and supported. In the save format row
    // both versions are 1, so it is the third member, true, that tells this refusal from one about
    // the schema.
    const std::vector<Newer> newers{
        {"schema",
         account.encrypt(newer->save()),
         account.encrypt(*newer->save_since(base)),
         {DocumentRuntimeError::UnsupportedSchema{{2}, {1}}},
         true},
        {"save format",
         account.encrypt(newer_format(edited->save())),
         account.encrypt(newer_format(*edited->save_since(base))),
         {DocumentRuntimeError::UnsupportedSchema{{1}, {1}, true}},
         false},
    };

    struct Case {
        std::string route;
        std::function<DocumentRuntimeError(Device&, const Newer&)> bring;
        // Hydrating replaces nothing when it fails; versions merged before the failure stay.
        bool hydrates;
    };
    const std::vector<Case> cases{
        {"hydrate from the newer snapshot",
         [&](Device& d, const Newer& n) { return failed(d.hydrate(n.whole, {})); }, true},
        {"hydrate with the newer change as stored upload",
         [&](Device& d, const Newer& n) {
             // The snapshot and heads here are the readable ones, so the refusal can come from
             // nothing but the stored upload.
             return failed(d.hydrate(snapshot, accepted.heads, n.change));
         },
         true},
        {"apply the newer change",
         [&](Device& d, const Newer& n) {
             return failed(d.apply({server_version(WorkspaceVersionKind::Change, n.change)}));
         },
         false},
        {"apply the newer snapshot",
         [&](Device& d, const Newer& n) {
             return failed(d.apply({server_version(WorkspaceVersionKind::Snapshot, n.whole)}));
         },
         false},
    };
    for (const auto& n : newers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(n.what + ": " + c.route);
            Device fresh(account);
            succeeded(fresh.hydrate(snapshot, accepted.heads));
            const auto session = fresh.session;
            EXPECT_EQ(c.bring(fresh, n), n.refusal);
            EXPECT_EQ(fresh.session, session);
            // An apply with no versions brings nothing in, so its answer shows the state that the
            // refused request left behind.
            const auto after = fresh.apply({});
            // Of the eight combinations, two take the else branch: the newer schema applied as a
            // change and as a snapshot. There the merge came before the refusal, so the document
            // now holds schema 2 and even an empty apply is refused. The save format rows never
            // merged, and a failed hydrate replaced nothing, so those still answer the accepted
            // workspace.
            if (c.hydrates || !n.merged) {
                EXPECT_EQ(succeeded(after).workspace, accepted.workspace);
                EXPECT_EQ(succeeded(after).base_heads, accepted.heads);
                EXPECT_FALSE(succeeded(after).pending_upload);
            } else {
                EXPECT_EQ(failed(after), n.refusal);
            }
        }
    }
}

// The removed asset is referenced by an edit saved on the device and not by the accepted snapshot.
// Re-keying therefore has to clear the reference in the pending changes, while the basis keeps its
// heads and content.
TEST_F(OpenDevice, ReKeyingClearsAReferenceOnlyAPendingEditHolds) {
    const auto removed = api::id::WorkspaceAssetDocumentId::generate();
    const auto added = ContactId::generate();
    struct Case {
        std::string holder;
        WorkspaceDocument edit;
        WorkspaceDocument cleared;
    };
    // Both cases start as copies of the accepted workspace, so each sets just what differs. The
    // first leaves `cleared` untouched: with the avatar gone, the workspace equals the accepted
    // one again.
    std::vector<Case> cases(2, {"", accepted.workspace, accepted.workspace});
    cases[0].holder = "the user's avatar";
    cases[0].edit.user_avatar = avatar(removed);
    cases[1].holder = "a new contact's avatar";
    cases[1].edit.insert_contact(added, contact("Ann", avatar(removed)));
    // The contact itself survives the clearing; it loses its avatar and nothing else.
    cases[1].cleared.insert_contact(added, contact("Ann"));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        Device fresh(account);
        succeeded(fresh.hydrate(snapshot, accepted.heads));
        ASSERT_TRUE(succeeded(fresh.save(c.edit, accepted.heads, 1)).encrypted_changes);

        const auto rekeyed = succeeded(fresh.rekey(account.ring(), {removed}));
        EXPECT_EQ(rekeyed.workspace, c.cleared);
        // Unchanged base heads and an unchanged accepted workspace show that the clearing went
        // into the pending upload, not into the basis.
        EXPECT_EQ(rekeyed.base_heads, accepted.heads);
        EXPECT_EQ(account.open(rekeyed.accepted_snapshot), accepted.workspace);
        ASSERT_TRUE(rekeyed.pending_upload);
        EXPECT_EQ(with_pending(account, rekeyed.accepted_snapshot, *rekeyed.pending_upload),
                  c.cleared);
    }
}

TEST_F(OpenDevice, ConsolidatingAtTheLocalHeadsLeavesNothingPending) {
    struct Case {
        std::string name;
        std::vector<std::string> saved_contexts;
        bool at_local_heads;
    };
    // The last row is the counterexample: the acknowledgement names the basis the device already
    // had, so the save made since must stay pending.
    const std::vector<Case> cases{
        {"nothing saved", {}, true},
        {"one save", {"one"}, true},
        {"two saves on one branch", {"one", "two"}, true},
        {"one save, acknowledged at the old basis", {"one"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device fresh(account);
        succeeded(fresh.hydrate(snapshot, accepted.heads));
        auto local = accepted.workspace;
        auto local_heads = accepted.heads;
        std::uint64_t generation = 0;
        for (const auto& context : c.saved_contexts) {
            local.user_context = context;
            // Every save names the accepted heads as its base, even the second, whose projection
            // already contains the first edit. The heads kept are those of the last save; with
            // nothing saved they stay the accepted ones, and the acknowledgement names the basis
            // itself.
            local_heads = succeeded(fresh.save(local, accepted.heads, ++generation)).heads;
        }

        const auto consolidated =
            succeeded(fresh.consolidate(c.at_local_heads ? local_heads : accepted.heads));
        EXPECT_EQ(consolidated.workspace, local);
        if (c.at_local_heads) {
            EXPECT_FALSE(consolidated.pending_upload);
            EXPECT_EQ(consolidated.base_heads, local_heads);
            // The basis has moved: the returned snapshot alone, with no changes on top, reads as
            // the local workspace.
            EXPECT_EQ(account.open(consolidated.accepted_snapshot), local);
        } else {
            ASSERT_TRUE(consolidated.pending_upload);
            EXPECT_EQ(consolidated.pending_upload->heads, local_heads);
            EXPECT_EQ(consolidated.base_heads, accepted.heads);
            EXPECT_EQ(account.open(consolidated.accepted_snapshot), accepted.workspace);
        }
    }
}

TEST_F(OpenDevice, AChangeThatDoesNotOpenOrLoadIsKeptOutAndTheRestOfThePageApplies) {
    // Enough one-edit versions from another device to be opened side by side.
    Device other(account);
    succeeded(other.hydrate(snapshot, accepted.heads));
    auto remote = accepted.workspace;
    std::vector<api::workspace::versions::WorkspaceVersion> page;
    constexpr std::size_t versions = 48;
    for (std::size_t i = 0; i < versions; ++i) {
        remote.user_context = "remote " + std::to_string(i);
        const auto saved = succeeded(other.save(remote, accepted.heads, i + 1));
        page.push_back(server_version(WorkspaceVersionKind::Change, *saved.encrypted_changes));
        // Consolidating empties the pending changes, so the next save's changes hold one edit.
        // Otherwise each version would carry the earlier ones too, and the last could hide that
        // one before it had not been applied.
        succeeded(other.consolidate(saved.heads));
    }
    // What a broken or hostile client pushed between them: a rename nobody could read.
    Device hostile(account);
    succeeded(hostile.hydrate(snapshot, accepted.heads));
    auto renamed = accepted.workspace;
    renamed.network_name = "Forged circle";
    // The plain bytes of a valid change are kept, so that each case below can spoil one thing: the
    // key, the ciphertext or the content.
    const auto forged = *account.identity().decrypt(
        *succeeded(hostile.save(renamed, accepted.heads, 1)).encrypted_changes);
    const Recipients stranger{{Identity::generate().to_recipient()}};
    auto flipped = account.encrypt(forged).bytes();
    // XOR with 1 always alters the byte, so the ciphertext is sure to differ from the one that was
    // sealed.
    flipped.at(flipped.size() - 2) ^= 0x01;
    struct Case {
        std::string name;
        EncryptedPayload unreadable;
    };
    // Sealed to the ring's keys, as anyone holding them can seal, but no change.
    auto cut = forged;
    cut.resize(cut.size() / 2);
    const std::vector<Case> cases{
        {"sealed to another key", *stranger.encrypt(forged)},
        {"one byte of its ciphertext changed", *EncryptedPayload::from_bytes(flipped)},
        {"opens to bytes that are no change", account.encrypt({0xde, 0xad, 0xbe, 0xef})},
        {"opens to the rename cut in half", account.encrypt(cut)},
    };
    // The unreadable version goes in after 29 good ones and before the other 19, so the test would
    // notice if applying stopped at it.
    constexpr std::size_t unreadable_at = 29;
    for (const auto& c : cases) {
        for (const bool with_local_edit : {false, true}) {
            SCOPED_TRACE(c.name + (with_local_edit ? ", beside a local edit" : ", nothing local"));
            auto served = page;
            served.insert(served.begin() + unreadable_at,
                          server_version(WorkspaceVersionKind::Change, c.unreadable));
            for (std::size_t i = 0; i < served.size(); ++i) {
                // Cursors run from 10 in page order, which gives the unreadable version cursor 39.
                // It is the one value expected in unreadable_versions.
                served[i].cursor =
                    api::workspace::versions::Cursor(static_cast<std::uint32_t>(i + 10));
            }
            Device fresh(account);
            succeeded(fresh.hydrate(snapshot, accepted.heads));
            // `remote` ended the loop with the context "remote 47", so equality needs the versions
            // after the unreadable one as well. The network name is the accepted one, so a rename
            // that slipped in would fail here. The local edit changes the last name, a field the
            // page never touches, so both sides survive the merge.
            auto expected = remote;
            if (with_local_edit) {
                auto local = accepted.workspace;
                local.user_last_name = "Local";
                succeeded(fresh.save(local, accepted.heads, 1));
                expected.user_last_name = local.user_last_name;
            }
            const auto applied = succeeded(fresh.apply(served));
            EXPECT_EQ(applied.unreadable_versions, std::vector{served[unreadable_at].cursor});
            EXPECT_EQ(applied.workspace, expected);
            EXPECT_EQ(applied.pending_upload.has_value(), with_local_edit);
            // The accepted snapshot holds the server's versions alone; the local edit stays in the
            // pending upload.
            EXPECT_EQ(account.open(applied.accepted_snapshot), remote);
        }
    }
}

TEST_F(OpenDevice, RequestsOfAStaleSessionAreRefusedAndChangeNothing) {
    const auto saved = succeeded(device.save(edited("local"), accepted.heads, 1));
    // What another run of this account made: a version, and an upload not accepted yet.
    Device other(account);
    succeeded(other.hydrate(snapshot, accepted.heads));
    auto renamed = accepted.workspace;
    renamed.user_first_name = "Augusta";
    const auto version = *succeeded(other.save(renamed, accepted.heads, 1)).encrypted_changes;
    renamed.network_name = "Circle";
    // Nothing was consolidated between the two saves, so this upload holds both the first name and
    // the network name.
    const auto upload = *succeeded(other.save(renamed, accepted.heads, 2)).encrypted_changes;

    // A freshly generated id matches no session the runtime has opened.
    const auto stale = SessionId::generate();
    const auto trace = DocumentTrace::from_task(7, stale);
    // The label the refusal echoes, and the refusal.
    const auto refused = [](const auto& reply) {
        return std::pair{reply.label, failed(reply).to_string()};
    };
    struct Case {
        std::string request;
        std::function<std::pair<DocumentTrace, std::string>()> send;
    };
    // Apart from the session, the requests carry real content: a loadable version, the heads of
    // the device's own save, and another device's upload. Had one of them been carried out, the
    // checks at the end would see a merged name or an emptied pending upload.
    const std::vector<Case> cases{
        {"apply versions",
         [&] {
             return refused(device.send<ApplyVersionsResponse>(
                 ApplyVersionsRequest{{server_version(WorkspaceVersionKind::Change, version)},
                                      account.ring(),
                                      account.unlock(),
                                      std::nullopt,
                                      trace}));
         }},
        {"consolidate acknowledgement",
         [&] {
             return refused(device.send<ConsolidateAckResponse>(
                 ConsolidateAckRequest{saved.heads, account.ring(), trace}));
         }},
        {"re-key workspace",
         [&] {
             return refused(device.send<RekeyWorkspaceResponse>(
                 RekeyWorkspaceRequest{Recipients{{Identity::generate().to_recipient()}},
                                       {},
                                       stored_upload(upload),
                                       trace}));
         }},
    };
    const auto refusal = "stale session: runtime session " + to_string(stale) + " is stale";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        // The reply must echo the label it was sent, stale session included, along with the
        // refusal text.
        EXPECT_EQ(c.send(), std::pair(trace, refusal));
    }

    const auto current = succeeded(device.apply({}));
    EXPECT_EQ(current.workspace, *saved.workspace);
    EXPECT_EQ(current.base_heads, accepted.heads);
    EXPECT_EQ(account.open(current.accepted_snapshot), accepted.workspace);
    ASSERT_TRUE(current.pending_upload);
    EXPECT_EQ(current.pending_upload->heads, saved.heads);
}

}  // namespace
}  // namespace orvella::document_runtime::testing
