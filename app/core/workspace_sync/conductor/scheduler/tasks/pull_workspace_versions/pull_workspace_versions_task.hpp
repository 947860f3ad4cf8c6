// The sync task that brings the open workspace up to the server's cursor: one versions download,
// from the first version of a ring generation (snapshot) or after the local cursor (incremental).
// A lost connection hands the not-started task back for the server lane to run again; every other
// failure ends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "app/core/workspace_sync/conductor/sync.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions {

using sync::VersionPullTarget;

// Enough to run the same pull again from its first page.
struct PullWorkspaceVersionsTaskRetry {
    VersionPullTarget target;
    effects::http::types::CloudError error;
};

struct PullWorkspaceVersionsTaskEvent {
    workspace_versions_download::WorkspaceVersionsDownloadEvent event;
};

// The wrapped event's text form.
std::string to_string(const PullWorkspaceVersionsTaskEvent& event);
// "PullWorkspaceVersionsTaskEvent(PullingEvent([REDACTED]))".
std::string debug_string(const PullWorkspaceVersionsTaskEvent& event);

// What the task needs of the sync task context.
struct PullWorkspaceVersionsInputs {
    effects::document::SessionId session_id;
    workspace_versions_download::DownloadContext context;
};

class PullWorkspaceVersionsTaskState {
  public:
    using Completion = completion::RetryingTaskCompletion<PullWorkspaceVersionsTaskPayload,
                                                          PullWorkspaceVersionsTaskRetry>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<PullWorkspaceVersionsTaskState,
                                                              PullWorkspaceVersionsTaskEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<PullWorkspaceVersionsTaskState, Completion,
                                              PullWorkspaceVersionsTaskEvent>;

    explicit PullWorkspaceVersionsTaskState(VersionPullTarget target)
        : target_(std::move(target)) {}

    // A running task stays as it is: its download keeps the pages it has.
    static Started start(PullWorkspaceVersionsTaskState task, PullWorkspaceVersionsInputs inputs,
                         std::uint64_t sync_task_id);
    static Outcome update(PullWorkspaceVersionsTaskState task,
                          PullWorkspaceVersionsTaskEvent event);

    // A re-read takes the upload the server refused on the same ring: the download removes it
    // once its changes are in the rewritten pending upload. Other pulls leave it to the ring
    // repair.
    void carry_rejected_upload(const std::optional<effects::document::WorkspaceUpload>& upload);
    // The bindings the upload still to be pushed names, if one is: the pending upload the pull
    // rewrites keeps what they change. Only a task not yet running takes them.
    void carry_unsent_asset_bindings(
        const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings);

    const VersionPullTarget& target() const { return target_; }
    api::ring::RingGeneration ring_generation() const;
    std::uint32_t remote_cursor() const;
    bool is_running() const { return download_.has_value(); }
    // Reads the server again from its first version after it contradicted this device.
    bool rereads() const;
    // Waits for nothing but the server's pages: nothing is applied or written before the last
    // one is in.
    bool awaits_server() const;

    // "targeted", then the download's phase ("pulling versions (ring=v7)", ...).
    friend std::string task_status(const PullWorkspaceVersionsTaskState& task);

  private:
    VersionPullTarget target_;
    std::optional<effects::document::WorkspaceUpload> carried_;
    std::optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>> unsent_bindings_;
    std::optional<workspace_versions_download::WorkspaceVersionsDownload> download_;
};

// The task failure a download failure ends the task with; none for a lost connection, which is
// retried instead.
std::optional<completion::TaskFailure> task_failure_of(
    const workspace_versions_download::WorkspaceVersionsDownloadFailure& failure);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions
