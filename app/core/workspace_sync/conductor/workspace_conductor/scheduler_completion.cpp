// What the conductor does with a finished or yielding sync task: the saved, pulled, pushed,
// re-keyed and cleaned results change its state and queue the work that follows; conflicts lead
// to a pull, a snapshot or a wait for the ring; only two outcomes end the session.
#include <utility>

#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_rekey_snapshot/push_workspace_rekey_snapshot_task.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor {

namespace {

// Applies each task result to the conductor's shared state and then queues what follows from it.
// apply_completion is the entry: it first stops on an unsupported schema, then handles the one
// alternative the completion holds, and returns a failure only when the session must end.
// Conflicts go through apply_conflict, and the two halves of a re-key through accept_staged_rekey
// and accept_pushed_rekey. The order inside a branch matters: document, accepted version and ring
// state are updated first, because asset_work reads all of them to decide which uploads, fetches
// and cleanups to queue.
constexpr auto completion_log_target = "workspace_sync::conductor";

using scheduler::SyncTaskCompletion;
using scheduler::WorkspaceFailure;

// A workspace written by a newer application: no completion may carry it on.
const WorkspaceFailure* schema_too_new(const SyncTaskCompletion& completion) {
    // Stays null unless the completion is one of the three alternatives below. The pointer
    // returned points into completion, so it is valid only as long as that object is unchanged.
    const WorkspaceFailure* failure = nullptr;
    if (const auto* save =
            orvella::get_if<SyncTaskCompletion::LocalSaveFailed>(&completion.value)) {
        failure = &save->failure;
    } else if (const auto* paused =
                   orvella::get_if<SyncTaskCompletion::UploadDrainPaused>(&completion.value)) {
        failure = &paused->failure;
    } else if (const auto* failed =
                   orvella::get_if<SyncTaskCompletion::Failed>(&completion.value)) {
        failure = &failed->failure;
    }
    if (failure == nullptr) {
        return nullptr;
    }
    // Both conditions are needed: a document runtime failure of another kind falls through to the
    // ordinary handling in apply_completion, where a failed save or a paused drain does not end
    // the session.
    const auto* runtime = orvella::get_if<WorkspaceFailure::DocumentRuntime>(&failure->value);
    if (runtime == nullptr ||
        !orvella::holds_alternative<effects::document::DocumentRuntimeError::UnsupportedSchema>(
            runtime->error.value)) {
        return nullptr;
    }
    return failure;
}

// A write that did not reach the disk says why; any other failure of a save is the folder's.
effects::storage::StorageFailureKind failure_kind(const WorkspaceFailure& failure) {
    const auto* storage = orvella::get_if<WorkspaceFailure::Storage>(&failure.value);
    return storage != nullptr ? storage->kind : effects::storage::StorageFailureKind::NotWritable;
}

}  // namespace

// Compares what the document refers to with the accepted bindings and the material held locally.
// The last argument asks for re-key work only while the workspace is behind the ring file's latest
// ring: workspace 4 with ring 5 passes 5, while 5 with 5 passes nothing.
assets::WorkspaceAssetWork WorkspaceConductor::asset_work() const {
    const auto workspace = state_->workspace_sync.workspace_ring_generation();
    const auto current = state_->ring_sync.ring_file.latest().generation;
    return state_->asset_materials.work_for(
        state_->asset_references.of(state_->document.cache()),
        state_->workspace_sync.accepted().asset_bindings, workspace,
        workspace < current ? std::optional(current) : std::nullopt);
}

