// A save writes on the runtime's document itself while that document is the save's branch, and
// on a fork of it once the document holds more: either way it answers the merged workspace, and
// when it fails it leaves the document as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

// A save's answer and what its changes hold, read on top of `snapshot`: `expected` both.
void expect_saved_as(auto& account, const auto& snapshot, const SavedWorkspace& saved,
                     const WorkspaceDocument& expected) {
    EXPECT_EQ(*saved.workspace, expected);
    ASSERT_TRUE(saved.encrypted_changes);
    EXPECT_EQ(engine::hydrate_document(account.open(snapshot, *saved.encrypted_changes)), expected);
}

// An apply's answer and its pending upload, read on top of its snapshot: `expected` both.
void expect_applied_as(auto& account, const auto& applied, const WorkspaceDocument& expected) {
    EXPECT_EQ(applied.workspace, expected);
    ASSERT_TRUE(applied.pending_upload);
    EXPECT_EQ(engine::hydrate_document(account.open(applied.accepted_snapshot,
                                                    applied.pending_upload->encrypted_changes)),
              expected);
}

TEST_F(OpenDevice, SavesOnABaseOlderThanARemoteChangeAnswerTheMergedWorkspace) {
    Device other(account);
    succeeded(other.hydrate(snapshot, accepted.heads));
    auto renamed = accepted.workspace;
    renamed.user_first_name = "Augusta";
    const auto remote = *succeeded(other.save(renamed, accepted.heads, 1)).encrypted_changes;

    auto projection = edited("one");
    succeeded(device.save(projection, accepted.heads, 1));
    const auto applied =
        succeeded(device.apply({server_version(WorkspaceVersionKind::Change, remote)}));
    ASSERT_EQ(applied.workspace.user_first_name, "Augusta");

    // The sync side goes on editing the projection it read before the remote change.
    std::uint64_t generation = 1;
    SavedWorkspace saved;
    for (const std::string network : {"Circle", "Ring"}) {
        SCOPED_TRACE(network);
        projection.network_name = network;
        auto merged = applied.workspace;
        merged.network_name = network;
        saved = succeeded(device.save(projection, accepted.heads, ++generation));
        ASSERT_NO_FATAL_FAILURE(expect_saved_as(account, applied.accepted_snapshot, saved, merged));
    }
    // The merged workspace, saved on the heads it was read at, records nothing.
    const auto again = succeeded(device.save(*saved.workspace, saved.heads, ++generation));
    EXPECT_EQ(again.heads, saved.heads);
    EXPECT_EQ(*again.workspace, *saved.workspace);
}

TEST_F(OpenDevice, AFailedSaveLeavesNoChangeBehind) {
    auto newer_schema = edited("from a newer app");
    newer_schema.version = {2};
    struct Case {
        std::string name;
        Recipients recipients;
        WorkspaceDocument projection;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"no recipients", Recipients{}, edited("unsent"), "encrypt: NoRecipients"},
        {"a newer schema", account.ring(), newer_schema,
         "workspace schema 2 requires a newer app (supported schema: 1)"},
    };
    for (const auto& c : cases) {
        // On the document as hydrated, and on the branch of an earlier save.
        for (const bool after_a_save : {false, true}) {
            SCOPED_TRACE(c.name + (after_a_save ? " after a save" : ""));
            Device fresh(account);
            succeeded(fresh.hydrate(snapshot, accepted.heads));
            auto kept = accepted.workspace;
            auto kept_heads = accepted.heads;
            std::uint64_t generation = 1;
            if (after_a_save) {
                const auto saved = succeeded(fresh.save(edited("saved"), accepted.heads, 1));
                kept = *saved.workspace;
                kept_heads = saved.heads;
                ++generation;
            }
            const auto refused = fresh.send<SaveWorkspaceResponse>(
                SaveWorkspaceRequest{accepted.heads, c.recipients,
                                     std::make_shared<const WorkspaceDocument>(c.projection),
                                     fresh.trace(), generation, std::nullopt});
            EXPECT_EQ(failed(refused).to_string().rfind(c.failure, 0), 0U)
                << failed(refused).to_string();

            const auto unchanged = succeeded(fresh.save(kept, accepted.heads, generation));
            EXPECT_EQ(unchanged.heads, kept_heads);
            EXPECT_EQ(*unchanged.workspace, kept);
            EXPECT_EQ(unchanged.encrypted_changes.has_value(), after_a_save);
        }
    }
}

