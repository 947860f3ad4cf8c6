// One queued or running sync task: the state of its kind and the id the scheduler gave it. Start
// and update dispatch to the kind's own state machine and translate what it returns into the
// scheduler's vocabulary; the other members are the facts the scheduler asks of every task.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/shared_workspace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/resolution.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_context.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/target.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_snapshot.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_event.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"
#include "app/core/workspace_sync/conductor/sync.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {

// One case per kind, each holding that kind's state.
using SyncTaskState =
    Variant<save_workspace_locally::SaveWorkspaceLocallyTaskState,
            pull_workspace_versions::PullWorkspaceVersionsTaskState,
            commit_pending_workspace_version::UploadDrainTarget,
            commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskState,
            push_workspace_asset::PushWorkspaceAssetTaskState,
            pull_workspace_asset::PullWorkspaceAssetTaskState,
            rekey_workspace_asset::RekeyWorkspaceAssetTaskState,
            cleanup_local_workspace_asset::CleanupLocalWorkspaceAssetTaskState,
            cleanup_local_ring_generation::CleanupLocalRingGenerationTaskState,
            stage_workspace_rekey_snapshot::StageWorkspaceRekeySnapshotTaskState,
            push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskState>;

class SyncTask {
  public:
    using Event = SyncTaskSchedulerEvent;
    using Payload = SyncTaskSchedulerEventPayload;
    using Update = SyncTaskUpdate<SyncTask, SyncTaskSchedulerEvent>;

    // One kind's state, queued or running under this id.
    template <class State>
    SyncTask(std::uint64_t id, State state)
        : id_(id), state_(std::in_place_type<State>, std::move(state)) {}

    std::uint64_t id() const { return id_; }
    const SyncTaskState& state() const { return state_; }
    SyncTaskKind kind() const;
    std::uint8_t dispatch_priority() const;
    RingBinding ring_binding() const;
    TaskStatusDescription task_status() const;
    bool is_blocked_by_suppressed_asset(const AssetTransferTarget& target) const;
    // A commit whose version names the asset in that generation waits for the asset's push.
    bool waits_for_asset_push(const api::id::WorkspaceAssetDocumentId& document,
                              api::ring::RingGeneration generation) const;
    // The asset an asset task works on.
    std::optional<api::id::WorkspaceAssetDocumentId> asset_document_id() const;
    // A targeted commit takes a newer upload's bindings and ring generation; others ignore it.
    void refresh_targeted_commit(
        const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings,
        api::ring::RingGeneration generation);
    // The upload a stage re-key task carries to the document runtime; nothing for other kinds.
    std::optional<effects::document::WorkspaceUpload>* stage_pending_upload();
    // Hands a re-read pull the upload the server refused; other kinds ignore it.
    void carry_rejected_upload(const std::optional<effects::document::WorkspaceUpload>& upload);
    // Hands a pull the bindings of the upload still to be pushed, and a commit recording its
    // accepted push those of the upload stored since; other kinds ignore them.
    void carry_unsent_asset_bindings(
        const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings);
    // The bindings a commit's upload names, when it knows them; nothing for other kinds.
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>* commit_asset_bindings() const;
    // Waits for nothing but the server's answer: a commit pushing its upload, a pull
    // downloading its pages, a re-key snapshot being pushed, or a picture being downloaded or
    // uploaded.
    bool awaits_server() const;

    // Never finishes the task: it is returned in its first running state.
    static std::pair<SyncTask, runtime::Command<SyncTaskSchedulerEvent>> start(
        SyncTask task, const SyncTaskContext& context);
    // An event of another kind than the task's fails it as an impossible result.
    static Update update(SyncTask task, SyncTaskSchedulerEventPayload payload,
                         const SyncTaskContext& context);

    static std::optional<SyncTaskResultKind> timer_operation(
        const SyncTaskSchedulerEventPayload& payload);
    static SyncTaskSchedulerEvent timer_fired(std::uint64_t task_id, SyncTaskResultKind operation);
    static bool answered_by_server(const SyncTaskSchedulerEventPayload& payload) {
        return payload.answered_by_server();
    }
    static SyncTaskResultKind payload_kind(const SyncTaskSchedulerEventPayload& payload) {
        return payload.kind();
    }

    static SyncTask save_workspace_locally(
        std::uint64_t id, save_workspace_locally::SaveSnapshot snapshot,
        std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings,
        effects::document::DocumentHeads base_heads, std::uint64_t edit_generation);
    static SyncTask pull_workspace_versions(std::uint64_t id, sync::VersionPullTarget target);
    // Targeted: the drain reads the durable upload itself when it starts.
    static SyncTask commit_pending_workspace_version(
        std::uint64_t id, std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings,
        api::ring::RingGeneration upload_ring_generation, bool recovered);
    static SyncTask push_workspace_asset(std::uint64_t id,
                                         assets::WorkspaceAssetPreparedUpload upload);
    static SyncTask pull_workspace_asset(std::uint64_t id, assets::WorkspaceAssetFetch fetch);
    static SyncTask rekey_workspace_asset(std::uint64_t id,
                                          assets::WorkspaceRekeyAssetPrerequisite::Rekey rekey);
    static SyncTask cleanup_local_workspace_asset(std::uint64_t id,
                                                  assets::WorkspaceAssetCleanup cleanup);
    static SyncTask cleanup_local_ring_generation(std::uint64_t id,
                                                  api::ring::RingGeneration current);
    static SyncTask stage_workspace_rekey_snapshot(
        std::uint64_t id, effects::storage::files::RingFile ring,
        std::vector<api::id::WorkspaceAssetDocumentId> orphaned_asset_references,
        std::optional<effects::document::WorkspaceUpload> pending_upload);
    static SyncTask push_workspace_rekey_snapshot(
        std::uint64_t id,
        push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRequest request);
    // Only a finalizing transition resumes; nothing for one still awaiting acceptance.
    static std::optional<SyncTask> recovered_rekey_finalization(
        std::uint64_t id, effects::document::files::WorkspaceRekeyTransition transition);

  private:
    std::uint64_t id_ = 0;
    SyncTaskState state_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