// Only reads the work, so a caller can still move upload_bindings out of it afterwards, as
// schedule_pending_upload does.
void WorkspaceConductor::schedule_asset_work(const assets::WorkspaceAssetWork& work) {
    auto& scheduler = state_->scheduler;
    for (const auto& upload : work.prepared_uploads) {
        scheduler.schedule_push_workspace_asset(upload);
    }
    for (const auto& fetch : work.fetches) {
        scheduler.schedule_pull_workspace_asset(fetch);
    }
    using Prerequisite = assets::WorkspaceRekeyAssetPrerequisite;
    // A prerequisite asks for the material to be fetched or for material at hand to be re-keyed.
    // When neither is possible it is logged and skipped, and the remaining assets are still
    // queued.
    for (const auto& prerequisite : work.rekey_prerequisites) {
        orvella::visit(
            Overloaded{
                [&](const Prerequisite::Fetch& fetch) {
                    scheduler.schedule_pull_workspace_asset(fetch.fetch);
                },
                [&](const Prerequisite::Rekey& rekey) {
                    scheduler.schedule_rekey_workspace_asset(rekey);
                },
                [](const Prerequisite::Missing& missing) {
                    ORVELLA_LOG_WARN(
                        completion_log_target,
                        "workspace asset reference has no local material or accepted "
                        "binding during rekey",
                        {{"document_asset_id", api::id::to_string(missing.document_id)}});
                },
            },
            prerequisite.value);
    }
    // Material of a ring newer than the current one is of a ring the server no longer holds (put
    // back to before it): a cleanup of it would wait for that ring for ever, so it stays on disk
    // with the rest of that ring's files.
    const auto current = state_->ring_sync.ring_file.latest().generation;
    // With current ring 5, material of ring 4 or 5 is queued for cleanup and material of ring 6 is
    // left alone.
    for (const auto& cleanup : work.cleanups) {
        if (cleanup.material.ring_generation <= current) {
            scheduler.schedule_cleanup_local_workspace_asset(cleanup);
        }
    }
}

// Replaces the upload's bindings with ones computed from the present document and accepted
// version, so both must be up to date before this call. The asset tasks are queued ahead of the
// commit that refers to them.
void WorkspaceConductor::schedule_pending_upload(effects::document::WorkspaceUpload upload) {
    auto work = asset_work();
    schedule_asset_work(work);
    upload.metadata.asset_bindings = std::move(work.upload_bindings);
    state_->scheduler.schedule_commit_pending_workspace_version(upload, false);
}

// Queues a pull only if the server's head calls for one. A head at or behind the local cursor, or
// on a ring older than the current one, gives no target and nothing happens.
void WorkspaceConductor::pull_towards(const api::client::WorkspaceHead& head) {
    auto target = state_->workspace_sync.remote_target_from(
        head.ring_generation, head.cursor.value(), state_->ring_sync.ring_file.latest().generation);
    if (target) {
        state_->scheduler.observe_remote_workspace(std::move(*target));
    }
}

