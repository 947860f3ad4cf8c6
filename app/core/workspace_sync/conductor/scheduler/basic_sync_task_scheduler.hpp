// The sync task scheduler: one queue of tasks, one running at a time (and a local save beside a
// task waiting for the server) and, beside it, one picture upload or download, results routed by
// task id, and the server retry lanes for failed server requests (scheduler_lanes.hpp). A picture
// that waits for the server never holds the versions; a retry waiting on a refusal that asked for
// a wait goes as soon as the server answers another request (answered_waits.hpp). The tasks set
// aside until they come back by themselves are in set_aside_tasks.hpp, the pictures' bindings
// handed to the drain in binding_hand_over.hpp, the upload the server refused for a conflict in
// rejected_upload.hpp, the save beside a server wait in save_beside.hpp. Written against the task's
// interface (see tasks/sync_task.hpp) so its rules can be exercised with a task of the tests' own;
// the workspace uses it with `tasks::SyncTask` (sync_task_scheduler.hpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/shared_workspace.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/answered_waits.hpp"
#include "app/core/workspace_sync/conductor/scheduler/binding_hand_over.hpp"
#include "app/core/workspace_sync/conductor/scheduler/rejected_upload.hpp"
#include "app/core/workspace_sync/conductor/scheduler/resolution.hpp"
#include "app/core/workspace_sync/conductor/scheduler/save_beside.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_lanes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_log.hpp"
#include "app/core/workspace_sync/conductor/scheduler/set_aside_tasks.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_context.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_snapshot.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"
#include "app/core/workspace_sync/conductor/sync.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// "snapshot" or "change"
std::string_view version_kind_text(api::workspace::versions::WorkspaceVersionKind kind);

template <class Task>
class BasicSyncTaskScheduler {
  public:
    using Event = typename Task::Event;
    using Payload = typename Task::Payload;
    using Outcome = SyncTaskSchedulerOutcome<Event>;
    using Lane = server_lane::ServerLane<Task>;
    using Binding = api::workspace::asset::WorkspaceAssetBinding;

    // The only entry for task results and retry timers.
    Outcome update(Event event, const SyncTaskContext& context) {
        if (Task::answered_by_server(event.payload)) {
            note_server_answer();
        }
        if (const auto operation = Task::timer_operation(event.payload)) {
            if (set_aside_.resume_after_timer(event.task_id, *operation)) {
                return dispatch_next_inner(context, std::nullopt);
            }
            auto& lane = lanes_.for_timer(event.task_id);
            if (!lane.awaits_timer(event.task_id, *operation) &&
                answered_waits_.forget(event.task_id, *operation)) {
                return {};
            }
            if (lane.mark_timer_fired(event.task_id, *operation)) {
                return {};
            }
            return dispatch_next_inner(context, std::nullopt);
        }
        if (transfer_ && transfer_->id() == event.task_id) {
            return update_transfer(std::move(event), context);
        }
        if (beside_.runs(event.task_id)) {
            return beside_.update(std::move(event), context);
        }
        const auto result_kind = to_string(Task::payload_kind(event.payload));
        if (!active_) {
            ORVELLA_LOG_WARN(scheduler_log_target, "ignoring sync task result with no active task",
                             {{"result_kind", result_kind}});
            return {};
        }
        if (active_->id() != event.task_id) {
            ORVELLA_LOG_WARN(scheduler_log_target, "ignoring stale sync task result",
                             {{"result_kind", result_kind},
                              {"stale_task_id", event.task_id},
                              {"active_task_id", active_->id()}});
            return {};
        }
        if (beside_.hold(event)) {
            return {};
        }
        beside_.resume();
        Task task = std::move(*active_);
        active_.reset();
        const Running running{task.id(), task.task_status().text()};
        const auto drained_generation =
            is_commit(task.kind()) ? task.ring_binding().generation : std::nullopt;
        auto updated = Task::update(std::move(task), std::move(event.payload), context);
        if (auto* kept = orvella::get_if<0>(&updated.value)) {
            active_.emplace(std::move(kept->task));
            return {std::move(kept->command), std::nullopt};
        }
        auto& resolved = orvella::get<1>(updated.value);
        auto outcome = resolve(running, std::move(resolved.command), std::move(resolved.resolution),
                               Slot::Versions);
        const auto refused = paused_by_storage(outcome.completion);
        if (drained_generation && refused) {
            set_aside_.put(
                Task::commit_pending_workspace_version(running.id, {}, *drained_generation, true),
                std::nullopt, std::nullopt, refused);
        }
        if (outcome.completion && !refused &&
            !orvella::holds_alternative<SyncTaskCompletion::SetAsideByDisk>(
                outcome.completion->value)) {
            retried_for_disk_.erase(running.id);
        }
        return outcome;
    }

    // The server answered a request, a task's or any other (the client record, an admission):
    // every wait a refusal asked for is over, in the lanes and for the transfers set aside after
    // their attempts, and the next dispatch sends them; a fault's back-off is kept. Whether a
    // wait ended.
    bool note_server_answer() {
        const bool in_lanes = lanes_.end_waits_on_answer(answered_waits_);
        const bool set_aside = set_aside_.end_waits_on_answer(answered_waits_);
        return in_lanes || set_aside;
    }

    // The disk may take writes again: every task it refused returns at the next dispatch, and
    // is told as refused until it ends otherwise.
    void readmit_refused_by_disk() {
        std::erase_if(retried_for_disk_,
                      [this](const auto& retried) { return !holds(retried.first); });
        set_aside_.readmit_refused_by_disk(
            [this](std::uint64_t id, effects::storage::StorageFailureKind kind) {
                retried_for_disk_.insert_or_assign(id, kind);
            });
    }

    // Starts the next task when none is running, or a queued save beside one that waits for the
    // server; and the next picture transfer when none is running.
    Outcome dispatch_next_inner(const SyncTaskContext& context,
                                std::optional<RingRepairRequest> repair) {
        auto versions = dispatch_versions(context, std::move(repair));
        auto transfer = dispatch_transfer(context);
        return {
            runtime::Command<Event>::all(std::move(versions.command), std::move(transfer.command)),
            std::nullopt};
    }

    // Only the newest queued save survives; a running save is not touched.
    std::uint64_t schedule_save_workspace_locally(
        tasks::save_workspace_locally::SaveSnapshot snapshot, std::vector<Binding> asset_bindings,
        effects::document::DocumentHeads base_heads, std::uint64_t edit_generation) {
        const auto coalesced = remove_queued(tasks::SyncTaskKind::SaveWorkspaceLocally);
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing local workspace save",
                         {{"task_id", id},
                          {"coalesced_tasks", coalesced},
                          {"asset_bindings", asset_bindings.size()}});
        queue_.push_back(Task::save_workspace_locally(id, std::move(snapshot),
                                                      std::move(asset_bindings),
                                                      std::move(base_heads), edit_generation));
        return id;
    }

    // At most one drain exists: a parked, queued, running or retried commit takes the new
    // upload; the task reads the durable upload itself when it starts.
    std::uint64_t schedule_commit_pending_workspace_version(
        const effects::document::WorkspaceUpload& upload, bool recovered) {
        const auto& bindings = upload.metadata.asset_bindings;
        const auto generation = upload.metadata.basis.ring_generation;
        if (const auto drain = drain_taking(bindings, generation, true)) {
            return *drain;
        }
        return queue_upload_drain(bindings, generation, recovered,
                                  api::id::to_string(upload.metadata.operation_id));
    }

    // Another pass over the outbox of the generation, unless a drain that reads it still comes:
    // the drain that ended in a conflict took what was stored meanwhile, which waits on disk.
    std::uint64_t schedule_upload_drain_pass(api::ring::RingGeneration generation,
                                             const std::vector<Binding>& bindings) {
        if (const auto drain = drain_taking(bindings, generation, false)) {
            return *drain;
        }
        return queue_upload_drain(bindings, generation, false, "outbox");
    }

    // At conductor start only; an upload found in flight may already have reached the server,
    // so it is settled first.
    std::uint64_t schedule_recovered_workspace_upload_drain(
        api::ring::RingGeneration upload_ring_generation, std::vector<Binding> asset_bindings,
        bool has_inflight) {
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target,
                         "queueing workspace upload drain recovered from durable storage",
                         {{"task_id", id},
                          {"ring_generation", api::number::to_string(upload_ring_generation)},
                          {"has_inflight", has_inflight}});
        queue_.push_back(Task::commit_pending_workspace_version(
            id, std::move(asset_bindings), upload_ring_generation, has_inflight));
        return id;
    }

    // Nothing is queued for a transition that is still awaiting acceptance: that one is pushed
    // again instead.
    std::optional<std::uint64_t> schedule_recovered_workspace_rekey_finalization(
        effects::document::files::WorkspaceRekeyTransition transition) {
        const auto id = next_task_id_;
        auto task = Task::recovered_rekey_finalization(id, std::move(transition));
        if (!task) {
            ORVELLA_LOG_WARN(scheduler_log_target,
                             "refusing to queue a rekey finalization that is not finalizing");
            return std::nullopt;
        }
        take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing recovered workspace rekey finalization",
                         {{"task_id", id}});
        queue_.push_back(std::move(*task));
        return id;
    }

    // The request carries the snapshot submission (`push`) and the awaiting transition.
    template <class PushRequest>
    std::uint64_t schedule_push_workspace_rekey_snapshot(PushRequest request) {
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing workspace rekey snapshot push",
                         {{"task_id", id},
                          {"ring_generation",
                           api::number::to_string(request.push.version.payload.ring_generation)},
                          {"operation_id", api::id::to_string(request.push.operation_id)},
                          {"version_kind", version_kind_text(request.push.version.kind)}});
        queue_.push_back(Task::push_workspace_rekey_snapshot(id, std::move(request)));
        return id;
    }

    // A newer pull replaces a queued one, or one the disk refused, which goes on waiting for the
    // storage retry; a running pull is not touched.
    std::optional<std::uint64_t> observe_remote_workspace(sync::VersionPullTarget target) {
        const auto* incremental =
            orvella::get_if<sync::VersionPullTarget::Incremental>(&target.value);
        if (incremental != nullptr && incremental->local_cursor >= incremental->remote_cursor) {
            return std::nullopt;
        }
        if (auto* held = set_aside_.pull()) {
            const auto id = held->id();
            ORVELLA_LOG_INFO(scheduler_log_target,
                             "retargeting workspace version pull the disk refused",
                             {{"task_id", id}});
            *held = Task::pull_workspace_versions(id, std::move(target));
            return id;
        }
        const auto coalesced = remove_queued(tasks::SyncTaskKind::PullWorkspaceVersions);
        const auto id = take_id();
        if (incremental != nullptr) {
            ORVELLA_LOG_INFO(
                scheduler_log_target, "queueing incremental workspace version pull",
                {{"task_id", id},
                 {"local_cursor", incremental->local_cursor},
                 {"remote_cursor", incremental->remote_cursor},
                 {"ring_generation", api::number::to_string(incremental->ring_generation)},
                 {"coalesced_tasks", coalesced}});
        } else {
            const auto& snapshot = orvella::get<sync::VersionPullTarget::Snapshot>(target.value);
            ORVELLA_LOG_INFO(scheduler_log_target, "queueing snapshot workspace version pull",
                             {{"task_id", id},
                              {"remote_cursor", snapshot.remote_cursor},
                              {"ring_generation", api::number::to_string(snapshot.ring_generation)},
                              {"reread", snapshot.reread},
                              {"coalesced_tasks", coalesced}});
        }
        queue_.push_back(Task::pull_workspace_versions(id, std::move(target)));
        return id;
    }

    std::optional<std::uint64_t> schedule_pull_workspace_asset(assets::WorkspaceAssetFetch fetch) {
        const tasks::AssetTransferTarget target{tasks::AssetTransferTarget::Pull{
            fetch.binding.document_id, fetch.binding.asset_id, fetch.ring_generation}};
        if (!admits_transfer(target, tasks::SyncTaskKind::PullWorkspaceAsset,
                             fetch.binding.document_id)) {
            return std::nullopt;
        }
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing workspace asset pull",
                         {{"task_id", id},
                          {"document_asset_id", api::id::to_string(fetch.binding.document_id)},
                          {"asset_id", api::id::to_string(fetch.binding.asset_id)},
                          {"ring_generation", api::number::to_string(fetch.ring_generation)}});
        queue_.push_back(Task::pull_workspace_asset(id, std::move(fetch)));
        return id;
    }

    std::optional<std::uint64_t> schedule_push_workspace_asset(
        assets::WorkspaceAssetPreparedUpload upload) {
        const tasks::AssetTransferTarget target{tasks::AssetTransferTarget::Push{
            upload.document_id, upload.asset_id, upload.ring_generation, upload.request_id}};
        if (!admits_transfer(target, tasks::SyncTaskKind::PushWorkspaceAsset, upload.document_id)) {
            return std::nullopt;
        }
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing workspace asset push",
                         {{"task_id", id},
                          {"document_asset_id", api::id::to_string(upload.document_id)},
                          {"ring_generation", api::number::to_string(upload.ring_generation)}});
        queue_.push_back(Task::push_workspace_asset(id, std::move(upload)));
        return id;
    }

    // Re-keying is local work: neither the transfers set aside nor the lane are consulted.
    std::optional<std::uint64_t> schedule_rekey_workspace_asset(
        assets::WorkspaceRekeyAssetPrerequisite::Rekey rekey) {
        if (holds_asset_task(tasks::SyncTaskKind::RekeyWorkspaceAsset, rekey.source.document_id,
                             false)) {
            return std::nullopt;
        }
        const auto id = take_id();
        ORVELLA_LOG_INFO(
            scheduler_log_target, "queueing workspace asset rekey",
            {{"task_id", id},
             {"document_asset_id", api::id::to_string(rekey.source.document_id)},
             {"source_ring_generation", api::number::to_string(rekey.source_ring_generation)},
             {"target_ring_generation", api::number::to_string(rekey.target_ring_generation)}});
        queue_.push_back(Task::rekey_workspace_asset(id, std::move(rekey)));
        return id;
    }

    std::optional<std::uint64_t> schedule_cleanup_local_workspace_asset(
        assets::WorkspaceAssetCleanup cleanup) {
        const auto& material = cleanup.material;
        if (holds_asset_task(tasks::SyncTaskKind::CleanupLocalWorkspaceAsset, material.document_id,
                             false)) {
            return std::nullopt;
        }
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing local workspace asset cleanup",
                         {{"task_id", id},
                          {"document_asset_id", api::id::to_string(material.document_id)},
                          {"ring_generation", api::number::to_string(material.ring_generation)}});
        queue_.push_back(Task::cleanup_local_workspace_asset(id, std::move(cleanup)));
        return id;
    }

    // At most one, whatever generation it was queued with.
    std::optional<std::uint64_t> schedule_cleanup_local_ring_generation(
        api::ring::RingGeneration current_ring_generation) {
        const auto is_cleanup = [](const Task& task) {
            return task.kind() == tasks::SyncTaskKind::CleanupLocalRingGeneration;
        };
        if ((active_ && is_cleanup(*active_)) ||
            std::any_of(queue_.begin(), queue_.end(), is_cleanup)) {
            return std::nullopt;
        }
        const auto id = take_id();
        ORVELLA_LOG_INFO(
            scheduler_log_target, "queueing local ring generation cleanup",
            {{"task_id", id},
             {"current_ring_generation", api::number::to_string(current_ring_generation)}});
        queue_.push_back(Task::cleanup_local_ring_generation(id, current_ring_generation));
        return id;
    }

    // The active, a queued or the lane's task re-keys an asset or the workspace.
    bool has_workspace_rekey_work() const {
        const auto rekeys = [](const Task& task) { return tasks::is_rekey_work(task.kind()); };
        const auto* parked = lanes_.versions.parked();
        return (active_ && rekeys(*active_)) || std::any_of(queue_.begin(), queue_.end(), rekeys) ||
               (parked != nullptr && rekeys(parked->task));
    }

    const std::optional<Task>& active_task() const { return active_; }
    // The picture upload or download running beside the active task.
    const std::optional<Task>& transfer_task() const { return transfer_; }
    // The save running beside the active task.
    const std::optional<Task>& save_beside() const { return beside_.task(); }
    const std::vector<Task>& queue() const { return queue_; }
    // The commit set aside after its retries ran out or the disk refused it.
    const Task* parked_upload_drain() const { return set_aside_.drain_task(); }
    // Why the disk refused a task set aside for the storage retry or running again after it;
    // none while none is.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        if (auto refused = set_aside_.refused_by_disk()) {
            return refused;
        }
        for (const auto& [id, kind] : retried_for_disk_) {
            if (holds(id)) {
                return kind;
            }
        }
        return std::nullopt;
    }
    const Lane& server_lane() const { return lanes_.versions; }
    const Lane& transfer_lane() const { return lanes_.transfers; }
    // A retry waits in a lane or runs: the push's, a pull's beside it, or a picture's.
    bool awaits_server_retry() const { return lanes_.any_waits(); }
    const std::optional<effects::document::WorkspaceUpload>& rejected_inflight_upload() const {
        return rejected_upload_.upload();
    }
    // The transfers set aside that come back by themselves: not those the server lacks.
    std::vector<tasks::AssetTransferTarget> set_aside_asset_transfers() const {
        return set_aside_.asset_transfers();
    }

  private:
    // What is logged of a task once its update has consumed it.
    struct Running {
        std::uint64_t id = 0;
        std::string status;
    };

    std::uint64_t take_id() { return next_task_id_++; }

    // The drain that is still to read the outbox, refreshed with the newer bindings; with
    // `running` also the one running.
    std::optional<std::uint64_t> drain_taking(const std::vector<Binding>& bindings,
                                              api::ring::RingGeneration generation, bool running) {
        return binding_hand_over::drain_taking(set_aside_, queue_, lanes_.versions,
                                               running && active_ ? &*active_ : nullptr, bindings,
                                               generation);
    }

    std::uint64_t queue_upload_drain(const std::vector<Binding>& bindings,
                                     api::ring::RingGeneration generation, bool recovered,
                                     const std::string& operation_id) {
        // Any queued commit, blocked or not, took the upload above, so none is left for an
        // asset push set aside to supersede.
        constexpr std::size_t superseded = 0;
        const auto id = take_id();
        ORVELLA_LOG_INFO(scheduler_log_target, "queueing pending workspace version commit",
                         {{"task_id", id},
                          {"recovered", recovered},
                          {"upload_ring_generation", api::number::to_string(generation)},
                          {"workspace_operation_id", operation_id},
                          {"superseded_blocked_tasks", superseded}});
        queue_.push_back(
            Task::commit_pending_workspace_version(id, bindings, generation, recovered));
        return id;
    }

    Outcome start(Task task, const SyncTaskContext& context) {
        const bool transfer = tasks::is_asset_transfer(task.kind());
        // A pull that reads the server again from its first version takes the upload the server
        // refused along: the rewritten pending upload holds its changes, so it is not pushed
        // again on its stale basis.
        task.carry_rejected_upload(rejected_upload_.upload());
        task.carry_unsent_asset_bindings(
            binding_hand_over::unsent_asset_bindings(set_aside_, queue_, lanes_.versions));
        auto [started, command] = Task::start(std::move(task), context);
        (transfer ? transfer_ : active_).emplace(std::move(started));
        return {std::move(command), std::nullopt};
    }

    Outcome dispatch_versions(const SyncTaskContext& context,
                              std::optional<RingRepairRequest> repair) {
        if (active_) {
            return beside_.start(queue_, *active_, context);
        }
        set_aside_.readmit(queue_, false);
        if (auto fired = lanes_.take_fired()) {
            return start_retry(std::move(*fired), context);
        }
        if (repair && lanes_.versions_idle()) {
            admit_ring_repair(*repair, context);
        }
        return dispatch_from_queue(context, Slot::Versions);
    }

    // A picture transfer waits while the versions' work waits for the server (the server asked
    // for a wait, or fails: the lesser work waits with it) and while local work on the pictures'
    // material runs; a retried one goes before the queued ones, and none goes while one waits.
    Outcome dispatch_transfer(const SyncTaskContext& context) {
        if (transfer_ || set_aside_.rekey_awaits_disk() || !lanes_.versions_idle() ||
            (active_ && tasks::touches_asset_material(active_->kind()))) {
            return {};
        }
        if (auto fired = lanes_.transfers.take_fired()) {
            return start_retry(std::move(*fired), context);
        }
        if (!lanes_.transfers.is_idle()) {
            return {};
        }
        set_aside_.readmit(queue_, true);
        return dispatch_from_queue(context, Slot::Transfer);
    }

    Outcome start_retry(server_lane::FiredRetry<Task> fired, const SyncTaskContext& context) {
        ORVELLA_LOG_INFO(
            scheduler_log_target, "dispatching server retry",
            {{"task_id", fired.task_id},
             {"operation", to_string(fired.operation)},
             {"previous_error", effects::http::types::to_string(fired.previous_error)}});
        return start(std::move(fired.task), context);
    }

    // The running transfer's answers; the versions' slot goes on meanwhile.
    Outcome update_transfer(Event event, const SyncTaskContext& context) {
        Task task = std::move(*transfer_);
        transfer_.reset();
        const Running running{task.id(), task.task_status().text()};
        auto updated = Task::update(std::move(task), std::move(event.payload), context);
        if (auto* kept = orvella::get_if<0>(&updated.value)) {
            transfer_.emplace(std::move(kept->task));
            return {std::move(kept->command), std::nullopt};
        }
        auto& resolved = orvella::get<1>(updated.value);
        auto outcome = resolve(running, std::move(resolved.command), std::move(resolved.resolution),
                               Slot::Transfer);
        if (outcome.completion && !orvella::holds_alternative<SyncTaskCompletion::SetAsideByDisk>(
                                      outcome.completion->value)) {
            retried_for_disk_.erase(running.id);
        }
        return outcome;
    }

    Outcome resolve(const Running& running, runtime::Command<Event> command,
                    SyncTaskResolution<Task> resolution, Slot slot) {
        using Resolution = SyncTaskResolution<Task>;
        return orvella::visit(
            [&](auto&& value) -> Outcome {
                using Case = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Case, typename Resolution::Completed>) {
                    return complete_active(running, std::move(command), std::move(value.completion),
                                           slot);
                } else if constexpr (std::is_same_v<Case, typename Resolution::Yielded>) {
                    lanes_.complete_retry(slot);
                    rejected_upload_.forget_if_committed(value.completion);
                    ORVELLA_LOG_INFO(
                        scheduler_log_target,
                        "sync task published progress and yielded with one queued continuation",
                        {{"task_id", running.id},
                         {"task", running.status},
                         {"completion", to_string(value.completion)}});
                    queue_.push_back(std::move(value.continuation));
                    return {std::move(command), std::move(value.completion)};
                } else if constexpr (std::is_same_v<Case, typename Resolution::Retry>) {
                    return retry(running, std::move(command), std::move(value.retry), slot);
                } else if constexpr (std::is_same_v<Case, typename Resolution::AwaitingDisk>) {
                    return await_disk(running, std::move(command), std::move(value), slot);
                } else if constexpr (std::is_same_v<Case, typename Resolution::RingConflict>) {
                    if (value.rejected_upload) {
                        rejected_upload_.preserve(std::move(*value.rejected_upload));
                    }
                    return complete_active(
                        running, std::move(command),
                        {SyncTaskCompletion::RingConflict{value.server_ring_generation}}, slot);
                } else {
                    rejected_upload_.preserve(std::move(value.rejected_upload));
                    return complete_active(
                        running, std::move(command),
                        {SyncTaskCompletion::WorkspaceConflict{std::move(value.conflict)}}, slot);
                }
            },
            std::move(resolution.value));
    }

    // Sets the task aside until the storage retry: every event dispatches, so running it again
    // at the next dispatch would write to a full disk in a loop.
    Outcome await_disk(const Running& running, runtime::Command<Event> command,
                       typename SyncTaskResolution<Task>::AwaitingDisk refused, Slot slot) {
        lanes_.complete_retry(slot);
        const auto& storage = orvella::get<WorkspaceFailure::Storage>(refused.failure.value);
        ORVELLA_LOG_WARN(scheduler_log_target,
                         "setting sync task aside until the disk takes writes",
                         {{"task_id", running.id},
                          {"task", running.status},
                          {"reason", effects::storage::to_string(storage.kind)}});
        set_aside_.put(std::move(refused.task), std::nullopt, std::move(refused.target),
                       storage.kind);
        return {std::move(command),
                SyncTaskCompletion{SyncTaskCompletion::SetAsideByDisk{std::move(refused.failure)}}};
    }

    // Hands the retry to the lane; once its counted attempts are used up the retry's own failure
    // settles it, or the task is set aside to come back by itself on its resumption timer (a
    // commit as the parked drain), so a passing outage leaves no work undone for the session.
    Outcome retry(const Running& running, runtime::Command<Event> command,
                  SyncTaskRetry<Task> retry, Slot slot) {
        if (retry.missing_on_server && retry.asset_target) {
            lanes_.complete_retry(slot);
            ORVELLA_LOG_WARN(scheduler_log_target,
                             "setting asset transfer aside for this session: not on the server",
                             {{"task_id", running.id},
                              {"task", running.status},
                              {"target", tasks::to_string(*retry.asset_target)}});
            set_aside_.put(std::move(retry.task), std::nullopt, std::move(retry.asset_target));
            return {std::move(command), std::nullopt};
        }
        const auto kind = retry.task.kind();
        // An asset transfer or a commit is set aside once the counted attempts are used up; any
        // other task is retried until the server answers.
        const bool counted = retry.asset_target.has_value() || is_commit(kind);
        auto& lane = lanes_.for_retry(slot, kind);
        const bool ends_on_answer = server_answer::any_answer_ends_wait(retry.error);
        auto scheduled =
            lane.template schedule_retry<Event>(running.id, std::move(retry.task), retry.error,
                                                retry.operation, counted, &Task::timer_fired);
        if (auto* timer = orvella::get_if<0>(&scheduled)) {
            ORVELLA_LOG_INFO(scheduler_log_target, "sync task parked for server retry",
                             {{"task_id", running.id}, {"task", running.status}});
            return {runtime::Command<Event>::all(std::move(*timer), std::move(command)),
                    std::nullopt};
        }
        if (retry.once_exhausted) {
            return complete_active(running, std::move(command), std::move(*retry.once_exhausted),
                                   slot);
        }
        auto resume =
            Lane::template resume_timer<Event>(running.id, retry.operation, &Task::timer_fired);
        auto both = runtime::Command<Event>::all(std::move(resume), std::move(command));
        if (retry.asset_target) {
            ORVELLA_LOG_WARN(scheduler_log_target,
                             "setting asset transfer aside after retry exhaustion",
                             {{"task_id", running.id},
                              {"task", running.status},
                              {"target", tasks::to_string(*retry.asset_target)}});
            set_aside_.put(std::move(orvella::get<1>(scheduled)), retry.operation,
                           std::move(retry.asset_target), std::nullopt, ends_on_answer);
            return {std::move(both), std::nullopt};
        }
        ORVELLA_LOG_WARN(scheduler_log_target,
                         "parking upload drain after network retry exhaustion",
                         {{"task_id", running.id}, {"task", running.status}});
        set_aside_.put(std::move(orvella::get<1>(scheduled)), retry.operation, std::nullopt,
                       std::nullopt, ends_on_answer);
        WorkspaceFailure exhausted{
            WorkspaceFailure::NetworkExhausted{retry.operation, std::move(retry.error)}};
        return {std::move(both),
                SyncTaskCompletion{SyncTaskCompletion::UploadDrainPaused{std::move(exhausted)}}};
    }

    Outcome complete_active(const Running& running, runtime::Command<Event> command,
                            SyncTaskCompletion completion, Slot slot) {
        lanes_.complete_retry(slot);
        ORVELLA_LOG_INFO(scheduler_log_target, "sync task completed",
                         {{"task_id", running.id},
                          {"task", running.status},
                          {"completion", to_string(completion)}});
        if (const auto* pulled =
                orvella::get_if<SyncTaskCompletion::WorkspaceVersionsPulled>(&completion.value)) {
            drop_work_superseded_by_pull(pulled->pulled.pending_upload);
            rejected_upload_.forget_if_reread(pulled->pulled);
        }
        return {std::move(command), std::move(completion)};
    }

    // The conductor queues the commit and asset work of the pulled workspace itself.
    void drop_work_superseded_by_pull(
        const std::optional<effects::document::WorkspaceUpload>& rewritten) {
        const auto commits = static_cast<std::size_t>(
            std::erase_if(queue_, [](const Task& task) { return is_commit(task.kind()); }));
        if (rewritten) {
            ORVELLA_LOG_INFO(
                scheduler_log_target,
                "dropping stale pending workspace version commit tasks before "
                "conductor queues rewritten pending upload after workspace version "
                "pull",
                {{"upload_ring_generation",
                  api::number::to_string(rewritten->metadata.basis.ring_generation)},
                 {"workspace_operation_id", api::id::to_string(rewritten->metadata.operation_id)},
                 {"coalesced_tasks", commits}});
        } else if (commits > 0) {
            ORVELLA_LOG_INFO(scheduler_log_target,
                             "dropping stale pending workspace version commit tasks after "
                             "workspace version pull",
                             {{"coalesced_tasks", commits}});
        }
        const auto rekeys = remove_queued(tasks::SyncTaskKind::RekeyWorkspaceAsset);
        if (rekeys > 0) {
            ORVELLA_LOG_INFO(scheduler_log_target,
                             "dropping stale workspace asset rekey tasks after workspace version "
                             "pull",
                             {{"coalesced_tasks", rekeys}});
        }
    }

    // A drain the disk refused, and why: its outbox stays on disk and it reads it again when
    // readmitted.
    static std::optional<effects::storage::StorageFailureKind> paused_by_storage(
        const std::optional<SyncTaskCompletion>& completion) {
        const auto* paused =
            completion ? orvella::get_if<SyncTaskCompletion::UploadDrainPaused>(&completion->value)
                       : nullptr;
        const auto* storage =
            paused != nullptr ? orvella::get_if<WorkspaceFailure::Storage>(&paused->failure.value)
                              : nullptr;
        return storage != nullptr ? std::optional(storage->kind) : std::nullopt;
    }

    // Puts a stage re-key task for the pending ring at the front of the queue, replacing queued
    // ones and carrying the refused upload (or theirs) to the document runtime.
    void admit_ring_repair(RingRepairRequest& repair, const SyncTaskContext& context) {
        auto ring = repair.rekey_state.start_pending();
        if (!ring) {
            return;
        }
        const auto id = take_id();
        auto upload = rejected_upload_.take();
        std::size_t coalesced = 0;
        std::erase_if(queue_, [&upload, &coalesced](Task& task) {
            if (task.kind() != tasks::SyncTaskKind::StageWorkspaceRekeySnapshot) {
                return false;
            }
            ++coalesced;
            auto* carried = task.stage_pending_upload();
            if (!upload && carried != nullptr && carried->has_value()) {
                upload = std::move(*carried);
            }
            return true;
        });
        const auto generation = ring->generation;
        auto task = Task::stage_workspace_rekey_snapshot(
            id, std::move(*ring), std::move(repair.orphaned_asset_references), std::move(upload));
        ORVELLA_LOG_INFO(
            scheduler_log_target, "admitting ring repair sync task",
            {{"task_id", id},
             {"ring_generation", api::number::to_string(generation)},
             {"workspace_status",
              "Loaded { cursor: " + std::to_string(context.local_cursor) + " }"},
             {"task", tasks::task_name(tasks::SyncTaskKind::StageWorkspaceRekeySnapshot)},
             {"status", task.task_status().text()},
             {"coalesced_tasks", coalesced}});
        queue_.insert(queue_.begin(), std::move(task));
    }

    // The first queued task of the slot that may run starts in it.
    Outcome dispatch_from_queue(const SyncTaskContext& context, Slot slot) {
        std::stable_sort(queue_.begin(), queue_.end(), [](const Task& left, const Task& right) {
            return left.dispatch_priority() < right.dispatch_priority();
        });
        const auto current = context.ring.generation;
        for (std::size_t index = 0; index < queue_.size();) {
            const Task& task = queue_[index];
            if (tasks::is_asset_transfer(task.kind()) != (slot == Slot::Transfer)) {
                ++index;
                continue;
            }
            const bool blocked = set_aside_.blocks(task) || waits_for_transfer(task);
            // A re-key snapshot push the disk refused holds back all but saves, as one in the
            // lane does: the workspace's versions, assets and rings wait for its snapshot, and a
            // save it reads again when it comes back.
            const bool held = task.kind() != tasks::SyncTaskKind::SaveWorkspaceLocally &&
                              (set_aside_.rekey_awaits_disk() || !lanes_.pulls.is_idle() ||
                               (!lanes_.versions.is_idle() &&
                                !(task.kind() == tasks::SyncTaskKind::PullWorkspaceVersions &&
                                  lanes_.push_waits())));
            if (blocked || held) {
                ++index;
                continue;
            }
            const auto check =
                tasks::check_ring(tasks::ring_work_kind(task.kind()), task.ring_binding(), current);
            if (check == tasks::RingCheck::Wait) {
                ++index;
                continue;
            }
            if (check == tasks::RingCheck::Drop) {
                ORVELLA_LOG_INFO(
                    scheduler_log_target, "dropping sync task bound to an older ring",
                    {{"task_id", task.id()},
                     {"task", task.task_status().text()},
                     {"work_kind", tasks::to_string(tasks::ring_work_kind(task.kind()))},
                     {"binding", tasks::to_string(task.ring_binding())},
                     {"task_ring_generation",
                      api::number::to_string(*task.ring_binding().generation)},
                     {"current_ring_generation", api::number::to_string(current)}});
                queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
            Task chosen = std::move(queue_[index]);
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
            ORVELLA_LOG_INFO(scheduler_log_target, "dispatching sync task",
                             {{"task_id", chosen.id()}, {"task", chosen.task_status().text()}});
            return start(std::move(chosen), context);
        }
        return {};
    }

    // A commit whose version names a picture the transfers' slot still pushes (queued, running or
    // waiting in its lane) waits for it; local work on the pictures' material waits for the
    // running transfer.
    bool waits_for_transfer(const Task& task) const {
        if (tasks::touches_asset_material(task.kind()) && transfer_) {
            return true;
        }
        const auto pushes = [&task](const Task& push) {
            const auto document = push.asset_document_id();
            const auto generation = push.ring_binding().generation;
            return push.kind() == tasks::SyncTaskKind::PushWorkspaceAsset && document &&
                   generation && task.waits_for_asset_push(*document, *generation);
        };
        const auto* parked = lanes_.transfers.parked();
        return (transfer_ && pushes(*transfer_)) || (parked != nullptr && pushes(parked->task)) ||
               std::any_of(queue_.begin(), queue_.end(), pushes);
    }

    std::size_t remove_queued(tasks::SyncTaskKind kind) {
        return static_cast<std::size_t>(
            std::erase_if(queue_, [kind](const Task& task) { return task.kind() == kind; }));
    }

    // A transfer set aside comes back by itself; a newer one of the same asset replaces it.
    bool admits_transfer(const tasks::AssetTransferTarget& target, tasks::SyncTaskKind kind,
                         const api::id::WorkspaceAssetDocumentId& document_id) {
        return !holds_asset_task(kind, document_id, true) &&
               set_aside_.admits_transfer(target, kind, document_id);
    }

    // Whether the task runs, is queued or waits on a lane: one dropped from the queue is not.
    bool holds(std::uint64_t id) const {
        return (active_ && active_->id() == id) || (transfer_ && transfer_->id() == id) ||
               std::any_of(queue_.begin(), queue_.end(),
                           [id](const Task& task) { return task.id() == id; }) ||
               lanes_.holds(id);
    }

    // Whether the active, a queued or a task the disk refused (and, for transfers, the lane's)
    // already carries this kind of work for the asset: a refused one comes back on the storage
    // retry, not each time the work is asked for again.
    bool holds_asset_task(tasks::SyncTaskKind kind,
                          const api::id::WorkspaceAssetDocumentId& document_id,
                          bool with_lane) const {
        const auto same = [kind, &document_id](const Task& task) {
            return task.kind() == kind && task.asset_document_id() == document_id;
        };
        const auto* parked = lanes_.transfers.parked();
        return (active_ && same(*active_)) || (transfer_ && same(*transfer_)) ||
               std::any_of(queue_.begin(), queue_.end(), same) ||
               (with_lane && parked != nullptr && same(parked->task)) ||
               set_aside_.holds_refused(same);
    }

    std::vector<Task> queue_;
    SetAsideTasks<Task> set_aside_;
    // The tasks the storage retry brought back, by id, with why the disk refused them.
    std::map<std::uint64_t, effects::storage::StorageFailureKind> retried_for_disk_;
    // Refused by the server for a ring or workspace conflict; handed to the next ring repair.
    RejectedUpload rejected_upload_;
    std::optional<Task> active_;
    SaveBeside<Task> beside_;
    // The picture upload or download running beside the active task.
    std::optional<Task> transfer_;
    SchedulerLanes<Task> lanes_;
    AnsweredWaits answered_waits_;
    std::uint64_t next_task_id_ = 0;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
