// Downloads the workspace versions the server holds for one ring generation up to a target
// cursor, has the document runtime apply them, then makes the result durable: the ring file, the
// accepted workspace record (the commit point) and, when the device had unsent changes, a
// rewritten pending upload. Nothing is written before the versions are applied. A carried
// in-flight upload is removed last: its changes are then on the server or in the rewritten one.
// A first open waits out what passes: a transient server answer, and a disk that refuses a write
// while the applied workspace is kept in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/retry.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::workspace_versions_download {

using api::ring::RingGeneration;
using effects::storage::files::RingFile;
using effects::storage::files::accepted::AcceptedWorkspaceRecord;
using effects::storage::files::manifest::AcceptedWorkspaceVersion;

// How the client reaches the server.
struct ServerAccess {
    effects::environment::RuntimeKind environment = effects::environment::RuntimeKind::Production;
    effects::environment::ApiBaseUrl base;
    api::auth::authentication::ClientAuthentication client;
};

// What the download carries through its phases.
struct DownloadContext {
    // The current ring: the applied snapshot is encrypted to it and filed under its generation.
    RingFile ring;
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity;
    effects::storage::files::layout::WorkspaceDirectoryPath directory;
    ServerAccess server;
    // Only right after an account recovery: opens versions encrypted to the recovery key alone.
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    // Of the version accepted last: its asset bindings, kept when no version pulled after it
    // opens, and the changes of the ring kept out before, still kept out after the versions that
    // follow them (a pull from the ring's first version tries them again).
    std::vector<api::workspace::asset::WorkspaceAssetBinding> accepted_asset_bindings = {};
    std::vector<api::workspace::versions::Cursor> unreadable_versions = {};
    // The bindings this device's unsent upload names, when it has one: what it changed of the
    // accepted ones above stays in the pending upload a pull rewrites.
    std::optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>> unsent_asset_bindings =
        std::nullopt;
};

// This device's stored uploads the server has not accepted yet.
struct StoredUploads {
    std::optional<effects::document::WorkspaceUpload> pending;
    std::optional<effects::document::WorkspaceUpload> inflight;
};

struct DownloadStartInputs {
    effects::document::SessionId session_id;
    effects::document::SyncTaskId task_id = 0;
    RingGeneration pull_ring_generation;
    std::uint32_t target_cursor = 0;
    DownloadContext context;
    // Carried onto the downloaded workspace by a download that opens the document runtime, so
    // the changes come back in the rewritten pending upload instead of being left behind.
    StoredUploads uploads = {};
    // Set where no scheduler lane retries the download (the first open of a device): a
    // transient answer to a page waits on the transient back-off and asks for the same page
    // again, and a write the disk refuses waits on the refused-write interval and is written
    // again, instead of failing the download over a passing fault.
    bool waits_out_passing_faults = false;
};

struct WorkspaceVersionsDownloadEvent {
    struct Pulling {
        effects::http::types::PullVersionsCloudResponse response;
    };
    struct Applying {
        effects::document::ApplyVersionsResponse response;
    };
    struct RingFileWritten {
        effects::storage::response::StorageWriteResponse response;
    };
    struct AcceptedWorkspaceWritten {
        effects::storage::response::StorageWriteResponse response;
    };
    struct PendingUploadStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct CarriedInflightRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    // The wait after a transient answer to a page is over.
    struct PullRetryTimerFired {};
    // The wait after the disk refused a write is over.
    struct WriteRetryTimerFired {};
    Variant<Pulling, Applying, RingFileWritten, AcceptedWorkspaceWritten, PendingUploadStored,
            CarriedInflightRemoved, PullRetryTimerFired, WriteRetryTimerFired>
        value;
};

// "versions pulled: PullingEvent([REDACTED])", ...
std::string to_string(const WorkspaceVersionsDownloadEvent& event);

enum class PersistKind : std::uint8_t { RingFile, AcceptedWorkspace, PendingUpload };

struct WorkspaceVersionsDownloadFailure {
    // An answer the server may not give again: throttling, a fault, a lost or unreadable reply,
    // a page that does not advance past the cursor asked after.
    struct PullTransient {
        effects::http::types::CloudError error;
    };
    struct PullCloud {
        effects::http::types::CloudError error;
    };
    struct ApplyVersionsFailed {
        effects::document::DocumentTrace trace;
        effects::document::DocumentRuntimeError error;
    };
    struct PersistWrite {
        PersistKind kind;
        std::string error;
        // What the shell met: a full disk, or a folder it cannot write.
        effects::storage::StorageFailureKind cause =
            effects::storage::StorageFailureKind::NotWritable;
    };
    Variant<PullTransient, PullCloud, ApplyVersionsFailed, PersistWrite> value;
};

// "pull versions transient server answer: …", "pull versions cloud error: …", ...
std::string to_string(const WorkspaceVersionsDownloadFailure& failure);

struct DownloadedMaterials {
    documents::workspace::WorkspaceDocument document;
    RingGeneration ring_generation;
    std::uint32_t cursor = 0;
    effects::document::SessionId session_id;
    RingFile ring;
    AcceptedWorkspaceRecord accepted;
    effects::document::DocumentHeads last_pushed_heads;
    // The device's unsent changes, rewritten onto the downloaded workspace.
    std::optional<effects::document::WorkspaceUpload> pending_upload;
    // The versions build on changes this device never read: the server holds versions before
    // the cursor it downloaded from that it never listed to this device.
    bool waits_for_unseen_changes = false;
};