// Takes the completion by value so that the branches can move documents, heads and uploads out of
// it. An empty return means the session goes on, including after a failed save, a paused drain or
// a conflict.
std::optional<WorkspaceFailure> WorkspaceConductor::apply_completion(
    SyncTaskCompletion completion) {
    auto& document = state_->document;
    // Guarded by the Saving state because a completion can arrive from a task other than a save,
    // when there is no running save to give up.
    const auto abandon_running_save = [&document] {
        if (orvella::holds_alternative<active_document::SaveState::Saving>(
                document.save_state().value)) {
            document.abandon_save();
        }
    };
    // Must come before the branches: a failed save or a paused drain would otherwise be taken as
    // something to retry, and the session would carry on with a workspace it cannot handle.
    if (const auto* failure = schema_too_new(completion)) {
        abandon_running_save();
        return *failure;
    }
    using C = SyncTaskCompletion;
    auto& value = completion.value;
    if (auto* saved = orvella::get_if<C::LocalSaved>(&value)) {
        // The saved projection goes into the document before any upload is scheduled, since the
        // upload's bindings are worked out from the document's cache.
        document.accept_saved(std::move(saved->result.projection));
        document.complete_save();
        // A save with nothing to store wrote nothing: it tells nothing of the disk.
        if (saved->result.upload) {
            state_->disk_refused.reset();
            schedule_pending_upload(std::move(*saved->result.upload));
        }
    } else if (auto* save_failed = orvella::get_if<C::LocalSaveFailed>(&value)) {
        ORVELLA_LOG_WARN(completion_log_target,
                         "local workspace save failed; retaining dirty document for retry",
                         {{"reason", scheduler::workspace_failure_reason(save_failed->failure)}});
        // Recorded even when no save is marked as running; only the document's own save state
        // depends on the check that follows.
        state_->disk_refused = failure_kind(save_failed->failure);
        if (orvella::holds_alternative<active_document::SaveState::Saving>(
                document.save_state().value)) {
            document.fail_save(failure_kind(save_failed->failure));
        }
    } else if (const auto* set_aside = orvella::get_if<C::SetAsideByDisk>(&value)) {
        state_->disk_refused = failure_kind(set_aside->failure);
    } else if (auto* pulled = orvella::get_if<C::WorkspaceVersionsPulled>(&value)) {
        auto& version = pulled->pulled.version;
        auto& pending = pulled->pulled.pending_upload;
        state_->disk_refused.reset();
        ORVELLA_LOG_INFO(completion_log_target, "accepting downloaded workspace version",
                         {{"cursor", version.cursor},
                          {"ring_generation", version.ring_generation.value()},
                          {"asset_bindings", version.accepted.manifest.asset_bindings.size()},
                          {"has_pending_upload", pending.has_value()}});
        // A re-read answered the contradiction, or a pull that replaced it while queued did; a
        // pull past this device's cursor shows the server agreeing with it again, unless what it
        // brought builds on changes this device never read. Changes waiting behind a version no
        // key of this device opens are no sign of that.
        state_->reread_outstanding = false;
        const bool unseen =
            pulled->pulled.waits_for_unseen_changes && version.accepted.unreadable_versions.empty();
        // An ordinary pull with nothing unseen brings the count back to zero. A re-read leaves it
        // as it is, so repeated contradictions keep adding up across re-reads.
        if (!pulled->pulled.reread && !unseen) {
            state_->contradictions = 0;
        }
        // Read before accept_pulled changes it. Taken afterwards, it would equal the new
        // generation and the cleanup of older ring files further down would not be queued.
        const auto before = state_->workspace_sync.workspace_ring_generation();
        state_->workspace_sync.accept_pulled(version.accepted.manifest, version.heads.texts,
                                             version.accepted.unreadable_versions);
        const auto after = state_->workspace_sync.workspace_ring_generation();
        // Lets the downloaded workspace settle a re-key that this device wanted or was running: if
        // it arrives on ring 5, a pending re-key to ring 5 is dropped, while one to ring 6 stays.
        state_->ring_sync.rekey.accept_workspace_generation(after);
        // With a pending upload, the document continues from that upload's heads instead of the
        // downloaded version's. They are copied here because the upload itself is moved into the
        // schedule below.
        auto heads = pending ? pending->metadata.heads : version.heads;
        document.accept_document(std::move(version.document), std::move(heads));
        // schedule_pending_upload queues the asset work too, so the other branch has to do it
        // alone. Both come after accept_document because the references are read from the new
        // document.
        if (pending) {
            schedule_pending_upload(std::move(*pending));
        } else {
            schedule_asset_work(asset_work());
        }
        // Only a step forward queues the cleanup: going from 4 to 5 does, a pull that stays on 5
        // does not.
        if (before < after) {
            state_->scheduler.schedule_cleanup_local_ring_generation(after);
        }
        // Left to the end so that the answer starts from the accepted version and document, with
        // their follow-up work already queued.
        if (unseen) {
            answer_unseen_changes(version.cursor);
        }
    } else if (auto* pushed = orvella::get_if<C::WorkspaceAssetPushed>(&value)) {
        state_->asset_materials.accept_pushed(pushed->pushed.accepted);
    } else if (auto* asset_pulled = orvella::get_if<C::WorkspaceAssetPulled>(&value)) {
        state_->asset_materials.accept_material(std::move(asset_pulled->pulled.material));
    } else if (auto* rekeyed = orvella::get_if<C::WorkspaceAssetRekeyed>(&value)) {
        state_->asset_materials.accept_material(std::move(rekeyed->rekeyed.material));
    } else if (auto* cleaned = orvella::get_if<C::LocalWorkspaceAssetCleaned>(&value)) {
        // Removal depends on a match, so material that has replaced the cleaned one in the
        // meantime is kept.
        state_->asset_materials.remove_material_if_matches(cleaned->cleaned.material);
    } else if (auto* finished = orvella::get_if<C::LocalRingGenerationCleanupFinished>(&value)) {
        ORVELLA_LOG_INFO(
            completion_log_target, "local ring generation cleanup complete",
            {{"current_ring_generation", finished->finished.current_ring_generation.value()}});
    } else if (auto* committed = orvella::get_if<C::CommittedPendingWorkspaceVersion>(&value)) {
        // A committed version shows that both the drain and the disk work again and that the
        // server accepted this device's basis, so the refusals and the contradiction count are
        // cleared together.
        state_->drain_refused.reset();
        state_->disk_refused.reset();
        state_->contradictions = 0;
        state_->workspace_sync.accept_pushed(std::move(committed->accepted),
                                             std::move(committed->heads.texts));
    } else if (auto* paused = orvella::get_if<C::UploadDrainPaused>(&value)) {
        ORVELLA_LOG_WARN(completion_log_target,
                         "workspace upload drain paused with durable work retained",
                         {{"reason", scheduler::workspace_failure_reason(paused->failure)}});
        // Only a storage failure marks the disk and the drain as refused. A drain paused for
        // another reason leaves both marks as they were.
        if (orvella::holds_alternative<WorkspaceFailure::Storage>(paused->failure.value)) {
            state_->drain_refused = failure_kind(paused->failure);
            state_->disk_refused = state_->drain_refused;
        }
    } else if (orvella::holds_alternative<C::UploadDrainFinished>(value)) {
        state_->drain_refused.reset();
    } else if (auto* staged = orvella::get_if<C::WorkspaceRekeySnapshotStaged>(&value)) {
        accept_staged_rekey(std::move(staged->staged));
    } else if (auto* rekey_pushed = orvella::get_if<C::WorkspaceRekeySnapshotPushed>(&value)) {
        accept_pushed_rekey(std::move(rekey_pushed->pushed));
    } else if (const auto* ring = orvella::get_if<C::RingConflict>(&value)) {
        ORVELLA_LOG_INFO(completion_log_target,
                         "workspace sync observed ring conflict at server ring v" +
                             std::to_string(ring->server_ring_generation.value()));
        state_->ring_sync.rekey.await_ring_refresh(ring->server_ring_generation);
    } else if (const auto* conflict = orvella::get_if<C::WorkspaceConflict>(&value)) {
        // Conflicts are part of normal syncing: this branch ends in the empty return below, not in
        // a failure.
        apply_conflict(conflict->conflict);
    } else if (auto* failed = orvella::get_if<C::Failed>(&value)) {
        abandon_running_save();
        return std::move(failed->failure);
    }
    return std::nullopt;
}