// Another device's second change, stored as the device's upload without the first one, which it
// waits for: the device is hydrated with it, and the other device's workspace and first save come
// back.
class OpenDeviceWaiting : public OpenDevice {
  protected:
    struct Waiting {
        WorkspaceDocument remote;
        SavedWorkspace first;
    };
    Waiting hydrate_waiting_for_a_change() {
        Device other(account);
        succeeded(other.hydrate(snapshot, accepted.heads));
        auto remote = accepted.workspace;
        remote.user_first_name = "Augusta";
        auto first = succeeded(other.save(remote, accepted.heads, 1));
        succeeded(other.consolidate(first.heads));
        remote.network_name = "Circle";
        const auto second = *succeeded(other.save(remote, first.heads, 2)).encrypted_changes;
        EXPECT_EQ(succeeded(device.hydrate(snapshot, accepted.heads, second)).workspace,
                  accepted.workspace);
        return {std::move(remote), std::move(first)};
    }
};

TEST_F(OpenDeviceWaiting, SavesKeepAChangeThatWaitsForItsDependency) {
    const auto [remote, first] = hydrate_waiting_for_a_change();

    const auto local = edited("local");
    const auto refused = device.send<SaveWorkspaceResponse>(SaveWorkspaceRequest{
        accepted.heads, Recipients{}, std::make_shared<const WorkspaceDocument>(local),
        device.trace(), 1, std::nullopt});
    EXPECT_EQ(failed(refused).to_string(), "encrypt: NoRecipients");
    EXPECT_EQ(*succeeded(device.save(local, accepted.heads, 1)).workspace, local);

    const auto completed = succeeded(
        device.apply({server_version(WorkspaceVersionKind::Change, *first.encrypted_changes)}));
    auto expected = remote;
    expected.user_context = "local";
    EXPECT_EQ(completed.workspace, expected);
}

// A save whose pending upload the device could not store is taken back: what the runtime answers
// next, a pull's merge included, holds the earlier saves and what the server sent, not the
// refused edits; a later save builds on that, on the document itself or on a fork beside a
// remote change. Taking back a save a later one followed does nothing.
TEST_F(OpenDevice, ASaveTakenBackLeavesItsEditsOutOfEverythingAfterIt) {
    for (const bool remote_first : {false, true}) {
        SCOPED_TRACE(remote_first ? "on a fork, after a remote change" : "on the document itself");
        Device fresh(account);
        succeeded(fresh.hydrate(snapshot, accepted.heads));
        auto kept = edited("kept");
        succeeded(fresh.save(kept, accepted.heads, 1));
        if (remote_first) {
            Device other(account);
            succeeded(other.hydrate(snapshot, accepted.heads));
            auto renamed = accepted.workspace;
            renamed.user_first_name = "Augusta";
            const auto remote =
                *succeeded(other.save(renamed, accepted.heads, 1)).encrypted_changes;
            kept = succeeded(fresh.apply({server_version(WorkspaceVersionKind::Change, remote)}))
                       .workspace;
            ASSERT_EQ(kept.user_first_name, "Augusta");
        }
        auto refused = kept;
        refused.network_name = "Refused";
        succeeded(fresh.save(refused, accepted.heads, 2));
        succeeded(fresh.send<TakeBackSaveResponse>(TakeBackSaveRequest{fresh.trace(), 2}));

        const auto applied = succeeded(fresh.apply({}));
        ASSERT_NO_FATAL_FAILURE(expect_applied_as(account, applied, kept));

        auto next = kept;
        next.user_last_name = "Byron";
        const auto saved = succeeded(fresh.save(next, accepted.heads, 3));
        ASSERT_NO_FATAL_FAILURE(expect_saved_as(account, applied.accepted_snapshot, saved, next));
        // The save of generation 3 followed the one of 2: nothing is taken back.
        succeeded(fresh.send<TakeBackSaveResponse>(TakeBackSaveRequest{fresh.trace(), 2}));
        EXPECT_EQ(succeeded(fresh.apply({})).workspace, next);
    }
}