class WorkspaceVersionsDownload {
  public:
    using Completion = Variant<DownloadedMaterials, WorkspaceVersionsDownloadFailure>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<WorkspaceVersionsDownload,
                                                              WorkspaceVersionsDownloadEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<WorkspaceVersionsDownload, Completion,
                                                          WorkspaceVersionsDownloadEvent>;

    // Everything from the first version of the pull ring generation.
    static Started start_from_snapshot(DownloadStartInputs inputs);
    // The versions after `after_cursor` (the local cursor of an incremental pull), or everything
    // from the first version without one; the first page request goes out.
    static Started dispatch(DownloadStartInputs inputs,
                            std::optional<api::workspace::versions::Cursor> after_cursor);
    // An event of another phase is refused and changes nothing.
    static Outcome update(WorkspaceVersionsDownload download, WorkspaceVersionsDownloadEvent event);

    enum class Phase : std::uint8_t {
        Pulling,
        Applying,
        Persisting,
        StoringPendingUpload,
        RemovingCarriedInflight
    };
    Phase phase() const { return phase_; }
    // A transient answer to a page is being waited out, until a page is answered again.
    bool awaits_server() const { return awaits_server_; }
    // How the disk refused the write being waited out, until a write passes again.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        return refused_by_disk_;
    }
    friend std::string to_string(const WorkspaceVersionsDownload& download);

  private:
    enum class WriteSlot : std::uint8_t { NotDispatched, Pending, Succeeded, Failed };
    struct Applied {
        documents::workspace::WorkspaceDocument document;
        effects::document::DocumentHeads last_pushed_heads;
        std::optional<effects::document::WorkspaceUpload> pending_upload;
        bool waits_for_unseen_changes = false;
    };

    explicit WorkspaceVersionsDownload(DownloadStartInputs inputs);

    runtime::Command<WorkspaceVersionsDownloadEvent> pull() const;
    // The request that writes the file of that kind, once more after a refusal.
    runtime::Command<WorkspaceVersionsDownloadEvent> write(PersistKind kind) const;
    // A transient answer to a page: waited out here where no lane retries the download, else
    // the download ends for its task to be retried.
    static Outcome ride_out(WorkspaceVersionsDownload download,
                            effects::http::types::CloudError error);
    // Arms the back-off's timer after a transient answer; the same page is asked for when it
    // fires.
    static Outcome wait_to_pull(WorkspaceVersionsDownload download,
                                const effects::http::types::CloudError& error);
    static Outcome on_page(WorkspaceVersionsDownload download,
                           effects::http::types::PullVersionsCloudResponse response);
    static Outcome start_applying(WorkspaceVersionsDownload download);
    static Outcome on_applied(WorkspaceVersionsDownload download,
                              effects::document::ApplyVersionsResponse response);
    // Logs each change the runtime passed over, takes the manifest's asset bindings from the
    // last version that applied, and answers every change of the ring kept out: those before,
    // those that did not parse and those passed over.
    static std::vector<api::workspace::versions::Cursor> keep_out_unreadable(
        WorkspaceVersionsDownload& download,
        const std::vector<api::workspace::versions::Cursor>& unopened);
    // Fails the download, or where it waits out passing faults, arms the refused-write timer;
    // the same file is written again when it fires.
    static Outcome refused(
        WorkspaceVersionsDownload download, PersistKind kind,
        const effects::storage::response::StorageWriteResponse::WriteError& error);
    static Outcome write_again(WorkspaceVersionsDownload download);
    static Outcome on_ring_written(WorkspaceVersionsDownload download,
                                   effects::storage::response::StorageWriteResponse response);
    static Outcome on_accepted_written(WorkspaceVersionsDownload download,
                                       effects::storage::response::StorageWriteResponse response);
    static Outcome on_pending_stored(WorkspaceVersionsDownload download,
                                     effects::storage::response::StorageWriteResponse response);
    // Once everything is written: removes the carried in-flight upload, or completes.
    static Outcome after_writes(WorkspaceVersionsDownload download);
    static Outcome on_carried_inflight_removed(
        WorkspaceVersionsDownload download,
        effects::storage::response::StorageDeleteResponse response);
    static Outcome downloaded(WorkspaceVersionsDownload download);
    // A download that fails after applying frees the applied workspace on the release thread.
    void release_applied();
    static Outcome failed(WorkspaceVersionsDownloadFailure failure);

    DownloadStartInputs inputs_;
    Phase phase_ = Phase::Pulling;
    std::optional<api::workspace::versions::Cursor> after_cursor_;
    // Asked for everything from the first version of the ring.
    bool from_start_ = false;
    std::vector<api::workspace::versions::WorkspaceVersion> versions_;
    // The listed changes whose payload is not an age file, never handed to the runtime.
    std::vector<api::workspace::versions::Cursor> unparsable_;
    std::optional<AcceptedWorkspaceVersion> manifest_;
    std::optional<effects::document::DocumentTrace> trace_;
    std::optional<Applied> applied_;
    std::optional<AcceptedWorkspaceRecord> record_;
    WriteSlot ring_slot_ = WriteSlot::NotDispatched;
    WriteSlot accepted_slot_ = WriteSlot::NotDispatched;
    state_machine::retry::RetryPolicy page_retry_;
    bool awaits_server_ = false;
    bool page_retry_pending_ = false;
    std::optional<PersistKind> write_retry_pending_;
    std::optional<effects::storage::StorageFailureKind> refused_by_disk_;
};

}  // namespace orvella::workspace_sync::workspace_versions_download
