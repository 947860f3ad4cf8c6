/*
 * Deletes the in-flight record of an upload and carries the upload and its accepted version
 * through to the end of the drain. The start sends one deletion and keeps both values in the
 * state; the single answer then either hands them on or ends in a failure, with no retry here.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/cleaning_inflight_upload.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace cleaning_inflight_upload {

namespace {
constexpr auto cleaning_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";
}  // namespace

// The answer's content is left out of the text, which is why the parameter has no name.
std::string to_string(const CleaningInflightUploadEvent& /*event*/) {
    return "InflightUploadDeleted([REDACTED])";
}

CleaningInflightUpload::Started CleaningInflightUpload::start(
    WorkspaceUpload upload, std::shared_ptr<const AcceptedWorkspaceVersion> version,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // This refers into the upload, so the log record and the path must be done with it before the
    // upload is moved into the state at the end.
    const auto& metadata = upload.metadata;
    ORVELLA_LOG_INFO(cleaning_log_target, "deleting inflight workspace upload",
                     {{"operation_id", api::id::to_string(metadata.operation_id)},
                      {"ring_generation", metadata.basis.ring_generation.value()}});
    // The path comes from the upload's own ring generation. CheckingForUpload reads the in-flight
    // record at the same path, so a successful deletion means the next check does not find this
    // upload again.
    auto command = effects::storage::command::delete_file<CleaningInflightUploadEvent>(
        directory.inflight_upload(metadata.basis.ring_generation),
        [](effects::storage::response::StorageDeleteResponse response) {
            return CleaningInflightUploadEvent{std::move(response)};
        });
    return Started{CleaningInflightUpload{std::move(upload), std::move(version)},
                   std::move(command)};
}

CleaningInflightUploadTransition CleaningInflightUpload::update(CleaningInflightUpload state,
                                                                CleaningInflightUploadEvent event) {
    using effects::storage::response::StorageDeleteResponse;
    using Transition = CleaningInflightUploadTransition;
    const auto& metadata = state.upload.metadata;
    const auto operation_id = api::id::to_string(metadata.operation_id);
    const auto ring_generation = metadata.basis.ring_generation.value();
    // DeleteError is the one answer treated as a failure; whatever else the response holds counts
    // as cleaned.
    if (auto* error = orvella::get_if<StorageDeleteResponse::DeleteError>(&event.response.value)) {
        ORVELLA_LOG_WARN(cleaning_log_target, "failing to delete inflight workspace upload",
                         {{"operation_id", operation_id},
                          {"ring_generation", ring_generation},
                          {"error", error->message}});
        // The message is moved here, so it has to be logged first. A record that is still on disk
        // after this is found by the next check of the same generation, which offers it for
        // pushing again.
        return {Transition::Failed{{completion::TaskFailure::Storage{
            SyncStorageOperation::DeleteInflightUpload, std::move(error->message),
            completion::StorageFailureKind::Shell, error->kind}}}};
    }
    ORVELLA_LOG_INFO(cleaning_log_target, "finishing deletion of inflight workspace upload",
                     {{"operation_id", operation_id}, {"ring_generation", ring_generation}});
    // The metadata reference above points into the upload moved here, so nothing may read it after
    // this.
    return {Transition::Cleaned{std::move(state.upload), std::move(state.version)}};
}

}  // namespace cleaning_inflight_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
