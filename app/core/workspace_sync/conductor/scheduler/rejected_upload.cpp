/*
 * Keeps at most one refused upload and decides when it can be dropped. A newly preserved upload
 * replaces the held one, and the two forget methods clear it by comparing its ring generation with
 * that of a committed or re-read version. Both do nothing when no upload is held, so they can be
 * called for completions that have no bearing on it.
 */
#include "app/core/workspace_sync/conductor/scheduler/rejected_upload.hpp"

#include "app/core/api/id.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

void RejectedUpload::preserve(effects::document::WorkspaceUpload upload) {
    // Logged before the move below, which empties `upload`, and before `upload_` is filled, so
    // `replacing_existing` tells whether an older upload is being dropped.
    ORVELLA_LOG_INFO(scheduler_log_target, "preserving rejected inflight upload for ring repair",
                     {{"rejected_ring_generation",
                       api::number::to_string(upload.metadata.basis.ring_generation)},
                      {"workspace_operation_id", api::id::to_string(upload.metadata.operation_id)},
                      {"replacing_existing", upload_.has_value()}});
    upload_.emplace(std::move(upload));
}

void RejectedUpload::forget_if_committed(const SyncTaskCompletion& completion) {
    const auto* committed =
        orvella::get_if<SyncTaskCompletion::CommittedPendingWorkspaceVersion>(&completion.value);
    // The null and empty checks come first because the comparison dereferences both. With a
    // refused upload of generation 5, a version accepted at 5 or 6 forgets it, and one accepted at
    // 4 keeps it.
    if (committed == nullptr || !upload_ ||
        upload_->metadata.basis.ring_generation > committed->accepted.ring_generation) {
        return;
    }
    ORVELLA_LOG_INFO(
        scheduler_log_target, "forgetting rejected inflight upload after a committed version",
        {{"workspace_operation_id", api::id::to_string(upload_->metadata.operation_id)},
         {"ring_generation", api::number::to_string(committed->accepted.ring_generation)}});
    upload_.reset();
}

void RejectedUpload::forget_if_reread(const tasks::PullWorkspaceVersionsTaskPayload& pulled) {
    // The comparison runs the other way from the committed case: with a refused upload of
    // generation 5, a re-read at 5 or 4 forgets it, and one at 6 keeps it for the ring repair. An
    // ordinary pull never clears it.
    if (!pulled.reread || !upload_ ||
        upload_->metadata.basis.ring_generation < pulled.version.ring_generation) {
        return;
    }
    ORVELLA_LOG_INFO(
        scheduler_log_target, "forgetting rejected inflight upload carried by a re-read",
        {{"workspace_operation_id", api::id::to_string(upload_->metadata.operation_id)}});
    // Reset comes after the log, which still reads the operation id from the held upload.
    upload_.reset();
}

}  // namespace orvella::workspace_sync::conductor::scheduler