// Turns each kind of conflict into the step that can resolve it: waiting for a newer ring, pulling
// towards the server's head, or asking for a full snapshot. Nothing is resubmitted from here.
void WorkspaceConductor::apply_conflict(const effects::http::types::CloudConflict& conflict) {
    using Conflict = effects::http::types::CloudConflict;
    ORVELLA_LOG_INFO(completion_log_target,
                     "workspace submission is waiting for server-state reconciliation",
                     {{"conflict", effects::http::types::to_string(conflict)}});
    auto& ring_sync = state_->ring_sync;
    if (const auto* ring = orvella::get_if<Conflict::RingGeneration>(&conflict.value)) {
        ring_sync.rekey.await_ring_refresh(ring->current_ring_generation);
    } else if (const auto* superseded =
                   orvella::get_if<Conflict::WorkspaceBasisSuperseded>(&conflict.value)) {
        // answer_contradiction gets the head first; only when it returns false is the conflict
        // treated as an ordinary one and answered with a pull.
        if (!answer_contradiction(superseded->current_head, true)) {
            pull_towards(superseded->current_head);
        }
    } else if (orvella::holds_alternative<Conflict::SnapshotRequired>(conflict.value)) {
        ring_sync.require_workspace_snapshot();
    } else if (const auto* rekey =
                   orvella::get_if<Conflict::RekeySnapshotRequired>(&conflict.value)) {
        // A snapshot must be made for the server's ring, so that ring has to be known first. With
        // latest v5 and server v6 the re-key waits for v6; with v5 on both sides the snapshot is
        // required at once.
        if (ring_sync.ring_file.latest().generation < rekey->current_ring_generation) {
            ring_sync.rekey.await_ring_refresh(rekey->current_ring_generation);
        } else {
            ring_sync.require_workspace_snapshot();
        }
    } else if (const auto* not_required =
                   orvella::get_if<Conflict::RekeyNotRequired>(&conflict.value)) {
        if (!answer_contradiction(not_required->current_head, false)) {
            pull_towards(not_required->current_head);
        }
    }
}

