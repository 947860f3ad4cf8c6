// The texts of the failures that end a sync task, and the failure reason and cause each becomes.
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

// Each row is checked twice: for its exact text, and for the FailureReason made from it, which
// must equal one built from that same text and the expected cause.
TEST(WorkspaceFailure, EachCaseNamesWhatFailedAndBecomesAFailureReasonWithItsCause) {
    // Shared by the Cloud and NetworkExhausted rows, so their texts differ only in the operation
    // and the wording around the error, while both end in the Server cause.
    const effects::http::types::CloudError offline{
        effects::http::types::CloudError::NetworkError{"connection refused"}};
    using model::initialized::authenticated::failed::StoppedCause;
    // In each row the outer braces build the WorkspaceFailure and the inner expression picks the
    // alternative its variant holds.
    struct Case {
        WorkspaceFailure failure;
        std::string text;
        // What the stopped screen tells the person.
        StoppedCause cause;
    };
    // The runtime and server rows take the tail of their text from the error's own to_string, so
    // only the words before it are pinned here. For runtime errors the cause follows the error,
    // not the operation: Encrypt gives Unexplained, Decrypt gives UnreadableData for documents and
    // assets alike. The four Storage rows share one operation and vary kind and site. "busy"
    // leaves both at their defaults, NotWritable and Shell, and gives NotWritable; "missing" and
    // "too large" have that same kind, yet their sites, Record and Encode, turn the cause into
    // UnreadableData and Unexplained.
    const Case cases[] = {
        {{WorkspaceFailure::ImpossibleResult{"pulling workspace versions",
                                             SyncTaskResultKind::StorageRingWrite}},
         "pulling workspace versions produced impossible storage ring write",
         StoppedCause::Unexplained},
        {{WorkspaceFailure::DocumentRuntime{SyncTaskResultKind::SaveWorkspace,
                                            {DocumentRuntimeError::Encrypt{"no recipients"}}}},
         "save workspace document runtime failed: " +
             DocumentRuntimeError{DocumentRuntimeError::Encrypt{"no recipients"}}.to_string(),
         StoppedCause::Unexplained},
        {{WorkspaceFailure::DocumentRuntime{SyncTaskResultKind::ApplyVersions,
                                            {DocumentRuntimeError::Decrypt{"bad tag"}}}},
         "apply versions document runtime failed: " +
             DocumentRuntimeError{DocumentRuntimeError::Decrypt{"bad tag"}}.to_string(),
         StoppedCause::UnreadableData},
        {{WorkspaceFailure::AssetRuntime{SyncTaskResultKind::HydrateWorkspaceAsset,
                                         {effects::asset::AssetRuntimeError::Decrypt{"bad key"}}}},
         "hydrate workspace asset asset runtime failed: " +
             effects::asset::AssetRuntimeError{
                 effects::asset::AssetRuntimeError::Decrypt{"bad key"}}
                 .to_string(),
         StoppedCause::UnreadableData},
        {{WorkspaceFailure::Storage{SyncStorageOperation::DeleteInflightUpload, "busy"}},
         "delete inflight upload storage failed: busy",
         StoppedCause::NotWritable},
        {{WorkspaceFailure::Storage{SyncStorageOperation::DeleteInflightUpload, "no space",
                                    effects::storage::StorageFailureKind::DiskFull}},
         "delete inflight upload storage failed: no space",
         StoppedCause::DiskFull},
        {{WorkspaceFailure::Storage{SyncStorageOperation::DeleteInflightUpload, "missing",
                                    effects::storage::StorageFailureKind::NotWritable,
                                    scheduler::StorageFailureSite::Record}},
         "delete inflight upload storage failed: missing",
         StoppedCause::UnreadableData},
        {{WorkspaceFailure::Storage{SyncStorageOperation::DeleteInflightUpload, "too large",
                                    effects::storage::StorageFailureKind::NotWritable,
                                    scheduler::StorageFailureSite::Encode}},
         "delete inflight upload storage failed: too large",
         StoppedCause::Unexplained},
        {{WorkspaceFailure::Cloud{SyncTaskResultKind::PushVersion, offline}},
         "push version server failed: " + effects::http::types::to_string(offline),
         StoppedCause::Server},
        {{WorkspaceFailure::NetworkExhausted{SyncTaskResultKind::PullWorkspaceVersions, offline}},
         "pull workspace versions network failed after retry: " +
             effects::http::types::to_string(offline),
         StoppedCause::Server},
        {{WorkspaceFailure::MissingUpload{effects::document::WorkspaceUploadPhase::Inflight}},
         "missing inflight upload",
         StoppedCause::Unexplained},
    };
    for (const auto& entry : cases) {
        // The unqualified call is found through the argument's namespace, scheduler.
        EXPECT_EQ(to_string(entry.failure), entry.text);
        EXPECT_EQ(FailureReason::from(entry.failure), FailureReason::from(entry.text, entry.cause));
    }
}

// An unsupported schema is the document error that does not end as a text with a cause: the reason
// has an alternative of its own that holds the two versions as numbers.
TEST(WorkspaceFailure, AWorkspaceFromANewerAppKeepsBothSchemaVersions) {
    // The workspace's version comes first, 3, then the one this app supports, 1. They differ so
    // that swapping them on the way would fail the test.
    const WorkspaceFailure failure{WorkspaceFailure::DocumentRuntime{
        SyncTaskResultKind::ApplyVersions, {DocumentRuntimeError::UnsupportedSchema{{3}, {1}}}}};
    // The parentheses around the expected value are needed: the preprocessor splits macro
    // arguments at commas that only braces enclose.
    EXPECT_EQ(FailureReason::from(failure),
              (FailureReason{FailureReason::UnsupportedSchema{{3}, {1}}}));
    // The text keeps the usual operation prefix, and here the error's own wording is spelled out
    // in full, unlike in the table above.
    EXPECT_EQ(to_string(failure),
              "apply versions document runtime failed: workspace schema 3 requires a newer app "
              "(supported schema: 1)");
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
