/*
 * Moves a pending upload to the in-flight record in two storage steps, a write and then a delete,
 * one command at a time. start issues the write, update checks its result and calls resume for the
 * delete, and the delete's result completes the promotion with the upload handed back as Stored. A
 * storage error at either step, or a result that does not belong to the current step, completes it
 * as Failed. The upload travels by move inside the state, so the state returned by one call has to
 * be passed into the next.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/promoting_pending.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace promoting_pending {

namespace {

constexpr auto promoting_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";

using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageWriteResponse;

// Shared by both steps: keeps the storage layer's message and cause next to the operation that
// failed. The result has no upload in it.
PromotingPending::Outcome promotion_failed(SyncStorageOperation operation, std::string error,
                                           effects::storage::StorageFailureKind cause) {
    return PromotingPending::Outcome::completing(
        {StorePendingUploadStepTransition::Failed{{completion::TaskFailure::Storage{
            operation, std::move(error), completion::StorageFailureKind::Shell, cause}}}});
}

}  // namespace

// Index 0 is InflightStored, so this and the end of update depend on the order of the cases in the
// event's Variant.
std::string to_string(const PromotingPendingEvent& event) {
    return event.value.index() == 0 ? "InflightStored([REDACTED])" : "PendingRemoved([REDACTED])";
}

std::string to_string(const PromotingPending& state) {
    const auto* name = state.value.index() == 0 ? "WritingInflight(" : "RemovingPending(";
    return name + effects::document::debug_string(state.upload()) + ")";
}

// Both steps name the field upload, so one generic visitor serves them. The reference points into
// this state and must not be used once the state has been moved from.
const WorkspaceUpload& PromotingPending::upload() const {
    return orvella::visit([](const auto& phase) -> const WorkspaceUpload& { return phase.upload; },
                          value);
}

PromotingPending::Started PromotingPending::start(WorkspaceUpload upload,
                                                  const WorkspaceDirectoryPath& directory) {
    // Set before the record is built, so the file and the state in memory agree on the phase.
    upload.metadata.phase = effects::document::WorkspaceUploadPhase::Inflight;
    // The path follows the upload's own basis ring generation, and resume picks the pending path
    // by the same value, so both steps concern one generation. The command is built before the
    // upload is moved into the state.
    auto command = effects::storage::command::save_to<PromotingPendingEvent>(
        directory.inflight_upload(upload.metadata.basis.ring_generation),
        effects::storage::files::upload::WorkspaceUploadRecord{upload},
        [](StorageWriteResponse response) {
            return PromotingPendingEvent{
                PromotingPendingEvent::InflightStored{std::move(response)}};
        });
    return Started{PromotingPending{WritingInflight{std::move(upload)}}, std::move(command)};
}

// Also the second step of a promotion begun by start: update calls it once the write has
// succeeded. The phase is left as it came.
PromotingPending::Started PromotingPending::resume(WorkspaceUpload upload,
                                                   const WorkspaceDirectoryPath& directory) {
    auto command = effects::storage::command::delete_file<PromotingPendingEvent>(
        directory.pending_upload(upload.metadata.basis.ring_generation),
        [](StorageDeleteResponse response) {
            return PromotingPendingEvent{
                PromotingPendingEvent::PendingRemoved{std::move(response)}};
        });
    return Started{PromotingPending{RemovingPending{std::move(upload)}}, std::move(command)};
}

PromotingPending::Outcome PromotingPending::update(PromotingPending state,
                                                   PromotingPendingEvent event,
                                                   const WorkspaceDirectoryPath& directory) {
    // Index 0 is WritingInflight. Each step accepts just its own event; a mismatch falls through
    // to the warning at the end.
    if (state.value.index() == 0) {
        if (auto* stored = orvella::get_if<PromotingPendingEvent::InflightStored>(&event.value)) {
            if (auto* error =
                    orvella::get_if<StorageWriteResponse::WriteError>(&stored->response.value)) {
                return promotion_failed(SyncStorageOperation::WriteInflightUpload,
                                        std::move(error->message), error->kind);
            }
            // Reached only when the write reported no error. Deleting any earlier could remove the
            // pending record while no in-flight copy exists.
            auto removing =
                resume(std::move(orvella::get<WritingInflight>(state.value).upload), directory);
            return Outcome::Continuing{std::move(removing.state), std::move(removing.command)};
        }
    } else if (auto* removed =
                   orvella::get_if<PromotingPendingEvent::PendingRemoved>(&event.value)) {
        if (auto* error =
                orvella::get_if<StorageDeleteResponse::DeleteError>(&removed->response.value)) {
            return promotion_failed(SyncStorageOperation::DeletePendingUpload,
                                    std::move(error->message), error->kind);
        }
        // Any response other than DeleteError counts as removed.
        return Outcome::completing({StorePendingUploadStepTransition::Stored{
            std::move(orvella::get<RemovingPending>(state.value).upload)}});
    }
    // Names the result that arrived, not the one awaited: a PendingRemoved that comes during
    // WritingInflight has index 1 and is reported as StorageDelete. Nothing has been moved out of
    // the state on this path, so the log can still print its upload.
    const auto result = event.value.index() == 0 ? SyncTaskResultKind::StorageContentWrite
                                                 : SyncTaskResultKind::StorageDelete;
    ORVELLA_LOG_WARN(promoting_log_target,
                     "pending promotion received an unexpected storage result",
                     {{"step", to_string(state)}, {"result", to_string(result)}});
    return Outcome::completing({StorePendingUploadStepTransition::Failed{
        {completion::TaskFailure::ImpossibleResult{result}}}});
}

}  // namespace promoting_pending
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
