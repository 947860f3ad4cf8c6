// Saves are recorded on a branch of the document forked at their base heads; the local edit
// generation tells a repeated save from a new one.
#include "app/middleware/document-runtime/engine/local_edits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

const std::string reused = "reconcile: local edit generation was reused for different edits";

TEST_F(OpenDevice, ASaveOfTheSameGenerationMustRepeatTheLastSaveExactly) {
    const auto first = succeeded(device.save(edited("one"), accepted.heads, 1));
    const auto repeated = succeeded(device.save(edited("one"), accepted.heads, 1));
    EXPECT_EQ(repeated.heads, first.heads);
    EXPECT_EQ(*repeated.workspace, *first.workspace);

    // Generation 1 is already recorded with "one" on the accepted heads, so another text under the
    // same number is refused.
    EXPECT_EQ(failed(device.save(edited("two"), accepted.heads, 1)).to_string(), reused);
    // The text is the same but the base is not, so a repeat has to match in its base heads as well
    // as its projection.
    EXPECT_EQ(failed(device.save(edited("one"), first.heads, 1)).to_string(), reused);
    EXPECT_EQ(failed(device.save(edited("two"), accepted.heads, 0)).to_string(),
              "reconcile: local edit generation moved backwards");
    // Refused saves leave the document as it was.
    EXPECT_EQ(succeeded(device.save(edited("one"), accepted.heads, 1)).heads, first.heads);
}

TEST_F(OpenDevice, SavesOnOneBaseBuildUpOnOneBranch) {
    const auto first = succeeded(device.save(edited("one"), accepted.heads, 1));
    // The second projection starts from the first answer but is saved against the original
    // accepted heads. Had the branch lost the first save, "one" would be missing from the result.
    auto projection = *first.workspace;
    projection.user_first_name = "Augusta";
    const auto second = succeeded(device.save(projection, accepted.heads, 2));
    EXPECT_EQ(*second.workspace, projection);

    // The pending changes of the second save hold the first one's too.
    ASSERT_TRUE(second.encrypted_changes);
    // Only the snapshot and the second save's changes are opened here, and that is enough to give
    // both "one" and "Augusta".
    EXPECT_EQ(engine::hydrate_document(account.open(snapshot, *second.encrypted_changes)),
              projection);
}

TEST_F(OpenDevice, ANewBaseMustHoldTheEarlierLocalEdits) {
    // The other device renames the user from the same accepted heads, so its edit and the local
    // "one" are made independently of each other.
    Device other(account);
    const auto elsewhere = succeeded(other.hydrate(snapshot, accepted.heads));
    auto renamed = elsewhere.workspace;
    renamed.user_first_name = "Augusta";
    const auto remote = succeeded(other.save(renamed, accepted.heads, 1));

    ASSERT_TRUE(succeeded(device.save(edited("one"), accepted.heads, 1)).encrypted_changes);
    const auto applied = succeeded(
        device.apply({server_version(WorkspaceVersionKind::Change, *remote.encrypted_changes)}));
    ASSERT_TRUE(applied.pending_upload);

    // These base heads include the remote rename but not the pending "one", so a save on them is
    // refused. The pending upload's heads cover both edits and are accepted below. The refused
    // save does not use up generation 2, which then succeeds with a different projection.
    EXPECT_EQ(failed(device.save(applied.workspace, applied.base_heads, 2)).to_string(),
              "reconcile: new projection base omits earlier local edits");
    auto projection = applied.workspace;
    projection.network_name = "Circle";
    const auto rebased = succeeded(device.save(projection, applied.pending_upload->heads, 2));
    EXPECT_EQ(*rebased.workspace, projection);
    EXPECT_EQ(rebased.workspace->user_first_name, "Augusta");
    EXPECT_EQ(rebased.workspace->user_context, "one");
}

}  // namespace
}  // namespace orvella::document_runtime::testing