// Takes the staged document over, works out its asset bindings and queues the push of the
// snapshot. The workspace sync state is not advanced here; that waits for accept_pushed_rekey.
void WorkspaceConductor::accept_staged_rekey(
    scheduler::tasks::StageWorkspaceRekeySnapshotTaskPayload staged) {
    ORVELLA_LOG_INFO(completion_log_target, "staged workspace rekey to ring v" +
                                                std::to_string(staged.ring_generation.value()));
    // A deferred draft holds changes beyond the snapshot, so the document continues from the
    // draft's checkpoint when there is one. The heads are copied, since the snapshot's own are
    // still needed for the submission.
    auto heads = staged.deferred_draft ? staged.deferred_draft->checkpoint : staged.snapshot.heads;
    state_->document.accept_document(std::move(staged.document), std::move(heads));
    // Has to follow accept_document, because the bindings are computed from the document just
    // taken over. The draft and the snapshot get the same bindings; the draft takes a copy and the
    // snapshot later moves them.
    auto work = asset_work();
    if (staged.deferred_draft) {
        staged.deferred_draft->set_asset_bindings(work.upload_bindings);
    }
    ORVELLA_LOG_INFO(completion_log_target, "queueing staged workspace rekey snapshot push",
                     {{"ring_generation", staged.ring_generation.value()},
                      {"asset_bindings", work.upload_bindings.size()}});
    // The submission is created from the accepted version as it stands now, so it is based on the
    // last version known to be accepted by the server.
    auto submission = state_->workspace_sync.accepted().create_submission(
        effects::document::WorkspaceVersionDraft{
            {api::workspace::versions::WorkspaceVersionKind::Snapshot,
             {staged.ring_generation, std::move(staged.snapshot.encrypted)},
             std::move(work.upload_bindings)},
            std::move(staged.snapshot.heads)});
    // The request is taken before the submission is moved into the transition that travels with
    // the push.
    auto push = submission.request();
    state_->scheduler.schedule_push_workspace_rekey_snapshot(
        scheduler::tasks::push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRequest{
            std::move(push), effects::document::files::WorkspaceRekeyTransition::awaiting(
                                 std::move(submission), std::move(staged.deferred_draft))});
}

// Completes a re-key once the server has accepted its snapshot: the accepted version moves first,
// and the follow-up upload, the re-key state and the cleanup all build on it.
void WorkspaceConductor::accept_pushed_rekey(
    scheduler::tasks::PushWorkspaceRekeySnapshotTaskPayload pushed) {
    // Empty when the transition has not reached acceptance. Returning then leaves the accepted
    // version and the re-key state untouched, and no ring files are queued for cleanup.
    auto finalizing = std::move(pushed.transition).into_finalization();
    if (!finalizing) {
        ORVELLA_LOG_WARN(completion_log_target,
                         "ignoring rekey completion that has not crossed acceptance");
        return;
    }
    ORVELLA_LOG_INFO(completion_log_target, "workspace rekey snapshot pushed",
                     {{"cursor", finalizing->accepted.cursor.value()},
                      {"ring_generation", finalizing->accepted.ring_generation.value()}});
    // Comes before the follow-up is scheduled, so that its bindings are compared with the new
    // accepted ones. The values are copied because follow_up_upload still reads the finalization.
    state_->workspace_sync.accept_pushed(finalizing->accepted,
                                         finalizing->snapshot.draft.checkpoint.texts);
    // The push stored the follow-up as the accepted ring's pending upload. A save that ran
    // beside the push queued a commit for it already, which takes it instead of a second drain.
    using PushTask =
        scheduler::tasks::push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskState;
    if (auto follow_up = PushTask::follow_up_upload(*finalizing)) {
        schedule_pending_upload(std::move(*follow_up));
    }
    // If a newer ring was parked during the push, this makes it the pending one: running 4 with 5
    // next becomes pending 5. Otherwise the re-key state becomes idle.
    state_->ring_sync.rekey.complete_current();
    state_->recovery_key.reset();
    // The generation is read after accept_pushed, so the cleanup is queued for the ring the
    // workspace has just moved to.
    state_->scheduler.schedule_cleanup_local_ring_generation(
        state_->workspace_sync.workspace_ring_generation());
}

}  // namespace orvella::workspace_sync::conductor
