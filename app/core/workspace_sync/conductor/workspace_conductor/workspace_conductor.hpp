// workspace_sync::conductor::WorkspaceConductor: the open, unlocked workspace of a ready session.
// It owns the active document every screen reads and every edit changes, the local asset
// materials, the ring with its ring file, the re-key state and the accepted workspace state; it
// turns edits into local saves, server snapshots into pulls and ring changes into re-keys.
// It runs on the core's update thread and is never shared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/active_document.hpp"
#include "app/core/workspace_sync/conductor/assets/kept_asset_references.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"
#include "app/core/workspace_sync/conductor/ring.hpp"
#include "app/core/workspace_sync/conductor/ring_sync_state.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_scheduler.hpp"
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"
#include "app/core/workspace_sync/conductor/sync.hpp"
#include "app/core/workspace_sync/conductor_event.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"

namespace orvella::workspace_sync::conductor {

// In the order the view model mirrors them.
enum class WorkspaceConductorSyncStatus : std::uint8_t {
    Synced,
    Saving,
    Syncing,
    Rekeying,
    WaitingForRingRefresh,
    Failed,
    // A local save failed: the disk is full, or the data folder cannot be written to.
    DiskFull,
    CannotSave,
    // Nothing is left to do, but changes another device pushed did not open here: they are kept
    // out of the workspace.
    Unreadable,
    // The server keeps contradicting what this device accepted, after reading it again: this
    // device's changes stay in its document, unsent until the server agrees again.
    ServerDisagrees,
};

// "synced", "saving", "syncing", "rekeying", "waiting for ring refresh", "failed", "disk full",
// "cannot save", "unreadable changes", "server disagrees".
std::string_view to_string(WorkspaceConductorSyncStatus status);

// What every sync call needs from the ready session: where the workspace lives, how the server
// is reached, and the unlocked identity.
struct ConductorInputs {
    const effects::storage::files::layout::LocalClientScope& scope;
    workspace_versions_download::ServerAccess server;
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity;
};

// A conductor event's command, and the failure that ends the session when there is one.
struct ConductorUpdate {
    runtime::Command<WorkspaceConductorEvent> command;
    std::optional<scheduler::WorkspaceFailure> failure;
};

class WorkspaceConductor {
  public:
    using Command = runtime::Command<WorkspaceConductorEvent>;
    using Started = std::pair<WorkspaceConductor, Command>;

