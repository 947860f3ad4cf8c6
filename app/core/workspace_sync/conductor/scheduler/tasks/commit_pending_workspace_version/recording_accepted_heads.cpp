/*
 * Turns a server-accepted push into an AcceptedWorkspaceVersion. start asks the document runtime
 * to consolidate the pushed heads and keeps the upload, the server's cursor and the ring
 * generation as state. update then consumes that state together with the runtime's answer and ends
 * in Recorded or Failed. A Recorded transition hands back the pushed upload and a shared,
 * immutable version that may carry a follow-up upload. Nothing here writes to storage.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/recording_accepted_heads.hpp"

#include <utility>

#include "app/core/effects/document/command.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/store_pending_upload_step/store_pending_upload_step.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace recording_accepted_heads {

// Leaves out the snapshot, the heads and the snapshot's own ring generation, so ring_generation
// here is that of the pushed upload.
effects::storage::files::manifest::AcceptedWorkspaceVersion AcceptedWorkspaceVersion::manifest()
    const {
    return {ring_generation, version_kind, cursor, asset_bindings};
}

std::string to_string(const RecordingAcceptedHeadsEvent& /*event*/) {
    return "RecordingAcceptedHeadsEvent([REDACTED])";
}

RecordingAcceptedHeads::Started RecordingAcceptedHeads::start(
    WorkspaceUpload upload, const effects::storage::files::RingFile& ring,
    api::workspace::versions::Cursor cursor, effects::document::SyncTaskId task_id,
    const effects::document::SessionId& session_id) {
    // Built before upload is moved into the state below, because the request reads the heads from
    // it. The recipients come from the same ring whose generation the state remembers as
    // snapshot_ring_generation.
    auto command = effects::document::command::consolidate_ack<RecordingAcceptedHeadsEvent>(
        {upload.metadata.heads, encryption::recipient::Recipients(ring.recipients),
         effects::document::DocumentTrace::from_task(task_id, session_id)},
        [](effects::document::ConsolidateAckResponse response) {
            return RecordingAcceptedHeadsEvent{std::move(response)};
        });
    return Started{RecordingAcceptedHeads{std::move(upload), cursor, ring.generation, std::nullopt},
                   std::move(command)};
}

// The runtime's answer holds the snapshot and both or neither of the follow-up payload and heads
// by construction, so no partial material can reach this point.
RecordingAcceptedHeadsTransition RecordingAcceptedHeads::update(RecordingAcceptedHeads state,
                                                                RecordingAcceptedHeadsEvent event) {
    using Transition = RecordingAcceptedHeadsTransition;
    if (const auto* error = event.response.failure()) {
        return {Transition::Failed{{completion::TaskFailure::DocumentRuntime{
            SyncTaskResultKind::ConsolidateAck, *error}}}};
    }
    // The failure case has returned above, so the result holds a RemoteUpdate here.
    auto consolidated =
        std::move(orvella::get<effects::document::RemoteUpdate>(event.response.result));
    const auto& metadata = state.upload.metadata;
    namespace versions = api::workspace::versions;
    const effects::storage::files::manifest::AcceptedWorkspaceVersion accepted{
        metadata.ring_generation, versions::WorkspaceVersionKind::Change, state.cursor,
        metadata.asset_bindings};
    std::optional<WorkspaceUpload> follow_up;
    if (consolidated.pending_upload) {
        auto& pending = *consolidated.pending_upload;
        // The follow-up is derived from the version just accepted, so it builds on the new cursor.
        // Its payload carries the generation of the ring it was encrypted for, which can differ
        // from the pushed upload's. Bindings of a save made during the push win over the pushed
        // ones.
        follow_up = store_pending_upload_step::pending_upload_of(accepted.create_submission(
            {versions::EncryptedWorkspaceVersion{
                 versions::WorkspaceVersionKind::Change,
                 api::workspace::RingEncryptedPayload{state.snapshot_ring_generation,
                                                      std::move(pending.encrypted_changes)},
                 state.newer_bindings.value_or(metadata.asset_bindings)},
             std::move(pending.heads)}));
    }
    auto version = std::make_shared<const AcceptedWorkspaceVersion>(AcceptedWorkspaceVersion{
        std::move(consolidated.accepted_snapshot), std::move(consolidated.base_heads),
        accepted.ring_generation, accepted.version_kind, accepted.cursor, accepted.asset_bindings,
        std::move(follow_up), state.snapshot_ring_generation});
    // The upload is moved last, since metadata refers into it until the version is complete.
    return {Transition::Recorded{std::move(state.upload), std::move(version)}};
}

}  // namespace recording_accepted_heads
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
