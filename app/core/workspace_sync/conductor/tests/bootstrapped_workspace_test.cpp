// The upload drain recovered at start-up from the outbox found on disk.
#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"

#include <gtest/gtest.h>

#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::document::WorkspaceUploadPhase;

// Runs a table of stored uploads through from_validated_uploads and compares the optional drain
// that comes back. Each row supplies a pending upload, an in-flight one, both or neither, and the
// two uploads carry different bindings so that the result shows which one was read. The generation
// passed in comes back unchanged, and the two flags record which uploads were found.
TEST(RecoveredWorkspaceUploadDrain, TheInflightUploadsBindingsWinAndNothingStoredMeansNoDrain) {
    namespace samples = effects::storage::files::testing;
    const auto pending =
        samples::workspace_upload(WorkspaceUploadPhase::Pending, {}, {samples::binding('1')});
    const auto inflight =
        samples::workspace_upload(WorkspaceUploadPhase::Inflight, {}, {samples::binding('2')});
    const api::ring::RingGeneration generation(3);
    struct Case {
        const char* name;
        std::optional<effects::document::WorkspaceUpload> pending;
        std::optional<effects::document::WorkspaceUpload> inflight;
        std::optional<RecoveredWorkspaceUploadDrain> drain;
    };
    // In the last row the pending upload holds binding 1 and the in-flight one binding 2. The
    // expected drain carries binding 2 with both flags true, so the pending upload is reported
    // even though its bindings are not used.
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt},
        {"pending only", pending, std::nullopt,
         RecoveredWorkspaceUploadDrain{pending.metadata.asset_bindings, generation, true, false}},
        {"in flight only", std::nullopt, inflight,
         RecoveredWorkspaceUploadDrain{inflight.metadata.asset_bindings, generation, false, true}},
        {"both", pending, inflight,
         RecoveredWorkspaceUploadDrain{inflight.metadata.asset_bindings, generation, true, true}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(RecoveredWorkspaceUploadDrain::from_validated_uploads(generation, entry.pending,
                                                                        entry.inflight),
                  entry.drain)
            << entry.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
