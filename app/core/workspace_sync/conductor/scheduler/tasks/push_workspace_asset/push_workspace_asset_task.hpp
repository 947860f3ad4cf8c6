// Uploads one workspace asset by draining the upload records of its directory: a prepared
// "pending.upload" is promoted to an immutable "inflight.upload", that exact record is sent, the
// server's acceptance is stored as "accepted.asset", and the records it replaces are removed. Every
// step is on disk before the next begins, so a task interrupted anywhere resumes by running again:
// it starts by reading the three files and decides from what it finds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_asset {

using api::id::WorkspaceAssetDocumentId;
using api::ring::RingGeneration;
using completion::TaskFailure;
using effects::storage::files::asset_upload::WorkspaceAssetUploadRecord;
using effects::storage::files::layout::WorkspaceDirectoryPath;

// Every case prints as its name followed by "([REDACTED])".
struct PushWorkspaceAssetTaskEvent {
    struct AcceptedRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct InflightRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct PendingRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct InflightStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct PromotedPendingRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    struct Pushed {
        effects::http::types::EmptyCloudResponse response;
    };
    struct AcceptedAssetStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct AcceptedInflightRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    struct AcceptedPendingRemoved {
        effects::storage::response::StorageDeleteResponse response;
    };
    Variant<AcceptedRead, InflightRead, PendingRead, InflightStored, PromotedPendingRemoved, Pushed,
            AcceptedAssetStored, AcceptedInflightRemoved, AcceptedPendingRemoved>
        value;
};

std::string to_string(const PushWorkspaceAssetTaskEvent& event);
// What the event answers, named when it arrives in a step that cannot take it.
SyncTaskResultKind result_kind(const PushWorkspaceAssetTaskEvent& event);

// A temporary server failure: the in-flight record stays on disk and is sent again as it is.
struct PushWorkspaceAssetTaskRetry {
    AssetTransferTarget target;
    effects::http::types::CloudError error;
    friend bool operator==(const PushWorkspaceAssetTaskRetry&,
                           const PushWorkspaceAssetTaskRetry&) = default;
};

using PushWorkspaceAssetTaskCompletion =
    completion::RetryingTaskCompletion<PushWorkspaceAssetTaskPayload, PushWorkspaceAssetTaskRetry>;

class PushWorkspaceAssetTaskState {
  public:
    enum class Step : std::uint8_t {
        Targeting,
        Checking,
        StoringInflight,
        RemovingPromotedPending,
        PushingInflight,
        StoringAccepted,
        RemovingAcceptedInflight,
        RemovingAlreadyAcceptedPending,
    };

    using Event = PushWorkspaceAssetTaskEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<PushWorkspaceAssetTaskState, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<PushWorkspaceAssetTaskState,
                                                          PushWorkspaceAssetTaskCompletion, Event>;

    PushWorkspaceAssetTaskState(WorkspaceAssetDocumentId document_asset_id,
                                RingGeneration ring_generation)
        : document_asset_id_(document_asset_id), ring_generation_(ring_generation) {}

    // Reads the three upload files of the asset's directory; never completes at once.
    static Started start(PushWorkspaceAssetTaskState state,
                         const WorkspaceDirectoryPath& directory);
    // The environment, base address and credentials are passed to the upload unchanged.
    static Outcome update(PushWorkspaceAssetTaskState state, Event event,
                          const WorkspaceDirectoryPath& directory,
                          effects::environment::RuntimeKind environment,
                          const effects::environment::ApiBaseUrl& base,
                          const api::auth::authentication::ClientAuthentication& credentials);

    const WorkspaceAssetDocumentId& document_asset_id() const { return document_asset_id_; }
    RingGeneration ring_generation() const { return ring_generation_; }
    Step step() const { return static_cast<Step>(step_.index()); }
    // The upload this pass carries once it has read it, until the server accepted it.
    std::optional<AssetTransferTarget> transfer_target() const;

    // The step's text, "for" and the document asset id: the task's status.
    friend std::string to_string(const PushWorkspaceAssetTaskState& state);

  private:
    // A read answer: not yet, no file, the file's content, or why it cannot be used.
    template <class T>
    struct Slot {
        struct Waiting {};
        struct Absent {};
        struct Answered {
            T value;
        };
        struct Failed {
            TaskFailure failure;
        };
        Variant<Waiting, Absent, Answered, Failed> value;
    };
    using UploadSlot = Slot<WorkspaceAssetUploadRecord>;
    using AcceptedSlot = Slot<api::workspace::asset::WorkspaceAssetBinding>;

    struct Targeting {};
    struct Checking {
        AcceptedSlot accepted;
        UploadSlot inflight;
        UploadSlot pending;
    };
    struct StoringInflight {
        WorkspaceAssetUploadRecord upload;
    };
    struct RemovingPromotedPending {
        WorkspaceAssetUploadRecord upload;
    };
    struct PushingInflight {
        WorkspaceAssetUploadRecord upload;
    };
    // The last three carry the asset id for their logs only.
    struct StoringAccepted {
        api::id::WorkspaceAssetPublicId asset_id;
    };
    struct RemovingAcceptedInflight {
        api::id::WorkspaceAssetPublicId asset_id;
    };
    struct RemovingAlreadyAcceptedPending {
        api::id::WorkspaceAssetPublicId asset_id;
    };

    using Command = runtime::Command<Event>;
    struct Server {
        effects::environment::RuntimeKind environment;
        const effects::environment::ApiBaseUrl& base;
        const api::auth::authentication::ClientAuthentication& credentials;
    };

    static Outcome checking(PushWorkspaceAssetTaskState state,
                            const WorkspaceDirectoryPath& directory);
    static Outcome on_read(PushWorkspaceAssetTaskState state, Event event,
                           const WorkspaceDirectoryPath& directory, const Server& server);
    static Outcome decide(PushWorkspaceAssetTaskState state, Checking checked,
                          const WorkspaceDirectoryPath& directory, const Server& server);
    static Outcome on_pushed(PushWorkspaceAssetTaskState state, WorkspaceAssetUploadRecord upload,
                             effects::http::types::EmptyCloudResponse response,
                             const WorkspaceDirectoryPath& directory);
    static Outcome push(PushWorkspaceAssetTaskState state, WorkspaceAssetUploadRecord upload,
                        const Server& server);
    static Outcome unexpected(const PushWorkspaceAssetTaskState& state, const Event& event);

    // Fills an upload slot; true, with nothing changed, when it was already answered.
    bool resolve_upload(UploadSlot& slot, effects::storage::response::StorageReadResponse response,
                        effects::document::WorkspaceUploadPhase expected_phase,
                        SyncStorageOperation operation) const;
    bool resolve_accepted(AcceptedSlot& slot,
                          effects::storage::response::StorageReadResponse response) const;
    // `failure` is a storage failure.
    Outcome fail_storage(completion::TaskFailure failure) const;

    WorkspaceAssetDocumentId document_asset_id_;
    RingGeneration ring_generation_;
    Variant<Targeting, Checking, StoringInflight, RemovingPromotedPending, PushingInflight,
            StoringAccepted, RemovingAcceptedInflight, RemovingAlreadyAcceptedPending>
        step_;
};

// "checking workspace asset uploads", ...: the step's text in logs.
std::string_view to_string(PushWorkspaceAssetTaskState::Step step);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_asset
