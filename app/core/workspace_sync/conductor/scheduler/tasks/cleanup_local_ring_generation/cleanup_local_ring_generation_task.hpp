// Removes the directories of ring generations older than the current one, each only after an
// audit shows nothing in it is still needed: no workspace upload that the current generation has
// not carried over, and no asset upload still pending or in flight. Every doubt skips the
// generation (the next run looks again); a generation goes whole or not at all. One storage
// request is outstanding at a time; generations are audited from the newest obsolete one down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/upload_phase.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation {

using api::ring::RingGeneration;
using effects::storage::files::layout::WorkspaceDirectoryPath;

// The alternative names the request being answered. Four of them carry the same list response and
// three the same read response, so the response type alone could not tell one step of the audit
// from another.
struct CleanupLocalRingGenerationTaskEvent {
    struct WorkspaceDirectoryListed {
        effects::storage::response::StorageListResponse response;
    };
    struct RingGenerationDirectoryListed {
        effects::storage::response::StorageListResponse response;
    };
    struct ObsoleteWorkspaceUploadRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct CurrentPendingWorkspaceUploadRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct CurrentInflightWorkspaceUploadRead {
        effects::storage::response::StorageReadResponse response;
    };
    // Answers the listing of the generation's "assets" directory, whose entries name assets. The
    // next alternative answers the listing of a single asset's own directory, where upload files
    // would be found.
    struct RingGenerationAssetsDirectoryListed {
        effects::storage::response::StorageListResponse response;
    };
    struct RingGenerationAssetDirectoryListed {
        effects::storage::response::StorageListResponse response;
    };
    struct RingGenerationRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    Variant<WorkspaceDirectoryListed, RingGenerationDirectoryListed, ObsoleteWorkspaceUploadRead,
            CurrentPendingWorkspaceUploadRead, CurrentInflightWorkspaceUploadRead,
            RingGenerationAssetsDirectoryListed, RingGenerationAssetDirectoryListed,
            RingGenerationRemoved>
        value;
};

// "WorkspaceDirectoryListed([REDACTED])", ...
std::string to_string(const CleanupLocalRingGenerationTaskEvent& event);

// The step of an audit whose answer is awaited. An audit need not pass through every phase: a
// generation with neither a workspace upload nor an assets directory is removed straight after its
// first listing.
enum class ObsoleteGenerationAuditPhase : std::uint8_t {
    CheckingWorkspaceUploadFiles,
    CheckingObsoleteUploadMetadata,
    CheckingCurrentPendingUploadMetadata,
    CheckingCurrentInflightUploadMetadata,
    CheckingAssetDirectory,
    CheckingAssetUploadFiles,
};

// Which of a generation's files holds its workspace upload: the record the upload drain keeps
// ("pending.upload", "inflight.upload") or a bare metadata file ("pending.toml",
// "inflight.toml").
enum class WorkspaceUploadFile : std::uint8_t { Record, Metadata };

// A value handed from step to step: each step takes the task by value and returns its successor
// inside the outcome. Started can only continue, so a started task has a request to wait for;
// Outcome can also carry the completion.
class CleanupLocalRingGenerationTaskState {
  public:
    using Completion = completion::TaskCompletion<CleanupLocalRingGenerationTaskPayload>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<CleanupLocalRingGenerationTaskState,
                                                              CleanupLocalRingGenerationTaskEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<CleanupLocalRingGenerationTaskState, Completion,
                                              CleanupLocalRingGenerationTaskEvent>;

    // Queued with the ring generation of the accepted workspace.
    explicit CleanupLocalRingGenerationTaskState(RingGeneration current) : current_(current) {}

    // Only a targeted task starts; the scheduler starts each task once.
    static Started start(CleanupLocalRingGenerationTaskState task,
                         const WorkspaceDirectoryPath& directory);
    // The directory is not kept in the state, so the caller must pass the same one here as it
    // passed to start.
    static Outcome update(CleanupLocalRingGenerationTaskState task,
                          CleanupLocalRingGenerationTaskEvent event,
                          const WorkspaceDirectoryPath& directory);

    RingGeneration current_ring_generation() const { return current_; }

    // Names the stage and the audited generation, as in "auditing obsolete generation v5";
    // task_status adds the audit phase in brackets after it.
    friend std::string to_string(const CleanupLocalRingGenerationTaskState& task);
    friend std::string task_status(const CleanupLocalRingGenerationTaskState& task);

