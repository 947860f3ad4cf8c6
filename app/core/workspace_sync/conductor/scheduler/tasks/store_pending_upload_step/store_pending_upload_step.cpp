/*
 * Writes a workspace upload to the pending file of its basis generation and reports how the write
 * ended. pending_upload_of can first turn a submission into such an upload. start hands a record
 * of the upload to the storage command and keeps the upload in the step; update then either gives
 * it back in Stored or drops it and returns a Failed transition. An encoding error and a storage
 * write response arrive as different events, but end in the same failure type with different
 * kinds.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/store_pending_upload_step/store_pending_upload_step.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::store_pending_upload_step {

namespace {
constexpr auto store_pending_log_target =
    "workspace_sync::conductor::scheduler::tasks::store_pending_upload_step";
}  // namespace

// Two ring generations are kept apart here: that of the basis, which later picks the file, and
// that of the payload, which tells what the bytes are encrypted to. The submission is taken by
// value so that the payload, heads and bindings can be moved out of it.
WorkspaceUpload pending_upload_of(effects::document::WorkspaceVersionSubmission submission) {
    auto& draft = submission.draft;
    auto& version = draft.version;
    return {std::move(version.payload.encrypted_payload),
            {effects::document::WorkspaceUploadPhase::Pending,
             submission.operation_id,
             {submission.basis.ring_generation, submission.basis.cursor},
             version.payload.ring_generation,
             std::move(draft.checkpoint),
             std::move(version.asset_bindings)}};
}

std::string to_string(const StorePendingUploadStepEvent& event) {
    using Unencodable = StorePendingUploadStepEvent::PendingUploadUnencodable;
    // The encoding error is spelled out, while a storage response is redacted whether the write
    // succeeded or not.
    if (const auto* refused = orvella::get_if<Unencodable>(&event.value)) {
        return "PendingUploadUnencodable(" + effects::storage::stored::to_string(refused->error) +
               ")";
    }
    return "PendingUploadStored([REDACTED])";
}

StorePendingUploadStep::Started StorePendingUploadStep::start(
    WorkspaceUpload upload, const WorkspaceDirectoryPath& directory) {
    const auto& metadata = upload.metadata;
    ORVELLA_LOG_INFO(store_pending_log_target, "storing complete pending workspace upload",
                     {{"ring_generation", metadata.basis.ring_generation.value()},
                      {"operation_id", api::id::to_string(metadata.operation_id)},
                      {"asset_bindings", metadata.asset_bindings.size()}});
    // The path follows the basis generation: an upload based on ring 4 but encrypted to ring 5
    // goes to the pending file of ring 4.
    auto command = effects::storage::command::save_to<StorePendingUploadStepEvent>(
        directory.pending_upload(metadata.basis.ring_generation),
        effects::storage::files::upload::WorkspaceUploadRecord{upload},
        [](effects::storage::response::StorageWriteResponse response) {
            // This event means only that storage answered; update still has to look inside the
            // response for a write error.
            return StorePendingUploadStepEvent{
                StorePendingUploadStepEvent::PendingUploadStored{std::move(response)}};
        },
        [](effects::storage::stored::FileError error) {
            return StorePendingUploadStepEvent{
                StorePendingUploadStepEvent::PendingUploadUnencodable{std::move(error)}};
        });
    // The upload is moved into the step last, because metadata refers into it and the record above
    // is built from it.
    return Started{StorePendingUploadStep(std::move(upload)), std::move(command)};
}

// Each branch finishes the step, so one event is enough and a further attempt needs a new start.
StorePendingUploadStep::Finished StorePendingUploadStep::update(StorePendingUploadStep step,
                                                                StorePendingUploadStepEvent event) {
    using effects::storage::response::StorageWriteResponse;
    using Storage = completion::TaskFailure::Storage;
    constexpr auto operation = SyncStorageOperation::WritePendingUpload;
    if (const auto* refused =
            orvella::get_if<StorePendingUploadStepEvent::PendingUploadUnencodable>(&event.value)) {
        // The Encode kind marks a failure of the record itself, which the task wrapper does not
        // treat as one that passes with time.
        return Finished::done({StorePendingUploadStepTransition::Failed{
            {Storage{operation, effects::storage::stored::to_string(refused->error),
                     completion::StorageFailureKind::Encode}}}});
    }
    auto& stored = orvella::get<StorePendingUploadStepEvent::PendingUploadStored>(event.value);
    // A refusal by storage gets the Shell kind and keeps its cause, so that callers can set the
    // work aside and try again later.
    if (auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&stored.response.value)) {
        return Finished::done({StorePendingUploadStepTransition::Failed{
            {Storage{operation, std::move(error->message), completion::StorageFailureKind::Shell,
                     error->kind}}}});
    }
    // The stored upload goes back to the caller, who can go on with exactly what was written
    // without reading the file.
    return Finished::done({StorePendingUploadStepTransition::Stored{std::move(step.upload_)}});
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::store_pending_upload_step
