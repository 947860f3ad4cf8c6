// The texts of the failures that end a sync task, and the failure reason each becomes.
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"

#include <gtest/gtest.h>

#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::document::DocumentRuntimeError;
using model::initialized::authenticated::failed::FailureReason;
using scheduler::SyncStorageOperation;
using scheduler::SyncTaskResultKind;
using scheduler::WorkspaceFailure;

TEST(WorkspaceFailure, EachCaseNamesWhatFailedAndBecomesAFailureReason) {
    const effects::http::types::CloudError offline{
        effects::http::types::CloudError::NetworkError{"connection refused"}};
    struct Case {
        WorkspaceFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {{WorkspaceFailure::ImpossibleResult{"pulling workspace versions",
                                             SyncTaskResultKind::StorageRingWrite}},
         "pulling workspace versions produced impossible storage ring write"},
        {{WorkspaceFailure::DocumentRuntime{SyncTaskResultKind::SaveWorkspace,
                                            {DocumentRuntimeError::Encrypt{"no recipients"}}}},
         "save workspace document runtime failed: " +
             DocumentRuntimeError{DocumentRuntimeError::Encrypt{"no recipients"}}.to_string()},
        {{WorkspaceFailure::AssetRuntime{SyncTaskResultKind::HydrateWorkspaceAsset,
                                         {effects::asset::AssetRuntimeError::Decrypt{"bad key"}}}},
         "hydrate workspace asset asset runtime failed: " +
             effects::asset::AssetRuntimeError{
                 effects::asset::AssetRuntimeError::Decrypt{"bad key"}}
                 .to_string()},
        {{WorkspaceFailure::Storage{SyncStorageOperation::DeleteInflightUpload, "busy"}},
         "delete inflight upload storage failed: busy"},
        {{WorkspaceFailure::Cloud{SyncTaskResultKind::PushVersion, offline}},
         "push version server failed: " + effects::http::types::to_string(offline)},
        {{WorkspaceFailure::NetworkExhausted{SyncTaskResultKind::PullWorkspaceVersions, offline}},
         "pull workspace versions network failed after retry: " +
             effects::http::types::to_string(offline)},
        {{WorkspaceFailure::MissingUpload{effects::document::WorkspaceUploadPhase::Inflight}},
         "missing inflight upload"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(to_string(entry.failure), entry.text);
        EXPECT_EQ(FailureReason::from(entry.failure), FailureReason::from(entry.text));
    }
}

TEST(WorkspaceFailure, AWorkspaceFromANewerAppKeepsBothSchemaVersions) {
    const WorkspaceFailure failure{WorkspaceFailure::DocumentRuntime{
        SyncTaskResultKind::ApplyVersions, {DocumentRuntimeError::UnsupportedSchema{{3}, {1}}}}};
    EXPECT_EQ(FailureReason::from(failure),
              (FailureReason{FailureReason::UnsupportedSchema{{3}, {1}}}));
    EXPECT_EQ(to_string(failure),
              "apply versions document runtime failed: workspace schema 3 requires a newer app "
              "(supported schema: 1)");
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
