/*
 * Keeps one open workspace in step with its files on disk and with the server by passing events,
 * edits and server snapshots through a task scheduler. Starting it queues the work found on disk;
 * later events enter through update, where a finished task can change the shared State, arm the
 * storage retry timer or report a failure. flush turns unsaved edits and asset work into tasks and
 * dispatches, so it has to follow an update for queued work to move on. Refused disk writes are
 * tried again on a timer, and a probe file takes over once no refused work remains. sync_status
 * reduces this state to one value by testing conditions in a fixed order.
 */
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/workspace_sync/refused_write_retry.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor {

namespace {

constexpr auto conductor_log_target = "workspace_sync::conductor";

// Puts a scheduler event behind a shared pointer so it can travel as a conductor event. Copies of
// the conductor event share the one scheduler event, which matters because update hands its
// content over with std::move.
WorkspaceConductorEvent lift_scheduler(scheduler::SyncTaskSchedulerEvent event) {
    return {WorkspaceConductorEvent::Scheduler{
        std::make_shared<scheduler::SyncTaskSchedulerEvent>(std::move(event))}};
}

using effects::document::files::WorkspaceRekeyTransition;

// Decides whether a completion should start the storage retry timer. A failed local save and a
// task set aside by the disk count as they are; a paused drain counts when its failure is a
// storage one, so a drain paused for another reason gives false.
bool refused_by_disk(const scheduler::SyncTaskCompletion& completion) {
    using C = scheduler::SyncTaskCompletion;
    if (orvella::holds_alternative<C::LocalSaveFailed>(completion.value) ||
        orvella::holds_alternative<C::SetAsideByDisk>(completion.value)) {
        return true;
    }
    // get_if gives null for the other alternatives, so the null test has to stay ahead of the read
    // of the failure.
    const auto* paused = orvella::get_if<C::UploadDrainPaused>(&completion.value);
    return paused != nullptr &&
           orvella::holds_alternative<scheduler::WorkspaceFailure::Storage>(paused->failure.value);
}

// A full disk or an unwritable folder is given back while the person works: the refused save,
// drain or task is tried again on this timer until the disk takes it.
WorkspaceConductor::Command storage_retry_timer() {
    // Asks for one notification, not a repeating one. The caller raises storage_retry_armed before
    // taking this command, and the StorageRetryDue event lowers it again, so a disk that keeps
    // refusing gets a fresh timer each round.
    return effects::time::command::notify_after<WorkspaceConductorEvent>(
        refused_write_retry_interval, [](const effects::time::TimeResponse&) {
            return WorkspaceConductorEvent{WorkspaceConductorEvent::StorageRetryDue{}};
        });
}

// A block of its own: an empty or tiny file may still fit on a disk where no record does.
constexpr std::size_t disk_probe_size = 4096;

// The last workspace version the journal knew: its snapshot once the server accepted it, else the
// version the snapshot builds on.
api::workspace::versions::WorkspaceVersionBasis last_known_version(
    const WorkspaceRekeyTransition& transition) {
    using effects::document::files::AwaitingSnapshotAcceptance;
    using effects::document::files::FinalizingSnapshotAcceptance;
    // A finalizing transition already holds the server's acceptance, so the accepted generation
    // and cursor are newer knowledge than the basis the snapshot was built on.
    if (const auto* finalizing = orvella::get_if<FinalizingSnapshotAcceptance>(&transition.state)) {
        return {finalizing->accepted.ring_generation, finalizing->accepted.cursor};
    }
    // Whatever is not finalizing is taken to be awaiting acceptance. A further transition state
    // would need its own branch here, and also in resume_recovered_work, which splits on the same
    // two states.
    return orvella::get<AwaitingSnapshotAcceptance>(transition.state).snapshot.basis;
}

// A failed delete leaves the journal to be found superseded again at the next start.
WorkspaceConductor::Command delete_superseded_journal(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    using effects::storage::response::StorageDeleteResponse;
    // The response is dealt with inside the callback, which ends in a finished command, so no
    // conductor event comes from the delete and update does not hear how it went.
    return effects::storage::command::delete_file<WorkspaceConductorEvent>(
        directory.rekey(), [](StorageDeleteResponse deleted) {
            if (const auto* error =
                    orvella::get_if<StorageDeleteResponse::DeleteError>(&deleted.value)) {
                ORVELLA_LOG_WARN(conductor_log_target,
                                 "failed to delete rekey transition superseded by the accepted "
                                 "workspace",
                                 {{"error", error->message}});
            }
            return WorkspaceConductor::Command::done();
        });
}

}  // namespace

std::string_view to_string(WorkspaceConductorSyncStatus status) {
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added without a name here.
    switch (status) {
        case WorkspaceConductorSyncStatus::Synced:
            return "synced";
        case WorkspaceConductorSyncStatus::Saving:
            return "saving";
        case WorkspaceConductorSyncStatus::Syncing:
            return "syncing";
        case WorkspaceConductorSyncStatus::Rekeying:
            return "rekeying";
        case WorkspaceConductorSyncStatus::WaitingForRingRefresh:
            return "waiting for ring refresh";
        case WorkspaceConductorSyncStatus::DiskFull:
            return "disk full";
        case WorkspaceConductorSyncStatus::CannotSave:
            return "cannot save";
        case WorkspaceConductorSyncStatus::Unreadable:
            return "unreadable changes";
        case WorkspaceConductorSyncStatus::ServerDisagrees:
            return "server disagrees";
        // Leaves the switch for the shared return below, which also gives a value outside the enum
        // a name.
        case WorkspaceConductorSyncStatus::Failed:
            break;
    }
    return "failed";
}

// Builds the state from the bootstrapped parts, then queues the recovered work. The parts are
// moved out member by member, so the recovered drain and the re-key transition are still whole
// when they are passed on further down.
WorkspaceConductor::Started WorkspaceConductor::start(
    BootstrappedWorkspace bootstrapped, ring::RingFilePersistence ring_file,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Built in place: the active document does not move.
    auto state = std::unique_ptr<State>(new State{
        ring_sync_state::RingSyncState{std::move(ring_file), rekey_state::RekeyState()},
        active_document::ActiveDocument(std::move(bootstrapped.document),
                                        std::move(bootstrapped.saved_heads),
                                        std::move(bootstrapped.session_id)),
        sync::WorkspaceSyncState(std::move(bootstrapped.checkpoint)),
        scheduler::SyncTaskScheduler(), std::move(bootstrapped.recovery_key),
        assets::WorkspaceAssetMaterials::from_materials(std::move(bootstrapped.asset_materials)),
        std::nullopt, std::nullopt});
    // The conductor owns the state through a pointer: returning the conductor moves that pointer,
    // while the document stays at its address.
    WorkspaceConductor conductor(std::move(state));
    // The command is made in its own statement because the call works on the conductor's state,
    // which has to happen before the conductor is moved into the result.
    auto command =
        conductor.resume_recovered_work(std::move(bootstrapped.recovered_drain),
                                        std::move(bootstrapped.rekey_transition), directory);
    return {std::move(conductor), std::move(command)};
}

// Picks one owner for the work found on disk. Without a journal the drain is resumed; with a
// journal the workspace has moved past, the drain is resumed and the journal deleted; with a live
// journal its re-key is resumed and the drain is left unscheduled.
WorkspaceConductor::Command WorkspaceConductor::resume_recovered_work(
    std::optional<RecoveredWorkspaceUploadDrain> drain,
    std::optional<WorkspaceRekeyTransition> transition,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    if (!transition) {
        resume_upload_drain(std::move(drain));
        return Command::done();
    }
    // A live journal's accepted workspace is the version its snapshot builds on or that snapshot.
    // A later one was stored after a session dropped the journal (a pull once the server refused
    // the snapshot, or a newer ring's snapshot): the outbox read at start belongs to it and only
    // the drain sends it, while a resumed finalization would take "accepted.workspace" and the
    // outbox back to the journal's older version.
    const auto known = last_known_version(*transition);
    const auto& workspace = state_->workspace_sync;
    // Tuples compare the ring generation first and the cursor only on a tie. A journal at
    // generation 3, cursor 40 is superseded by a workspace at 3, 42, but one at 4, 10 is not,
    // since 4 beats 3 whatever the cursors. Equal versions keep the journal, because the
    // comparison is strict.
    if (std::tie(known.ring_generation, known.cursor) <
        std::tuple(workspace.workspace_ring_generation(), workspace.accepted().cursor)) {
        ORVELLA_LOG_INFO(
            conductor_log_target, "deleting rekey transition superseded by the accepted workspace",
            {{"transition_ring_generation", known.ring_generation.value()},
             {"transition_cursor", known.cursor.value()},
             {"workspace_ring_generation", workspace.workspace_ring_generation().value()},
             {"workspace_cursor", workspace.local_cursor()}});
        resume_upload_drain(std::move(drain));
        return delete_superseded_journal(directory);
    }
    // The drain is only logged here and then dropped. Scheduling it beside the re-key would give
    // the same outbox two tasks that both want to settle it.
    if (drain) {
        ORVELLA_LOG_INFO(conductor_log_target,
                         "recovered rekey transition owns the durable workspace outbox");
    }
    auto& scheduler = state_->scheduler;
    using effects::document::files::AwaitingSnapshotAcceptance;
    if (const auto* awaiting = orvella::get_if<AwaitingSnapshotAcceptance>(&transition->state)) {
        // The request is taken first because awaiting points into the transition, which is moved
        // in the next statement. Do not read awaiting after that move.
        auto push = awaiting->snapshot.request();
        scheduler.schedule_push_workspace_rekey_snapshot(
            scheduler::tasks::push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRequest{
                std::move(push), std::move(*transition)});
    } else {
        // The server has accepted this snapshot already, so nothing is pushed again and only the
        // finalization is queued.
        scheduler.schedule_recovered_workspace_rekey_finalization(std::move(*transition));
    }
    return Command::done();
}

// Queues the drain without dispatching it, and does nothing when none was recovered. The in-flight
// flag goes along so the scheduler can tell a drain that was interrupted mid-upload from one with
// pending work alone.
void WorkspaceConductor::resume_upload_drain(std::optional<RecoveredWorkspaceUploadDrain> drain) {
    if (!drain) {
        return;
    }
    ORVELLA_LOG_INFO(conductor_log_target, "resuming durable workspace upload drain",
                     {{"upload_ring_generation", drain->ring_generation.value()},
                      {"has_pending", drain->has_pending},
                      {"has_inflight", drain->has_inflight},
                      {"recovered", drain->has_inflight}});
    state_->scheduler.schedule_recovered_workspace_upload_drain(
        drain->ring_generation, std::move(drain->asset_bindings), drain->has_inflight);
}

// Gathers what a task may read from the conductor, passed by position, so the order has to match
// SyncTaskContext. Build it anew for each scheduler call: the latest ring, the accepted version
// and the cursor can change once a completion is applied.
scheduler::SyncTaskContext WorkspaceConductor::task_context(
    const ConductorInputs& inputs,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const {
    return {state_->document.session_id(),
            state_->recovery_key,
            state_->asset_materials,
            inputs.server.base,
            directory,
            inputs.server.client,
            state_->ring_sync.ring_file.latest(),
            state_->workspace_sync.accepted(),
            state_->workspace_sync.unreadable_versions(),
            inputs.identity,
            state_->workspace_sync.local_cursor(),
            inputs.server.environment};
}

// Handles one event and returns the follow-up command. Of the four kinds of event, only a
// scheduler event can bring back a failure; the other branches leave it empty.
ConductorUpdate WorkspaceConductor::update(WorkspaceConductorEvent event,
                                           const ConductorInputs& inputs) {
    const auto directory = inputs.scope.workspace_directory();
    return orvella::visit(
        Overloaded{
            [&](WorkspaceConductorEvent::RingFileWritten& written) -> ConductorUpdate {
                return {state_->ring_sync.ring_file.handle_response(written.response, directory),
                        std::nullopt};
            },
            [&](WorkspaceConductorEvent::StorageRetryDue&) -> ConductorUpdate {
                // The flush that follows every update saves again, and dispatches the tasks the
                // disk refused.
                state_->storage_retry_armed = false;
                // The armed flag is lowered before this, so a refusal during the next flush can
                // start another timer. The document and the scheduler hold refused work
                // separately, and both have to let it in again or one of them would stay stuck.
                state_->document.admit_save_retry();
                state_->scheduler.readmit_refused_by_disk();
                return {Command::done(), std::nullopt};
            },
            [&](WorkspaceConductorEvent::DiskProbed& probed) -> ConductorUpdate {
                return {on_disk_probed(probed.response, directory), std::nullopt};
            },
            [&](WorkspaceConductorEvent::Scheduler& scheduled) -> ConductorUpdate {
                // An event without content is accepted and ignored, which keeps the dereference
                // below valid.
                if (scheduled.event == nullptr) {
                    return {Command::done(), std::nullopt};
                }
                // The content is moved out of the shared event, so the same event must not be
                // delivered a second time.
                auto updated = state_->scheduler.update(std::move(*scheduled.event),
                                                        task_context(inputs, directory));
                return apply_scheduler_update(std::move(updated));
            },
        },
        event.value);
}

ConductorUpdate WorkspaceConductor::apply_scheduler_update(
    scheduler::SyncTaskSchedulerUpdate update) {
    // Events from scheduler commands are wrapped on their way back, so they arrive at update as
    // the Scheduler alternative.
    ConductorUpdate applied{std::move(update.command).map(lift_scheduler), std::nullopt};
    if (update.completion) {
        // The exchange runs only when the first test holds, so other completions leave the flag
        // alone. Of two refusals in a row, the first finds false and adds the timer; the second
        // finds true and adds none.
        if (refused_by_disk(*update.completion) &&
            !std::exchange(state_->storage_retry_armed, true)) {
            applied.command.append(storage_retry_timer());
        }
        // This comes last because it moves the completion away, and the refusal test above still
        // needs to read it.
        applied.failure = apply_completion(std::move(*update.completion));
    }
    return applied;
}

// Works in a fixed order: queue asset work, queue a save, dispatch, then consider a disk probe. It
// can be called with nothing to do, in which case no asset task or save is queued.
WorkspaceConductor::Command WorkspaceConductor::flush(const ConductorInputs& inputs) {
    // Passed on by const reference, so its upload bindings are still there for the save task
    // below. When there is no snapshot to save, those bindings go unused.
    auto work = asset_work();
    if (!work.prepared_uploads.empty() || !work.fetches.empty() || !work.cleanups.empty() ||
        !work.rekey_prerequisites.empty()) {
        schedule_asset_work(work);
    }
    auto& document = state_->document;
    // An empty result means there is nothing to save now. Taking the snapshot is a step of the
    // document's save cycle, so a snapshot taken here has to reach the scheduler.
    if (auto snapshot = document.take_save_snapshot()) {
        // The references the asset work just read are the snapshot's: no edit came between.
        state_->scheduler.schedule_save_workspace_locally(
            {std::move(snapshot), document.snapshot_changes(),
             state_->asset_references.of(document.cache())},
            std::move(work.upload_bindings), document.saved_heads(), document.edit_generation());
    }
    const auto directory = inputs.scope.workspace_directory();
    const auto context = task_context(inputs, directory);
    // Read again instead of reusing the first result: tasks have been queued since then, and the
    // first result may have had its bindings moved out.
    const auto after = asset_work();
    std::vector<api::id::WorkspaceAssetDocumentId> orphaned;
    // Stays true only if no upload is prepared and every re-key prerequisite is a missing asset.
    // With one missing and one other prerequisite it turns false, and the id already collected is
    // not used. With neither uploads nor prerequisites it stays true, and the repair is offered
    // with an empty list.
    bool only_missing = after.prepared_uploads.empty();
    for (const auto& prerequisite : after.rekey_prerequisites) {
        const auto* missing =
            orvella::get_if<assets::WorkspaceRekeyAssetPrerequisite::Missing>(&prerequisite.value);
        if (missing == nullptr) {
            only_missing = false;
        } else {
            orphaned.push_back(missing->document_id);
        }
    }
    std::optional<scheduler::RingRepairRequest> repair;
    if (only_missing) {
        // Assets that are merely late hold the repair back, whereas missing ones are handed over
        // as orphaned, so they do not block the re-key for good.
        repair.emplace(scheduler::RingRepairRequest{state_->ring_sync.rekey, std::move(orphaned)});
    }
    // A terminal failure found here comes back with the event that caused it: flush reports none.
    auto command =
        apply_scheduler_update(state_->scheduler.dispatch_next_inner(context, std::move(repair)))
            .command;
    // Runs after the dispatch because its conditions read what the dispatch may just have changed,
    // such as a newly armed retry timer.
    command.append(probe_refusing_disk(directory));
    return command;
}

WorkspaceConductor::Command WorkspaceConductor::probe_refusing_disk(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    auto& state = *state_;
    // A refused save, drain or task is itself the next attempt at the disk, so a probe is sent
    // only when none of them is left. An empty disk_refused means there is no refusal to clear up.
    if (!state.disk_refused || state.disk_probe_running || state.storage_retry_armed ||
        state.document.save_failure() || state.drain_refused || state.scheduler.refused_by_disk()) {
        return Command::done();
    }
    // Raised before the write is issued, since flush can run again before the answer arrives and
    // would otherwise start a second probe. on_disk_probed lowers it on success and on failure.
    state.disk_probe_running = true;
    using effects::storage::response::StorageWriteResponse;
    return effects::storage::command::write<WorkspaceConductorEvent>(
        directory.disk_probe(),
        effects::storage::payload::StoragePayload{std::vector<std::uint8_t>(disk_probe_size)},
        [](StorageWriteResponse written) {
            return WorkspaceConductorEvent{WorkspaceConductorEvent::DiskProbed{std::move(written)}};
        });
}

WorkspaceConductor::Command WorkspaceConductor::on_disk_probed(
    const effects::storage::response::StorageWriteResponse& response,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    using effects::storage::response::StorageDeleteResponse;
    using effects::storage::response::StorageWriteResponse;
    state_->disk_probe_running = false;
    if (const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value)) {
        // The newest reason replaces the older one, so the status can change from a full disk to
        // one that cannot be written to, or back.
        state_->disk_refused = error->kind;
        // A failed probe waits for the timer like other refused writes. If a timer is already
        // running, nothing is added, and the flush after it fires can send the next probe.
        return std::exchange(state_->storage_retry_armed, true) ? Command::done()
                                                                : storage_retry_timer();
    }
    ORVELLA_LOG_INFO(conductor_log_target, "the disk takes writes again");
    // Ends the refusal shown by sync_status as far as this field goes; a save or drain refusal is
    // kept elsewhere and still counts.
    state_->disk_refused.reset();
    // The probe file has served its purpose once the write passes. A failed delete is logged and
    // does not bring the refusal back.
    return effects::storage::command::delete_file<WorkspaceConductorEvent>(
        directory.disk_probe(), [](StorageDeleteResponse deleted) {
            if (const auto* error =
                    orvella::get_if<StorageDeleteResponse::DeleteError>(&deleted.value)) {
                ORVELLA_LOG_WARN(conductor_log_target, "failed to delete the disk probe",
                                 {{"error", error->message}});
            }
            return WorkspaceConductor::Command::done();
        });
}

// The first condition that matches wins, so the order of the tests is the priority. With no disk
// refusal or ring wait, a document with unsaved edits and a parked drain reports Failed and not
// Saving. Moving a test changes what the person sees.
WorkspaceConductorSyncStatus WorkspaceConductor::sync_status() const {
    using rekey_state::RekeyState;
    using SaveState = active_document::SaveState;
    using scheduler::tasks::SyncTaskKind;
    const auto& scheduler = state_->scheduler;
    const auto& save = state_->document.save_state().value;
    const auto& save_failure = state_->document.save_failure();
    // Takes the first reason found: the save's, the drain's, a scheduler task's, then the last
    // refused write. If the save met a full disk and the drain an unwritable folder, the result is
    // DiskFull.
    auto refused = save_failure ? std::optional(save_failure->kind) : state_->drain_refused;
    if (!refused) {
        refused = scheduler.refused_by_disk();
    }
    if (!refused) {
        refused = state_->disk_refused;
    }
    // A disk that refuses writes comes first: a ring refresh waits for it too (the pull that
    // brings the ring is set aside until the disk takes writes), and no poll can end that wait.
    if (refused) {
        // Every storage failure kind other than a full disk is shown as CannotSave, including a
        // kind added later.
        return *refused == effects::storage::StorageFailureKind::DiskFull
                   ? WorkspaceConductorSyncStatus::DiskFull
                   : WorkspaceConductorSyncStatus::CannotSave;
    }
    const auto& rekey = state_->ring_sync.rekey.state();
    if (orvella::holds_alternative<RekeyState::AwaitingRingRefresh>(rekey)) {
        return WorkspaceConductorSyncStatus::WaitingForRingRefresh;
    }
    // Work set aside after its retries ran out says so until it comes back.
    const bool set_aside = scheduler.parked_upload_drain() != nullptr ||
                           !scheduler.set_aside_asset_transfers().empty();
    // A failed save gets this far only if no disk refusal is recorded, because the disk statuses
    // have returned by now.
    if (orvella::holds_alternative<SaveState::Failed>(save) || set_aside) {
        return WorkspaceConductorSyncStatus::Failed;
    }
    if (server_disagrees()) {
        return WorkspaceConductorSyncStatus::ServerDisagrees;
    }
    // A save can sit in three places: running, queued, or parked in the server lane. Checking one
    // or two of them would let the status drop to Syncing while a save is still outstanding.
    const auto* lane_task = scheduler.server_lane().parked();
    const auto saves = [](const auto& task) {
        return task.kind() == SyncTaskKind::SaveWorkspaceLocally;
    };
    const auto& queue = scheduler.queue();
    if (orvella::holds_alternative<SaveState::Dirty>(save) ||
        orvella::holds_alternative<SaveState::Saving>(save) ||
        (scheduler.active_task() && saves(*scheduler.active_task())) ||
        std::any_of(queue.begin(), queue.end(), saves) ||
        (lane_task != nullptr && saves(lane_task->task))) {
        return WorkspaceConductorSyncStatus::Saving;
    }
    if (orvella::holds_alternative<RekeyState::PendingRing>(rekey) ||
        orvella::holds_alternative<RekeyState::InProgress>(rekey) ||
        scheduler.has_workspace_rekey_work()) {
        return WorkspaceConductorSyncStatus::Rekeying;
    }
    // Catches the work that is left once saves and re-keys are ruled out, including waits during
    // which no task runs.
    if (scheduler.active_task() || scheduler.transfer_task() || !queue.empty() ||
        scheduler.awaits_server_retry() || scheduler.rejected_inflight_upload()) {
        return WorkspaceConductorSyncStatus::Syncing;
    }
    // Unreadable versions are mentioned only when nothing else is going on, so during a sync they
    // stay hidden behind the statuses above.
    return state_->workspace_sync.unreadable_versions().empty()
               ? WorkspaceConductorSyncStatus::Synced
               : WorkspaceConductorSyncStatus::Unreadable;
}

bool WorkspaceConductor::awaits_server() const {
    // A drain or a transfer set aside after its counted attempts waits for the server as much as
    // a retry does; a drain the disk refused waits for the disk.
    const auto& scheduler = state_->scheduler;
    // The disk refusal excuses the drain alone. With a drain refused by the disk and one asset
    // transfer set aside, the answer is still true because of the transfer.
    return scheduler.awaits_server_retry() || !scheduler.set_aside_asset_transfers().empty() ||
           (scheduler.parked_upload_drain() != nullptr && !state_->drain_refused);
}

WorkspaceConductor::Command WorkspaceConductor::reconcile_with_snapshot(
    const api::client::ClientSnapshot& snapshot,
    const effects::storage::files::layout::LocalClientScope& scope) {
    // The ring file sees the snapshot first, so the latest ring read further down is read after
    // that. Its command is returned on each path, or the ring file's follow-up work would be lost.
    auto command =
        state_->ring_sync.ring_file.reconcile_with(snapshot, scope.workspace_directory());
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    // A snapshot that is not active carries no workspace head to compare with, so only the ring
    // file is reconciled.
    if (active == nullptr) {
        return command;
    }
    const auto& head = active->sync->workspace;
    const auto local_generation = state_->workspace_sync.workspace_ring_generation();
    // Tested before a pull target is worked out: a head that contradicts the accepted version
    // returns here and is not passed to the scheduler as something to pull towards. The local ring
    // generation is still observed, so a needed re-key is not missed.
    if (answer_contradiction(head, false)) {
        state_->ring_sync.observe_workspace_ring(local_generation);
        return command;
    }
    const auto target = state_->workspace_sync.remote_target_from(
        head.ring_generation, head.cursor.value(), state_->ring_sync.ring_file.latest().generation);
    // When the server already has a snapshot to pull, the local generation is not reported to the
    // ring state, since that could start a local re-key of a workspace about to be replaced. With
    // another kind of target, or none, it is reported.
    if (target && orvella::holds_alternative<sync::VersionPullTarget::Snapshot>(target->value)) {
        ORVELLA_LOG_INFO(
            conductor_log_target,
            "remote workspace already has current-ring snapshot; pulling instead of local rekey",
            {{"workspace_ring_generation", head.ring_generation.value()},
             {"local_workspace_ring_generation", local_generation.value()}});
    } else {
        state_->ring_sync.observe_workspace_ring(local_generation);
    }
    if (target) {
        state_->scheduler.observe_remote_workspace(std::move(*target));
    }
    return command;
}

bool WorkspaceConductor::reconcile_domain_invariants(temporal::date::Date today) {
    const auto impact = state_->document.reconcile_domain_invariants(today).cache_impact();
    // Both tests are needed for a plain yes or no: an impact on everything counts as a change
    // whatever is_empty says about it.
    return impact.is_everything() || !impact.is_empty();
}

void WorkspaceConductor::accept_prepared_asset_material(assets::WorkspaceAssetMaterial material) {
    state_->asset_materials.insert(std::move(material));
}

assets::RenderSource WorkspaceConductor::resolve_renderable_asset_source(
    const documents::assets::WorkspaceAssetReference& reference,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const {
    // The bindings come from the accepted workspace, not from the open document, while the
    // materials are the local ones, including those just inserted by
    // accept_prepared_asset_material.
    return state_->asset_materials.render_source_for(
        reference, state_->workspace_sync.accepted().asset_bindings, directory);
}

std::string to_string(const WorkspaceConductor& conductor) {
    return "ring " + ring_sync_state::to_string(conductor.ring_sync()) + ", " +
           sync::to_string(conductor.workspace_sync()) + ", " +
           active_document::to_string(conductor.document());
}

std::string to_string(const WorkspaceConductorEvent& event) {
    return orvella::visit(
        Overloaded{
            [](const WorkspaceConductorEvent::RingFileWritten& written) {
                return "ring file written: " +
                       effects::storage::response::to_string(written.response);
            },
            [](const WorkspaceConductorEvent::StorageRetryDue&) {
                return std::string("storage retry due");
            },
            [](const WorkspaceConductorEvent::DiskProbed& probed) {
                return "disk probed: " + effects::storage::response::to_string(probed.response);
            },
            [](const WorkspaceConductorEvent::Scheduler& scheduled) {
                // Guards against an event without content, as update does. Describe an event
                // before passing it to update, which moves the scheduler event's content away.
                return "scheduler: " + (scheduled.event != nullptr
                                            ? scheduler::to_string(*scheduled.event)
                                            : std::string("none"));
            },
        },
        event.value);
}

}  // namespace orvella::workspace_sync::conductor
