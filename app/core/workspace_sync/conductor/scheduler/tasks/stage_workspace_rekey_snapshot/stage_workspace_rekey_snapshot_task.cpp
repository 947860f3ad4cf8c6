/*
 * Runs the staging task as a two-step state machine around one request to the document worker.
 * start logs the targeted state, builds the re-key command from it and returns both with the phase
 * set to Rekeying. The worker's response comes back as the task's event, and update turns it into
 * the completion: a payload with the snapshot, or a failure. The phase is what ties the two
 * together, since update refuses an answer for a state that start has not moved on.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/stage_workspace_rekey_snapshot/stage_workspace_rekey_snapshot_task.hpp"

#include <utility>

#include "app/core/effects/document/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot {

namespace {

constexpr auto stage_task_log_target =
    "workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot";

using StageTaskFailure = completion::TaskFailure;

}  // namespace

std::string_view to_string(StageWorkspaceRekeySnapshotTaskPhase phase) {
    return phase == StageWorkspaceRekeySnapshotTaskPhase::Targeted ? "targeted"
                                                                   : "rekeying workspace snapshot";
}

std::string to_string(const StageWorkspaceRekeySnapshotTaskEvent&) {
    return "Rekeyed([REDACTED])";
}

std::string to_string(const StageWorkspaceRekeySnapshotTaskState& state) {
    return "staging workspace rekey snapshot (" + std::string(to_string(state.phase)) + ")";
}

StageWorkspaceRekeySnapshotTaskState::Started StageWorkspaceRekeySnapshotTaskState::start(
    StageWorkspaceRekeySnapshotTaskState state, std::uint64_t task_id,
    const effects::document::SessionId& session_id) {
    // Logged before the phase changes below, so the message and the phase field both read
    // "targeted". Recipients, asset ids and the upload stay out of the record; the references
    // appear as a count.
    ORVELLA_LOG_INFO(stage_task_log_target, to_string(state),
                     {{"task_id", task_id},
                      {"ring_generation", state.ring_generation.value()},
                      {"orphaned_asset_references", state.orphaned_asset_references.size()},
                      {"phase", std::string(to_string(state.phase))}});
    // Puts the task id and the session into the request, so that the worker's answer can be traced
    // to this run.
    const auto trace = effects::document::DocumentTrace::from_task(task_id, session_id);
    // The fields are passed without std::move because the state itself is returned with the
    // command and must still hold them.
    auto command =
        effects::document::command::rekey_workspace<StageWorkspaceRekeySnapshotTaskEvent>(
            {encryption::recipient::Recipients(state.recipients), state.orphaned_asset_references,
             state.pending_upload, trace},
            [](effects::document::RekeyWorkspaceResponse response) {
                return StageWorkspaceRekeySnapshotTaskEvent{std::move(response)};
            });
    // update reads this phase to tell a started task from one that was only targeted; without the
    // change it would refuse the real answer.
    state.phase = StageWorkspaceRekeySnapshotTaskPhase::Rekeying;
    return {std::move(state), std::move(command)};
}

StageWorkspaceRekeySnapshotTaskState::Completion StageWorkspaceRekeySnapshotTaskState::update(
    StageWorkspaceRekeySnapshotTaskState state, StageWorkspaceRekeySnapshotTaskEvent event) {
    // A targeted state has sent no request, so no answer can belong to it. The task fails here
    // before the event is looked at, even if it carries a good snapshot.
    if (state.phase == StageWorkspaceRekeySnapshotTaskPhase::Targeted) {
        ORVELLA_LOG_WARN(stage_task_log_target, "sync task failed on impossible result",
                         {{"task", to_string(state)},
                          {"phase", std::string(to_string(state.phase))},
                          {"result", std::string(to_string(SyncTaskResultKind::RekeyWorkspace))},
                          {"reason", "unexpected stage workspace rekey snapshot task event"}});
        return Completion::failed(StageTaskFailure{
            StageTaskFailure::ImpossibleResult{SyncTaskResultKind::RekeyWorkspace}});
    }
    // The failure has to be ruled out first, because the next step takes the RemoteUpdate
    // alternative out of the result.
    if (const auto* error = event.rekeyed.failure()) {
        return Completion::failed(StageTaskFailure{
            StageTaskFailure::DocumentRuntime{SyncTaskResultKind::RekeyWorkspace, *error}});
    }
    auto update = std::move(orvella::get<effects::document::RemoteUpdate>(event.rekeyed.result));
    // The worker answers the pending change as one value, so its bytes and heads come together.
    std::optional<effects::document::WorkspaceVersionDraft> deferred;
    // Without a pending upload in the answer, deferred stays empty and the payload holds the
    // snapshot alone.
    if (update.pending_upload) {
        // The draft takes its ring generation from the state, the target ring, and its asset
        // bindings are left empty. Its heads are those of the pending change, not the base heads
        // that go with the snapshot.
        deferred = effects::document::WorkspaceVersionDraft{
            {api::workspace::versions::WorkspaceVersionKind::Change,
             {state.ring_generation, std::move(update.pending_upload->encrypted_changes)},
             {}},
            std::move(update.pending_upload->heads)};
    }
    // Snapshot and draft carry the same generation: for a state targeted at ring 5, both the
    // payload and any deferred draft say 5.
    return Completion::completed(StageWorkspaceRekeySnapshotTaskPayload{
        {std::move(update.accepted_snapshot), std::move(update.base_heads)},
        std::move(deferred),
        std::move(update.workspace),
        state.ring_generation});
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot
