// A task that does no work: each event tells it how to stop (or to keep running), so the
// scheduler's rules can be driven one by one. Its priority, ring binding and blocking come from
// the same rules the workspace's tasks use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/workspace_sync/conductor/scheduler/basic_sync_task_scheduler.hpp"

namespace orvella::workspace_sync::conductor::scheduler::testing {

using api::ring::RingGeneration;
using api::workspace::asset::WorkspaceAssetBinding;
using sync::VersionPullTarget;
using tasks::SyncTaskKind;

// What the task does with the event it receives.
enum class Reply : std::uint8_t {
    Continue,
    // Keeps running, waiting for the server's answer.
    AwaitServer,
    Complete,
    Fail,
    Yield,
    Retry,
    // A retry the server asked for: a 429 with a long Retry-After.
    Throttled,
    // A retry that ends with its own failure once the attempts are used up.
    RetryThenFail,
    // The server has no such asset.
    Missing,
    RingConflict,
    WorkspaceConflict,
    // Completes a versions pull; `rewritten` adds a rewritten pending upload.
    Pulled,
    // Reports and leaves a stage re-key task behind; `rewritten` gives it a pending upload.
    YieldStage,
    // The disk refused one of its steps.
    DiskRefused,
};

// `timer_fired` fills this by position (`reply`, `rewritten`, `timer`), so a new field belongs at
// the end. A default payload completes the task, carries no timer and counts as unanswered.
struct FakePayload {
    Reply reply = Reply::Complete;
    bool rewritten = false;
    // Set only for the server lane's timer.
    std::optional<SyncTaskResultKind> timer;
    // The server took the request this event answers.
    bool answered = false;
};

struct FakeEvent {
    FakePayload payload;
    std::uint64_t task_id = 0;
};

effects::document::WorkspaceUpload upload_in(RingGeneration generation,
                                             std::vector<WorkspaceAssetBinding> bindings = {});

// Task type plugged into `BasicSyncTaskScheduler` through `FakeScheduler`. The constructor is
// private, so a task is made by one of the named factories, which fix its kind and the data that
// kind needs. `start` and `update` take the task by value, and `start` hands it back changed, so a
// caller must keep the returned task and not the one it passed in.
class FakeTask {
  public:
    using Event = FakeEvent;
    using Payload = FakePayload;
    using Update = SyncTaskUpdate<FakeTask, FakeEvent>;

    std::uint64_t id() const { return id_; }
    SyncTaskKind kind() const { return kind_; }
    bool started() const { return started_; }
    bool awaits_server() const { return awaits_server_; }
    // Computed from the current state on each call, so the value can change when `start` turns a
    // targeted commit into a running one and clears `recovered_`.
    std::uint8_t dispatch_priority() const { return tasks::dispatch_priority(kind_, recovered_); }
    // Only `save_workspace_locally` builds a task without a generation, so a save follows the
    // latest ring while the other kinds stay bound to the generation they were given.
    tasks::RingBinding ring_binding() const {
        return generation_ ? tasks::RingBinding::bound(*generation_) : tasks::RingBinding::latest();
    }
    tasks::TaskStatusDescription task_status() const {
        return tasks::TaskStatusDescription(std::string(tasks::task_name(kind_)) +
                                            (started_ ? " (running)" : " (targeted)"));
    }
    // A task without a generation passes a default `RingGeneration`, since the shared rule takes a
    // plain value. The kind goes along too, so the rule itself decides what counts as a commit.
    bool is_blocked_by_suppressed_asset(const tasks::AssetTransferTarget& target) const {
        return tasks::is_commit_blocked_by(target, kind_, false,
                                           generation_.value_or(RingGeneration()), bindings_);
    }
    // Two generations go into the rule: first the task's own, next to its bindings, then the one
    // of the push being asked about. Swapping them would still compile.
    bool waits_for_asset_push(const api::id::WorkspaceAssetDocumentId& document,
                              RingGeneration generation) const {
        return tasks::is_commit_waiting_for_push(kind_, generation_.value_or(RingGeneration()),
                                                 bindings_, document, generation);
    }
    // Set by the factories for asset pull, push, re-key and cleanup; empty for the other kinds.
    std::optional<api::id::WorkspaceAssetDocumentId> asset_document_id() const {
        return document_id_;
    }
    const std::vector<WorkspaceAssetBinding>& bindings() const { return bindings_; }
    // Bindings and generation are replaced together so they keep describing the same ring. After
    // `start` the kind is `CommitRunning`, so a commit under way keeps the values it started with.
    void refresh_targeted_commit(const std::vector<WorkspaceAssetBinding>& bindings,
                                 RingGeneration generation) {
        if (kind_ == SyncTaskKind::CommitTargeted) {
            bindings_ = bindings;
            generation_ = generation;
        }
    }
    // A null pointer means this is not a stage task; a pointer to an empty optional means a stage
    // task with no upload. The caller can change the upload in place, but the pointer refers into
    // this task and must not be kept once the task is moved or destroyed.
    std::optional<effects::document::WorkspaceUpload>* stage_pending_upload() {
        return kind_ == SyncTaskKind::StageWorkspaceRekeySnapshot ? &pending_upload_ : nullptr;
    }
    // Accepted and ignored: `pending_upload_` stays as it was, so a test cannot observe the
    // carried upload through this task.
    void carry_rejected_upload(const std::optional<effects::document::WorkspaceUpload>&) {}
    // Null clears what an earlier call stored, while a pointer to an empty list stores an empty
    // list, so `unsent_bindings()` tells the two apart. The list is copied, so the pointer only
    // has to last for the call. Kinds other than a versions pull ignore it.
    void carry_unsent_asset_bindings(const std::vector<WorkspaceAssetBinding>* bindings) {
        if (kind_ == SyncTaskKind::PullWorkspaceVersions) {
            unsent_bindings_ = bindings != nullptr ? std::optional(*bindings) : std::nullopt;
        }
    }
    const std::optional<std::vector<WorkspaceAssetBinding>>& unsent_bindings() const {
        return unsent_bindings_;
    }
    // Null says the kind is not a commit, whereas an empty list says a commit without bindings.
    // `bindings()` makes no such distinction.
    const std::vector<WorkspaceAssetBinding>* commit_asset_bindings() const {
        return tasks::is_commit(kind_) ? &bindings_ : nullptr;
    }
    const std::optional<effects::document::WorkspaceUpload>& pending_upload() const {
        return pending_upload_;
    }

