/*
 * Sends an in-flight upload to the server and sorts the answer into what the drain does next.
 * start builds the request and keeps the upload, with a copy of the ring, in the state; update
 * takes that state back with the event and ends the phase with one transition. Errors are tried in
 * a fixed order: those worth another push, then a newer ring, then a conflict with the workspace
 * state, and whatever is left is a failure. Except for the failure, each transition hands on the
 * whole PushingUpload, so the upload stays available to what follows.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/pushing_upload.hpp"

#include <utility>

#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace pushing_upload {

namespace {

constexpr auto pushing_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";

using effects::http::types::CloudConflict;
using effects::http::types::CloudError;
using Transition = PushingUploadTransition;

// Conflicts the conductor resolves by pulling or re-keying first.
bool rejected_by_workspace_state(const CloudConflict& conflict) {
    // A ring generation conflict is not listed because update gives it a transition of its own
    // before asking here. A conflict that matches neither ends as Failed.
    return orvella::holds_alternative<CloudConflict::WorkspaceBasisSuperseded>(conflict.value) ||
           orvella::holds_alternative<CloudConflict::SnapshotRequired>(conflict.value) ||
           orvella::holds_alternative<CloudConflict::RekeySnapshotRequired>(conflict.value) ||
           orvella::holds_alternative<CloudConflict::RekeyNotRequired>(conflict.value);
}

// For log lines only: ring generation 3 with cursor 42 gives "v3@42".
std::string basis_text(const effects::document::WorkspaceUploadBasis& basis) {
    return "v" + std::to_string(basis.ring_generation.value()) + "@" +
           std::to_string(basis.cursor.value());
}

}  // namespace

std::string to_string(const PushingUploadEvent& /*event*/) {
    return "WorkspaceVersionUploaded([REDACTED])";
}

// Both texts are literals, so the view stays valid after the state it was read from has been
// moved.
std::string_view PushingUpload::step_text() const {
    return recovered ? "pushing recovered upload" : "pushing upload";
}

PushingUpload::Started PushingUpload::start(WorkspaceUpload upload, bool recovered,
                                            const DrainContext& context) {
    // Refers into upload, so it may be read only until the move in the return statement; the log
    // call and the request both come before that.
    const auto& metadata = upload.metadata;
    ORVELLA_LOG_INFO(pushing_log_target, "pushing workspace upload",
                     {{"operation_id", api::id::to_string(metadata.operation_id)},
                      {"ring_generation", metadata.basis.ring_generation.value()},
                      {"asset_bindings", metadata.asset_bindings.size()},
                      {"recovered", recovered}});
    const auto& server = context.server;
    auto command = effects::http::command::workspace::push_version<PushingUploadEvent>(
        server.environment, server.base, server.client, upload.request(),
        [](effects::http::types::PushVersionCloudResponse response) {
            return PushingUploadEvent{
                PushingUploadEvent::WorkspaceVersionUploaded{std::move(response)}};
        });
    // The context is borrowed for this one call, so the ring is copied into the state, where it
    // stays as it was at the start of the push. No newer bindings are known yet, hence nullopt.
    return Started{PushingUpload{std::move(upload), context.ring, recovered, std::nullopt},
                   std::move(command)};
}

PushingUploadTransition update(PushingUpload pushing, PushingUploadEvent event) {
    // The event has a single case, so get cannot meet another alternative here.
    auto response =
        std::move(orvella::get<PushingUploadEvent::WorkspaceVersionUploaded>(event.value).response);
    if (response) {
        // An accepted push yields just the cursor the server assigned; it travels next to the
        // upload it belongs to.
        const auto cursor = response.value().cursor;
        return {Transition::Accepted{std::move(pushing), cursor}};
    }
    auto error = std::move(response).error();
    // Refers into pushing. Every branch below logs first and moves pushing only in its return, and
    // a new branch has to keep that order.
    const auto& metadata = pushing.upload.metadata;
    const auto operation_id = api::id::to_string(metadata.operation_id);
    const auto operation = to_string(SyncTaskResultKind::PushVersion);
    const auto step = pushing.step_text();
    // Asked before the conflict cases, so a conflict that rides out is retried and never reaches
    // them. is_unknown_conflict chooses only the wording of the warning; the transition is the
    // same either way.
    if (server_answer::push_rides_out(error)) {
        ORVELLA_LOG_WARN(pushing_log_target,
                         server_answer::is_unknown_conflict(error)
                             ? "committing pending workspace version met a conflict the server "
                               "did not name; pushing it again once the pulls bring what it holds"
                             : "committing pending workspace version met a transient server "
                               "answer; pushing it again after the back-off",
                         {{"operation_id", operation_id},
                          {"operation", operation},
                          {"step", step},
                          {"ring_generation", metadata.basis.ring_generation.value()},
                          {"error", effects::http::types::debug_string(error)}});
        return {Transition::Retry{std::move(pushing), std::move(error)}};
    }
    // Conflicts that did not ride out are told apart here. Other kinds of error skip this block
    // and fail below.
    if (auto* conflict = orvella::get_if<CloudError::Conflict>(&error.value)) {
        // Carries the server's generation along with the rejected upload. With a basis of
        // generation 3 and a server at 4, the log shows 3 as rejected and 4 as current, and the
        // transition holds 4.
        if (auto* ring =
                orvella::get_if<CloudConflict::RingGeneration>(&conflict->conflict.value)) {
            ORVELLA_LOG_INFO(
                pushing_log_target,
                "pending workspace version rejected by newer ring; preserving inflight material",
                {{"operation_id", operation_id},
                 {"operation", operation},
                 {"step", step},
                 {"rejected_ring_generation", metadata.basis.ring_generation.value()},
                 {"current_ring_generation", ring->current_ring_generation.value()}});
            const auto current = ring->current_ring_generation;
            return {Transition::RejectedByNewerRing{std::move(pushing), current}};
        }
        if (rejected_by_workspace_state(conflict->conflict)) {
            ORVELLA_LOG_INFO(
                pushing_log_target,
                "pending workspace version rejected by current workspace state; "
                "preserving inflight material",
                {{"operation_id", operation_id},
                 {"operation", operation},
                 {"step", step},
                 {"basis", basis_text(metadata.basis)},
                 {"conflict", effects::http::types::debug_string(conflict->conflict)}});
            // Taken out only after the log above has printed it, since the move leaves the error's
            // own conflict unspecified.
            auto rejected = std::move(conflict->conflict);
            return {Transition::RejectedByWorkspaceState{std::move(pushing), std::move(rejected)}};
        }
    }
    // Reached by errors that are neither retryable nor conflicts, and by conflicts that no branch
    // above returned for.
    ORVELLA_LOG_ERROR(pushing_log_target,
                      "committing pending workspace version failed unexpectedly",
                      {{"operation_id", operation_id},
                       {"operation", operation},
                       {"step", step},
                       {"ring_generation", metadata.basis.ring_generation.value()},
                       {"error", effects::http::types::debug_string(error)}});
    // Only the error goes on, under the PushVersion operation; the state with its upload and newer
    // bindings is dropped when update returns.
    return {Transition::Failed{{completion::TaskFailure::CloudOperation{
        SyncTaskResultKind::PushVersion, std::move(error)}}}};
}

}  // namespace pushing_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
