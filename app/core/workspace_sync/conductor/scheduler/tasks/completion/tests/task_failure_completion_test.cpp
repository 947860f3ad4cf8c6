// How a kind's failure becomes the scheduler's completion: conflicts about the ring, the basis or
// the re-key are handed to the conductor as conflicts, everything else fails the task.
#include <gtest/gtest.h>

#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/sync_task_completion.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {
namespace {

using completion::TaskFailure;
using effects::http::types::CloudConflict;
using effects::http::types::CloudError;
using Kind = SyncTaskResultKind;

// Shared by the rows whose conflict carries a head, on both the input and the expected side, so
// the two can differ only through the conversion under test.
const api::client::WorkspaceHead head{api::ring::RingGeneration(4),
                                      api::workspace::versions::Cursor(12)};

// Wraps a conflict in the CloudError that a failed server call reports, which keeps the rows below
// short.
CloudError conflict(CloudConflict conflict) {
    return {CloudError::Conflict{std::move(conflict)}};
}

// The completion's text, and what it carries: the failure's text or the conflict.
std::string summary(const SyncTaskCompletion& completion) {
    // The completion's name comes first, so a failure routed to the wrong case shows in the
    // compared text even when no detail is appended.
    std::string text(to_string(completion));
    if (const auto* failed = orvella::get_if<SyncTaskCompletion::Failed>(&completion.value)) {
        text += ": " + workspace_failure_reason(failed->failure);
    } else if (const auto* ring =
                   orvella::get_if<SyncTaskCompletion::RingConflict>(&completion.value)) {
        // A ring conflict carries just the server's generation: 7 reads "ring conflict: v7".
        text += ": v" + api::number::to_string(ring->server_ring_generation);
    } else if (const auto* workspace =
                   orvella::get_if<SyncTaskCompletion::WorkspaceConflict>(&completion.value)) {
        text += ": " + effects::http::types::debug_string(workspace->conflict);
    }
    return text;
}

// One row: the failure handed in, the full summary text it must give, and a label that tells which
// row broke.
struct FailureCase {
    const char* label;
    TaskFailure failure;
    std::string expected;
};

// Runs all rows with the same task name and the same operation, PushVersion, so the expected texts
// show which input each case uses. A Cloud failure takes PushVersion, a CloudOperation keeps the
// operation it names, and ImpossibleResult is the one that mentions the task name.
TEST(TaskFailureCompletion, EachFailureBecomesItsCompletion) {
    // Expected conflict texts are built with the same debug_string that summary uses, so these
    // rows check where a conflict goes and what it carries, not its wording.
    const std::string basis_text = effects::http::types::debug_string(
        CloudConflict{CloudConflict::WorkspaceBasisSuperseded{head}});
    // Being a conflict is not enough to be handed on as one: the quota and operation id conflicts
    // stay plain failures. The snapshot row uses CloudOperation to show that a named operation
    // does not stop a conflict from being recognised. The storage row gives no kind or cause and
    // so runs with their defaults.
    const std::vector<FailureCase> cases{
        {"ring conflict",
         {TaskFailure::Cloud{
             conflict({CloudConflict::RingGeneration{api::ring::RingGeneration(7)}})}},
         "ring conflict: v7"},
        {"basis superseded",
         {TaskFailure::Cloud{conflict({CloudConflict::WorkspaceBasisSuperseded{head}})}},
         "workspace conflict: " + basis_text},
        {"snapshot required",
         {TaskFailure::CloudOperation{Kind::PushWorkspaceAsset,
                                      conflict({CloudConflict::SnapshotRequired{head}})}},
         "workspace conflict: " + effects::http::types::debug_string(
                                      CloudConflict{CloudConflict::SnapshotRequired{head}})},
        {"rekey snapshot required",
         {TaskFailure::Cloud{
             conflict({CloudConflict::RekeySnapshotRequired{api::ring::RingGeneration(5), head}})}},
         "workspace conflict: " +
             effects::http::types::debug_string(CloudConflict{
                 CloudConflict::RekeySnapshotRequired{api::ring::RingGeneration(5), head}})},
        {"rekey not required",
         {TaskFailure::Cloud{
             conflict({CloudConflict::RekeyNotRequired{api::ring::RingGeneration(4), head}})}},
         "workspace conflict: " +
             effects::http::types::debug_string(CloudConflict{
                 CloudConflict::RekeyNotRequired{api::ring::RingGeneration(4), head}})},
        {"quota is a plain failure",
         {TaskFailure::Cloud{conflict({CloudConflict::StorageQuotaExceeded{}})}},
         "failed: push version server failed: " +
             effects::http::types::to_string(conflict({CloudConflict::StorageQuotaExceeded{}}))},
        {"operation id conflict keeps the kind's operation",
         {TaskFailure::CloudOperation{Kind::PullWorkspaceAsset,
                                      conflict({CloudConflict::OperationIdConflict{}})}},
         "failed: pull workspace asset server failed: " +
             effects::http::types::to_string(conflict({CloudConflict::OperationIdConflict{}}))},
        {"server error",
         {TaskFailure::Cloud{{CloudError::ServerError{"boom"}}}},
         "failed: push version server failed: " +
             effects::http::types::to_string({CloudError::ServerError{"boom"}})},
        {"document runtime",
         {TaskFailure::DocumentRuntime{
             Kind::RekeyWorkspace,
             {effects::document::DocumentRuntimeError::Encrypt{"no recipients"}}}},
         "failed: rekey workspace document runtime failed: " +
             effects::document::DocumentRuntimeError{
                 effects::document::DocumentRuntimeError::Encrypt{"no recipients"}}
                 .to_string()},
        {"storage",
         {TaskFailure::Storage{SyncStorageOperation::WritePendingUpload, "disk full"}},
         "failed: write pending upload storage failed: disk full"},
        {"missing upload",
         {TaskFailure::MissingUpload{effects::document::WorkspaceUploadPhase::Inflight}},
         "failed: missing inflight upload"},
        {"impossible result names the task",
         {TaskFailure::ImpossibleResult{Kind::PushWorkspaceAsset}},
         "failed: pulling workspace versions produced impossible push workspace asset"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each row that differs, under its label.
    for (const auto& entry : cases) {
        EXPECT_EQ(summary(task_failure_completion("pulling workspace versions", Kind::PushVersion,
                                                  entry.failure)),
                  entry.expected)
            << entry.label;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