    static std::optional<SyncTaskResultKind> timer_operation(const FakePayload& payload) {
        return payload.timer;
    }
    // Puts the operation where `timer_operation` looks for it, so the scheduler can recognise the
    // event as a timer. `answered` keeps its default of false.
    static FakeEvent timer_fired(std::uint64_t task_id, SyncTaskResultKind operation) {
        return {FakePayload{Reply::Complete, false, operation}, task_id};
    }
    static bool answered_by_server(const FakePayload& payload) { return payload.answered; }
    // The same kind for every payload, even one whose `timer` names another operation; that one is
    // read through `timer_operation`.
    static SyncTaskResultKind payload_kind(const FakePayload&) {
        return SyncTaskResultKind::StorageDelete;
    }

    // Returns a finished command, so starting issues no request and the task moves on only when a
    // test sends it an event.
    static std::pair<FakeTask, runtime::Command<FakeEvent>> start(FakeTask task,
                                                                  const SyncTaskContext&) {
        task.started_ = true;
        // From here on `refresh_targeted_commit` no longer matches this task, and its priority is
        // worked out without the recovered flag.
        if (task.kind_ == SyncTaskKind::CommitTargeted) {
            task.kind_ = SyncTaskKind::CommitRunning;
            task.recovered_ = false;
        }
        return {std::move(task), runtime::Command<FakeEvent>::done()};
    }
    static Update update(FakeTask task, FakePayload payload, const SyncTaskContext& context);