    // Queues the durable work found on disk; none of it is dispatched here: the first flush does.
    // The command only deletes a re-key journal the accepted workspace has moved past.
    static Started start(BootstrappedWorkspace bootstrapped, ring::RingFilePersistence ring_file,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    ConductorUpdate update(WorkspaceConductorEvent event, const ConductorInputs& inputs);
    // Turns unsaved edits and outstanding asset work into queued sync work and dispatches it.
    Command flush(const ConductorInputs& inputs);

    // One edit transaction on the active document; the save it causes is queued by the next
    // flush.
    template <domain::operations::WorkspaceOperation Op>
    Result<typename Op::Output, domain::error::Error> apply_operation(Op operation,
                                                                      temporal::date::Date today) {
        return state_->document.apply(std::move(operation), today);
    }

    WorkspaceConductorSyncStatus sync_status() const;
    // A write of another stored file was refused: the status says so, and the disk is tried
    // until it takes a write.
    void note_refused_write(effects::storage::StorageFailureKind kind) {
        state_->disk_refused = kind;
    }
    // The server answered a request outside the sync tasks: the waits its refusals asked for end,
    // and the next flush sends them. Whether a wait ended.
    bool note_server_answer() { return state_->scheduler.note_server_answer(); }
    // Whether server work waits out a transient answer (a fault, throttling, a lost reply).
    bool awaits_server() const;
    // The ring file follows the snapshot's ring; the server's workspace head may ask for a pull
    // or show that the local workspace must be re-keyed.
    Command reconcile_with_snapshot(const api::client::ClientSnapshot& snapshot,
                                    const effects::storage::files::layout::LocalClientScope& scope);
    // True when the repair changed the document.
    bool reconcile_domain_invariants(temporal::date::Date today);

    // A freshly prepared asset (a new avatar); its upload is queued by the next flush.
    void accept_prepared_asset_material(assets::WorkspaceAssetMaterial material);
    assets::RenderSource resolve_renderable_asset_source(
        const documents::assets::WorkspaceAssetReference& reference,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const;

    const active_document::ActiveDocument& document() const { return state_->document; }
    active_document::ActiveDocument& document() { return state_->document; }
    const ring_sync_state::RingSyncState& ring_sync() const { return state_->ring_sync; }
    const sync::WorkspaceSyncState& workspace_sync() const { return state_->workspace_sync; }
    const assets::WorkspaceAssetMaterials& asset_materials() const {
        return state_->asset_materials;
    }
    const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key() const {
        return state_->recovery_key;
    }

    const scheduler::SyncTaskScheduler& scheduler() const { return state_->scheduler; }

  private:
    struct State {
        ring_sync_state::RingSyncState ring_sync;
        active_document::ActiveDocument document;
        sync::WorkspaceSyncState workspace_sync;
        scheduler::SyncTaskScheduler scheduler;
        std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
        assets::WorkspaceAssetMaterials asset_materials;
        // Why the disk refused the upload drain, until a drain gets through.
        std::optional<effects::storage::StorageFailureKind> drain_refused;
        // Why the disk refused the last write it refused, until a write passes: the status says
        // it all along, also once the refused work has nothing left to store (a refused save is
        // cut out of the document, so its retry writes nothing).
        std::optional<effects::storage::StorageFailureKind> disk_refused;
        bool disk_probe_running = false;
        // One storage retry timer at a time: a timer per refusal would double the attempts at
        // every round while a save and the drain are both refused.
        bool storage_retry_armed = false;
        // The open document's avatar references, as the last asset work read them.
        assets::KeptAssetReferences asset_references{};
        // The server's answers that contradicted the accepted version since a push or a pull
        // last went through; past a few the disagreement is told instead of read again.
        std::uint32_t contradictions = 0;
        // A re-read of the server's workspace is queued or running, until a pull completes.
        bool reread_outstanding = false;
    };

    // Contradictions answered by draining again or reading the server again before the
    // disagreement is told: a drain and two re-reads, or three re-reads.
    static constexpr std::uint32_t contradictions_before_telling = 3;

    explicit WorkspaceConductor(std::unique_ptr<State> state) : state_(std::move(state)) {}

    Command resume_recovered_work(
        std::optional<RecoveredWorkspaceUploadDrain> drain,
        std::optional<effects::document::files::WorkspaceRekeyTransition> transition,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    void resume_upload_drain(std::optional<RecoveredWorkspaceUploadDrain> drain);
    // The scheduler's view of the conductor for one call; `directory` outlives it.
    scheduler::SyncTaskContext task_context(
        const ConductorInputs& inputs,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const;
    // Passes the command on and acts on a completion; a terminal failure comes back.
    ConductorUpdate apply_scheduler_update(scheduler::SyncTaskSchedulerUpdate update);
    std::optional<scheduler::WorkspaceFailure> apply_completion(
        scheduler::SyncTaskCompletion completion);
    void apply_conflict(const effects::http::types::CloudConflict& conflict);
    void accept_staged_rekey(scheduler::tasks::StageWorkspaceRekeySnapshotTaskPayload staged);
    void accept_pushed_rekey(scheduler::tasks::PushWorkspaceRekeySnapshotTaskPayload pushed);
    // The asset work of the open document, towards the current ring while the workspace is
    // behind it.
    assets::WorkspaceAssetWork asset_work() const;
    void schedule_asset_work(const assets::WorkspaceAssetWork& work);
    // A pending upload from a save or a pull: its bindings follow the asset work, then the
    // commit is queued.
    void schedule_pending_upload(effects::document::WorkspaceUpload upload);
    void pull_towards(const api::client::WorkspaceHead& head);
    // True when the server's head contradicts the accepted version (behind its cursor, or at it
    // with `basis_refused`, or on a ring older than the workspace's): the outbox is drained
    // again or the server read again from its first version, unless the disagreement lasts,
    // which is then told.
    bool answer_contradiction(const api::client::WorkspaceHead& head, bool basis_refused);
    // The versions pulled up to `cursor` build on changes this device never read: the server
    // holds another history before them than the one this device accepted.
    void answer_unseen_changes(std::uint32_t cursor);
    // Drains the outbox again or reads the server's ring `remote_ring` again from its first
    // version, once at a time and not past the disagreement being told; `reason` names what
    // contradicted.
    void read_server_again(std::uint32_t remote, api::ring::RingGeneration remote_ring,
                           bool basis_refused, const char* reason);
    bool server_disagrees() const;
    // Tries a disk that refused a write once no refused work is left to try it, one write at a
    // time and none while the storage retry timer runs.
    Command probe_refusing_disk(
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    Command on_disk_probed(
        const effects::storage::response::StorageWriteResponse& response,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    // Behind a pointer so the ready model moves cheaply.
    std::unique_ptr<State> state_;
};

// "ring ring file v3, rekey idle, workspace ring v3, working document, save clean".
std::string to_string(const WorkspaceConductor& conductor);
// "ring file written: ..." or "scheduler: ...".
std::string to_string(const WorkspaceConductorEvent& event);

}  // namespace orvella::workspace_sync::conductor
