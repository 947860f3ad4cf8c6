/*
 * Persists an accepted push in one or two writes. start saves the accepted workspace record and
 * waits in the WritingAcceptedRecord step. update then either completes or, when the version
 * carries a follow-up, hands over to the nested StorePendingUploadStep and completes once that
 * step does. The upload and the shared version travel through the state and come back in Stored,
 * while a failed write ends the sequence with Failed.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/storing_accepted_workspace.hpp"

#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace storing_accepted_workspace {

namespace {

constexpr auto storing_accepted_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";

using Event = StoringAcceptedWorkspaceEvent;
using Transition = StoringAcceptedWorkspaceTransition;
using store_pending_upload_step::StorePendingUploadStep;
using store_pending_upload_step::StorePendingUploadStepTransition;

// Wraps the nested step's events in this machine's event type, so that its answer comes back
// through update and can be told apart from the record's own write.
runtime::Command<Event> lift_step(runtime::Command<StorePendingUploadStepEvent> command) {
    return std::move(command).map([](StorePendingUploadStepEvent event) {
        return Event{Event::StorePendingUploadStep{std::move(event)}};
    });
}

// Shared end of both paths: without a follow-up the command is done(), and after one it is
// whatever the nested step still wants to run.
StoringAcceptedWorkspace::Outcome stored(StoringAcceptedWorkspace state,
                                         runtime::Command<Event> command) {
    return StoringAcceptedWorkspace::Outcome::Completing{
        {Transition::Stored{std::move(state.upload), std::move(state.version)}},
        std::move(command)};
}

}  // namespace

std::string to_string(const StoringAcceptedWorkspaceEvent& event) {
    if (const auto* step = orvella::get_if<Event::StorePendingUploadStep>(&event.value)) {
        return "StorePendingUploadStep(" + store_pending_upload_step::to_string(step->event) + ")";
    }
    return "AcceptedWorkspaceStored([REDACTED])";
}

std::string StoringAcceptedWorkspace::step_text() const {
    // Index 0 is WritingAcceptedRecord, so the order of the alternatives in the step variant
    // matters here and in update.
    return step.index() == 0 ? "storing accepted workspace record" : "storing pending upload";
}

StoringAcceptedWorkspace::Started StoringAcceptedWorkspace::start(
    WorkspaceUpload upload, std::shared_ptr<const AcceptedWorkspaceVersion> version,
    const WorkspaceDirectoryPath& directory,
    const std::vector<api::workspace::versions::Cursor>& unreadable_versions) {
    // The record is filled from version before the pointer is moved into the state below.
    const effects::storage::files::accepted::AcceptedWorkspaceRecord record{
        version->heads, version->encrypted_snapshot, version->manifest(),
        version->snapshot_ring_generation, unreadable_versions};
    auto command = effects::storage::command::save_to<Event>(
        directory.accepted_workspace(), record,
        [](effects::storage::response::StorageWriteResponse response) {
            return Event{Event::AcceptedWorkspaceStored{std::move(response)}};
        });
    return Started{
        StoringAcceptedWorkspace{std::move(upload), std::move(version), WritingAcceptedRecord{}},
        std::move(command)};
}

StoringAcceptedWorkspace::Outcome StoringAcceptedWorkspace::update(
    StoringAcceptedWorkspace state, StoringAcceptedWorkspaceEvent event,
    const WorkspaceDirectoryPath& directory) {
    using effects::storage::response::StorageWriteResponse;
    if (state.step.index() == 0) {
        if (auto* written = orvella::get_if<Event::AcceptedWorkspaceStored>(&event.value)) {
            if (auto* error =
                    orvella::get_if<StorageWriteResponse::WriteError>(&written->response.value)) {
                return Outcome::completing({Transition::Failed{{completion::TaskFailure::Storage{
                    SyncStorageOperation::WriteAcceptedWorkspace, std::move(error->message),
                    completion::StorageFailureKind::Shell, error->kind}}}});
            }
            // A copy, because the version is shared and const; the version returned in Stored
            // still holds its follow-up.
            auto follow_up = state.version->follow_up_pending();
            if (!follow_up) {
                return stored(std::move(state), runtime::Command<Event>::done());
            }
            // Reached only after the accepted record was written, so a failure of that write
            // leaves the pending upload file untouched by this task.
            auto started = StorePendingUploadStep::start(std::move(*follow_up), directory);
            state.step = StoringPendingUpload{std::move(started.state)};
            return Outcome::Continuing{std::move(state), lift_step(std::move(started.command))};
        }
    } else if (auto* step_event = orvella::get_if<Event::StorePendingUploadStep>(&event.value)) {
        // The step is not at index 0 and the variant has two alternatives, so get<1> matches.
        auto finished = StorePendingUploadStep::update(std::move(orvella::get<1>(state.step).step),
                                                       std::move(step_event->event));
        auto command = lift_step(std::move(finished.command));
        if (auto* failed = orvella::get_if<StorePendingUploadStepTransition::Failed>(
                &finished.transition.value)) {
            // The nested step's command is passed on even when it failed, as it is on success.
            return Outcome::Completing{{Transition::Failed{std::move(failed->failure)}},
                                       std::move(command)};
        }
        return stored(std::move(state), std::move(command));
    }
    // Two mismatches fall through to here: a follow-up answer while the accepted record is still
    // being written, and a record answer while the follow-up is being stored. The task then fails
    // instead of waiting on, because the step it is in cannot interpret the event.
    ORVELLA_LOG_WARN(storing_accepted_log_target,
                     "sync task failed on impossible accepted workspace storage result",
                     {{"step", state.step_text()},
                      {"result", to_string(SyncTaskResultKind::StorageContentWrite)},
                      {"reason", "unexpected store accepted workspace event"}});
    return Outcome::completing({Transition::Failed{
        {completion::TaskFailure::ImpossibleResult{SyncTaskResultKind::StorageContentWrite}}}});
}

}  // namespace storing_accepted_workspace
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