    // Keeps only the id and bindings; the snapshot, heads and final number are dropped. With no
    // generation, `ring_binding` answers latest.
    static FakeTask save_workspace_locally(std::uint64_t id,
                                           tasks::save_workspace_locally::SaveSnapshot,
                                           std::vector<WorkspaceAssetBinding> bindings,
                                           effects::document::DocumentHeads, std::uint64_t) {
        FakeTask task(id, SyncTaskKind::SaveWorkspaceLocally, std::nullopt);
        task.bindings_ = std::move(bindings);
        return task;
    }
    // Begins as `CommitTargeted`, so its bindings and generation can still be refreshed while it
    // waits. `recovered` counts towards the priority until `start` clears it.
    static FakeTask commit_pending_workspace_version(std::uint64_t id,
                                                     std::vector<WorkspaceAssetBinding> bindings,
                                                     RingGeneration generation, bool recovered) {
        FakeTask task(id, SyncTaskKind::CommitTargeted, generation);
        task.bindings_ = std::move(bindings);
        task.recovered_ = recovered;
        return task;
    }
    // The generic lambda reads `ring_generation` from whichever alternative the target holds, so
    // an alternative without that field would fail to compile.
    static FakeTask pull_workspace_versions(std::uint64_t id, VersionPullTarget target) {
        const auto generation =
            orvella::visit([](const auto& value) { return value.ring_generation; }, target.value);
        return FakeTask(id, SyncTaskKind::PullWorkspaceVersions, generation);
    }
    static FakeTask pull_workspace_asset(std::uint64_t id, assets::WorkspaceAssetFetch fetch) {
        FakeTask task(id, SyncTaskKind::PullWorkspaceAsset, fetch.ring_generation);
        task.document_id_ = fetch.binding.document_id;
        task.asset_target_ = tasks::AssetTransferTarget{tasks::AssetTransferTarget::Pull{
            fetch.binding.document_id, fetch.binding.asset_id, fetch.ring_generation}};
        return task;
    }
    // Unlike a pull's target, a push's target also carries the request id, so two pushes of one
    // asset in one generation can still differ.
    static FakeTask push_workspace_asset(std::uint64_t id,
                                         assets::WorkspaceAssetPreparedUpload upload) {
        FakeTask task(id, SyncTaskKind::PushWorkspaceAsset, upload.ring_generation);
        task.document_id_ = upload.document_id;
        task.asset_target_ = tasks::AssetTransferTarget{tasks::AssetTransferTarget::Push{
            upload.document_id, upload.asset_id, upload.ring_generation, upload.request_id}};
        return task;
    }
    // Bound to the generation the asset is moving to, while the document id comes from the source.
    static FakeTask rekey_workspace_asset(std::uint64_t id,
                                          assets::WorkspaceRekeyAssetPrerequisite::Rekey rekey) {
        FakeTask task(id, SyncTaskKind::RekeyWorkspaceAsset, rekey.target_ring_generation);
        task.document_id_ = rekey.source.document_id;
        return task;
    }
    static FakeTask cleanup_local_workspace_asset(std::uint64_t id,
                                                  assets::WorkspaceAssetCleanup cleanup) {
        FakeTask task(id, SyncTaskKind::CleanupLocalWorkspaceAsset,
                      cleanup.material.ring_generation);
        task.document_id_ = cleanup.material.document_id;
        return task;
    }
    static FakeTask cleanup_local_ring_generation(std::uint64_t id, RingGeneration current) {
        return FakeTask(id, SyncTaskKind::CleanupLocalRingGeneration, current);
    }
    // The list of document ids is ignored. An empty upload is allowed, and `stage_pending_upload`
    // then points to an empty optional.
    static FakeTask stage_workspace_rekey_snapshot(
        std::uint64_t id, effects::storage::files::RingFile ring,
        std::vector<api::id::WorkspaceAssetDocumentId>,
        std::optional<effects::document::WorkspaceUpload> upload) {
        FakeTask task(id, SyncTaskKind::StageWorkspaceRekeySnapshot, ring.generation);
        task.pending_upload_ = std::move(upload);
        return task;
    }

    // The request carries the snapshot submission (`push`).
    template <class PushRequest>
    static FakeTask push_workspace_rekey_snapshot(std::uint64_t id, PushRequest request) {
        // A template, so any request type works as long as it has this path to a generation;
        // nothing else in the request is kept.
        return FakeTask(id, SyncTaskKind::PushWorkspaceRekeySnapshot,
                        request.push.version.payload.ring_generation);
    }

  private:
    FakeTask(std::uint64_t id, SyncTaskKind kind, std::optional<RingGeneration> generation)
        : id_(id), kind_(kind), generation_(generation) {}

    std::uint64_t id_ = 0;
    SyncTaskKind kind_ = SyncTaskKind::SaveWorkspaceLocally;
    // Empty only for a local save. Code that needs a plain value falls back to a default
    // `RingGeneration`.
    std::optional<RingGeneration> generation_;
    std::vector<WorkspaceAssetBinding> bindings_;
    std::optional<std::vector<WorkspaceAssetBinding>> unsent_bindings_;
    std::optional<api::id::WorkspaceAssetDocumentId> document_id_;
    std::optional<tasks::AssetTransferTarget> asset_target_;
    std::optional<effects::document::WorkspaceUpload> pending_upload_;
    // Set only by `commit_pending_workspace_version` and cleared when that commit starts.
    bool recovered_ = false;
    bool started_ = false;
    bool awaits_server_ = false;
};

using FakeScheduler = BasicSyncTaskScheduler<FakeTask>;

}  // namespace orvella::workspace_sync::conductor::scheduler::testing