  private:
    enum class Stage : std::uint8_t { Targeted, Discovering, Auditing, Removing };

    // With 3 and 5 remaining, 5 is audited first, and 3 follows whether 5 was removed or skipped.
    // Only a failure ends the task before the older ones are looked at.
    static Outcome audit_next_obsolete_generation(CleanupLocalRingGenerationTaskState task,
                                                  const WorkspaceDirectoryPath& directory);
    // Reached once no workspace upload stands in the way of removal. The assets come second
    // because has_assets_ is already known from the generation's own listing.
    static Outcome audit_generation_assets_or_remove(CleanupLocalRingGenerationTaskState task,
                                                     const WorkspaceDirectoryPath& directory);
    static Outcome remove_generation(CleanupLocalRingGenerationTaskState task,
                                     const WorkspaceDirectoryPath& directory);
    // Takes one asset per request from asset_ids_. The generation can be removed only after the
    // last of them has been found free of pending and in-flight uploads.
    static Outcome list_next_asset_directory(CleanupLocalRingGenerationTaskState task,
                                             const WorkspaceDirectoryPath& directory);
    // Reads from the current generation, not the audited one; the phase picks the pending or the
    // in-flight upload.
    static Outcome read_current_upload(CleanupLocalRingGenerationTaskState task,
                                       effects::document::WorkspaceUploadPhase phase,
                                       const WorkspaceDirectoryPath& directory);
    // Picks the directories named "v" and a number below the current generation. With 7 current, a
    // directory "vx", a file "v3" and the directory "v7" are all passed over.
    static Outcome handle_workspace_directory_listed(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageListResponse response,
        const WorkspaceDirectoryPath& directory);
    static Outcome handle_ring_generation_directory_listed(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageListResponse response,
        const WorkspaceDirectoryPath& directory);
    // A file that was listed but is not found here counts as a doubt, not as an absent upload, so
    // the generation is skipped.
    static Outcome handle_obsolete_workspace_upload_read(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageReadResponse response,
        const WorkspaceDirectoryPath& directory);
    // Serves both current reads. A pending upload that does not match settles nothing yet, because
    // the in-flight one may still be the successor.
    static Outcome handle_current_workspace_upload_read(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageReadResponse response,
        effects::document::WorkspaceUploadPhase phase, const WorkspaceDirectoryPath& directory);
    static Outcome handle_assets_directory_listed(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageListResponse response,
        const WorkspaceDirectoryPath& directory);
    static Outcome handle_asset_directory_listed(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageListResponse response,
        const WorkspaceDirectoryPath& directory);
    // A storage error fails the whole task, unlike a doubt during the audit, which costs only that
    // generation its turn.
    static Outcome handle_ring_generation_removed(
        CleanupLocalRingGenerationTaskState task,
        effects::storage::response::StorageDeleteResponse response,
        const WorkspaceDirectoryPath& directory);
    // Ends the task as failed when an event does not fit the current stage, such as a removal
    // answer during an audit.
    static Outcome impossible(const CleanupLocalRingGenerationTaskState& task,
                              const CleanupLocalRingGenerationTaskEvent& event);
    // Completion reports the current generation and does not mean that every obsolete one is gone,
    // since skipped ones stay.
    static Outcome finished(RingGeneration current);

    Stage stage_ = Stage::Targeted;
    RingGeneration current_;
    // Ascending; the next generation to audit is the last.
    std::vector<RingGeneration> remaining_;
    // Has meaning only once an audit has begun. The fields below describe this generation, so none
    // of their values may carry over into the next audit.
    RingGeneration audited_;
    ObsoleteGenerationAuditPhase audit_ =
        ObsoleteGenerationAuditPhase::CheckingWorkspaceUploadFiles;
    bool has_assets_ = false;
    // Together with upload_file_ this gives the file name: Pending with Record is
    // "pending.upload", Inflight with Metadata is "inflight.toml".
    effects::document::WorkspaceUploadPhase upload_phase_ =
        effects::document::WorkspaceUploadPhase::Pending;
    WorkspaceUploadFile upload_file_ = WorkspaceUploadFile::Record;
    // Empty until the obsolete upload has been read, then kept because the current uploads it is
    // compared with arrive in later answers.
    std::optional<effects::document::WorkspaceUploadMetadata> obsolete_upload_;
    // Sorted by text; the next asset directory to list is the last.
    std::vector<api::id::WorkspaceAssetDocumentId> asset_ids_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_ring_generation