// A refused save is taken back whole, not undone by a change of its own: an undo is concurrent
// with another device's change made without the save, and would win over it on a field both
// wrote. So whether the device pulled that change before the refusal (the save was written on a
// fork, beside a change the window has not taken or has taken into its projection) or pulls it
// after (the save was written on the document itself), what the device answers next holds the
// remote change and the earlier save and none of the refused edits: a pull that rewrites the
// pending upload, then the window's next save on the same base.
TEST_F(OpenDevice, ASaveTakenBackKeepsEveryChangeBesideIt) {
    using Edit = void (*)(WorkspaceDocument&);
    const Edit augusta = [](WorkspaceDocument& workspace) {
        workspace.user_first_name = "Augusta";
    };
    const Edit remote_network = [](WorkspaceDocument& workspace) {
        workspace.network_name = "Remote";
    };
    const Edit refused_name = [](WorkspaceDocument& workspace) {
        workspace.user_first_name = "Refused";
    };
    const Edit refused_network = [](WorkspaceDocument& workspace) {
        workspace.network_name = "Refused";
    };
    // When the device pulls the remote change: before the refused save, also taking it into the
    // window's projection, or after the save was taken back.
    enum class Pulled { Before, TakenBefore, After };
    const struct {
        std::string name;
        Edit remote;
        Pulled pulled;
        Edit refused;
    } cases[] = {
        {"a remote change elsewhere", augusta, Pulled::Before, refused_network},
        {"a remote change to the field refused", remote_network, Pulled::Before, refused_network},
        {"a remote change the window took, refused over", augusta, Pulled::TakenBefore,
         refused_name},
        {"a remote change the window took, refused elsewhere", augusta, Pulled::TakenBefore,
         refused_network},
        {"a remote change elsewhere, pulled after", augusta, Pulled::After, refused_network},
        {"a remote change to the field refused, pulled after", remote_network, Pulled::After,
         refused_network},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Device fresh(account);
        succeeded(fresh.hydrate(snapshot, accepted.heads));
        const auto kept = edited("kept");
        succeeded(fresh.save(kept, accepted.heads, 1));
        Device other(account);
        succeeded(other.hydrate(snapshot, accepted.heads));
        auto theirs = accepted.workspace;
        c.remote(theirs);
        const auto remote =
            server_version(WorkspaceVersionKind::Change,
                           *succeeded(other.save(theirs, accepted.heads, 1)).encrypted_changes);
        auto expected = kept;
        c.remote(expected);
        if (c.pulled != Pulled::After) {
            ASSERT_EQ(succeeded(fresh.apply({remote})).workspace, expected);
        }

        const auto projection = c.pulled == Pulled::TakenBefore ? expected : kept;
        auto refused = projection;
        c.refused(refused);
        succeeded(fresh.save(refused, accepted.heads, 2));
        succeeded(fresh.send<TakeBackSaveResponse>(TakeBackSaveRequest{fresh.trace(), 2}));

        theirs.user_last_name = "King";
        std::vector<api::workspace::versions::WorkspaceVersion> versions{
            server_version(WorkspaceVersionKind::Change,
                           *succeeded(other.save(theirs, accepted.heads, 2)).encrypted_changes)};
        if (c.pulled == Pulled::After) {
            versions.insert(versions.begin(), remote);
        }
        const auto pulled = succeeded(fresh.apply(std::move(versions)));
        expected.user_last_name = "King";
        ASSERT_NO_FATAL_FAILURE(expect_applied_as(account, pulled, expected));

        auto next = projection;
        next.user_context = "next";
        expected.user_context = "next";
        const auto saved = succeeded(fresh.save(next, accepted.heads, 3));
        ASSERT_NO_FATAL_FAILURE(
            expect_saved_as(account, pulled.accepted_snapshot, saved, expected));
    }
}

// Taking a save back keeps a change that waits for its dependency: it applies once that arrives.
TEST_F(OpenDeviceWaiting, ASaveTakenBackKeepsAChangeThatWaitsForItsDependency) {
    const auto [remote, first] = hydrate_waiting_for_a_change();

    succeeded(device.save(edited("refused"), accepted.heads, 1));
    succeeded(device.send<TakeBackSaveResponse>(TakeBackSaveRequest{device.trace(), 1}));

    const auto completed = succeeded(
        device.apply({server_version(WorkspaceVersionKind::Change, *first.encrypted_changes)}));
    EXPECT_EQ(completed.workspace, remote);
}

}  // namespace
}  // namespace orvella::document_runtime::testing
