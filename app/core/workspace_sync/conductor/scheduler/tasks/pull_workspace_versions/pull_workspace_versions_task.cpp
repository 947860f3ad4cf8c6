/*
 * Runs one pull of workspace versions as a scheduler task by wrapping a WorkspaceVersionsDownload,
 * which does the actual work. The carry functions may attach an upload or unsent bindings before
 * start, which moves them into the download and dispatches it. Each later event goes through
 * update, which either keeps the advanced download or turns its end into a completed, retry or
 * failed completion. The shared state is download_: it is empty until start and again once the
 * download ends, and the carry functions, start and update all branch on it.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_versions/pull_workspace_versions_task.hpp"

#include <utility>

#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions {

namespace {

constexpr auto pull_task_log_target =
    "workspace_sync::conductor::scheduler::tasks::pull_workspace_versions";

using completion::TaskFailure;
using workspace_versions_download::DownloadedMaterials;
using workspace_versions_download::PersistKind;
using workspace_versions_download::WorkspaceVersionsDownload;
using workspace_versions_download::WorkspaceVersionsDownloadFailure;
using PullCompletion = PullWorkspaceVersionsTaskState::Completion;
using PullOutcome = PullWorkspaceVersionsTaskState::Outcome;

// Lifts a download event into the task's event type. It is mapped over the commands of both start
// and update, so that answers come back as events this task can take.
PullWorkspaceVersionsTaskEvent wrap_download_event(
    workspace_versions_download::WorkspaceVersionsDownloadEvent event) {
    return PullWorkspaceVersionsTaskEvent{std::move(event)};
}

// Gives the storage operation named in a failure. PendingUpload leaves the switch and uses the
// return below it, so the function returns a value on every path.
SyncStorageOperation persist_operation(PersistKind kind) {
    switch (kind) {
        case PersistKind::RingFile:
            return SyncStorageOperation::WriteGenerationRing;
        case PersistKind::AcceptedWorkspace:
            return SyncStorageOperation::WriteAcceptedWorkspace;
        case PersistKind::PendingUpload:
            break;
    }
    return SyncStorageOperation::WritePendingUpload;
}

// Moves the document, heads, accepted state, session and pending upload out of the materials, so a
// caller must read what it still needs from them beforehand.
PullCompletion pulled(DownloadedMaterials materials, bool reread) {
    return PullCompletion{PullCompletion::Completed{PullWorkspaceVersionsTaskPayload{
        PulledWorkspaceVersion{.document = std::move(materials.document),
                               .heads = std::move(materials.last_pushed_heads),
                               .ring_generation = materials.ring_generation,
                               .cursor = materials.cursor,
                               .accepted = std::move(materials.accepted),
                               .session_id = std::move(materials.session_id)},
        std::move(materials.pending_upload), reread, materials.waits_for_unseen_changes}}};
}

}  // namespace

std::string to_string(const PullWorkspaceVersionsTaskEvent& event) {
    return workspace_versions_download::to_string(event.event);
}

std::string debug_string(const PullWorkspaceVersionsTaskEvent& event) {
    // The download event's text form is its description, a colon, then its redacted debug form.
    const auto text = workspace_versions_download::to_string(event.event);
    // The first ": " splits the text and the 2 skips both of its characters: in "a: b" the colon
    // is at 1 and the rest starts at 3, giving "b". Later colons stay in the debug form.
    const auto colon = text.find(": ");
    return "PullWorkspaceVersionsTaskEvent(" + text.substr(colon + 2) + ")";
}

api::ring::RingGeneration PullWorkspaceVersionsTaskState::ring_generation() const {
    return orvella::visit([](const auto& target) { return target.ring_generation; }, target_.value);
}

std::uint32_t PullWorkspaceVersionsTaskState::remote_cursor() const {
    return orvella::visit([](const auto& target) { return target.remote_cursor; }, target_.value);
}

// Only a snapshot target can be a re-read; an incremental one gives false.
bool PullWorkspaceVersionsTaskState::rereads() const {
    const auto* snapshot = orvella::get_if<VersionPullTarget::Snapshot>(&target_.value);
    return snapshot != nullptr && snapshot->reread;
}

// Has an effect only before start and only for a re-read. In the other cases carried_ keeps the
// value it had.
void PullWorkspaceVersionsTaskState::carry_rejected_upload(
    const std::optional<effects::document::WorkspaceUpload>& upload) {
    // An upload of a ring newer than the one read again was made for a ring the server lost.
    if (!download_ && rereads() && upload &&
        upload->metadata.basis.ring_generation >= ring_generation()) {
        // For a re-read of ring 5, an upload based on ring 5 or 6 is carried and one based on ring
        // 4 is not.
        carried_ = upload;
    }
}

// Must be called before start, which hands the list to the download; a later call is ignored.
void PullWorkspaceVersionsTaskState::carry_unsent_asset_bindings(
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings) {
    if (!download_) {
        // Null and an empty list differ. Null clears the field, so start may fall back to the
        // carried upload's bindings; an empty list is kept as a value and prevents that fallback.
        unsent_bindings_ = bindings != nullptr ? std::optional(*bindings) : std::nullopt;
    }
}

// False before start and after the end, and also while the download is in a phase other than
// Pulling.
bool PullWorkspaceVersionsTaskState::awaits_server() const {
    return download_ && download_->phase() == WorkspaceVersionsDownload::Phase::Pulling;
}

std::string task_status(const PullWorkspaceVersionsTaskState& task) {
    return task.download_ ? to_string(*task.download_) : std::string("targeted");
}

// Returns nothing for a transient pull failure alone, which is to be retried; every other case
// becomes a task failure. The final branch reads kind, error and cause, so a new failure case
// without those members would not compile.
std::optional<TaskFailure> task_failure_of(const WorkspaceVersionsDownloadFailure& failure) {
    using Failure = WorkspaceVersionsDownloadFailure;
    return orvella::visit(
        [](const auto& value) -> std::optional<TaskFailure> {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, Failure::PullTransient>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<Case, Failure::PullCloud>) {
                return TaskFailure{TaskFailure::Cloud{value.error}};
            } else if constexpr (std::is_same_v<Case, Failure::ApplyVersionsFailed>) {
                return TaskFailure{
                    TaskFailure::DocumentRuntime{SyncTaskResultKind::ApplyVersions, value.error}};
            } else {
                return TaskFailure{TaskFailure::Storage{persist_operation(value.kind), value.error,
                                                        completion::StorageFailureKind::Shell,
                                                        value.cause}};
            }
        },
        failure.value);
}

PullWorkspaceVersionsTaskState::Started PullWorkspaceVersionsTaskState::start(
    PullWorkspaceVersionsTaskState task, PullWorkspaceVersionsInputs inputs,
    std::uint64_t sync_task_id) {
    // A second start leaves the running download untouched and returns an empty command;
    // dispatching again would replace its state while its requests are still out.
    if (task.download_) {
        ORVELLA_LOG_WARN(pull_task_log_target,
                         "starting pull workspace versions task while already running, ignoring",
                         {{"sync_task_id", sync_task_id}});
        return Started{std::move(task), runtime::Command<PullWorkspaceVersionsTaskEvent>::done()};
    }
    // The generation and the session text are taken now for the logs, before inputs is moved into
    // the download.
    const auto current = inputs.context.ring.generation.value();
    const auto session = to_string(inputs.session_id);
    // Stays empty for a snapshot, which has no local position to continue from.
    std::optional<api::workspace::versions::Cursor> after_cursor;
    if (const auto* snapshot = orvella::get_if<VersionPullTarget::Snapshot>(&task.target_.value)) {
        ORVELLA_LOG_INFO(pull_task_log_target,
                         snapshot->reread
                             ? "starting workspace version re-read from the first version"
                             : "starting snapshot workspace version pull",
                         {{"remote_cursor", snapshot->remote_cursor},
                          {"carries_rejected_upload", task.carried_.has_value()},
                          {"target_ring_generation", snapshot->ring_generation.value()},
                          {"current_ring_generation", current},
                          {"context.session_id", session},
                          {"sync_task_id", sync_task_id}});
    } else {
        const auto& incremental = orvella::get<VersionPullTarget::Incremental>(task.target_.value);
        ORVELLA_LOG_INFO(pull_task_log_target, "starting incremental workspace version pull",
                         {{"local_cursor", incremental.local_cursor},
                          {"remote_cursor", incremental.remote_cursor},
                          {"target_ring_generation", incremental.ring_generation.value()},
                          {"current_ring_generation", current},
                          {"context.session_id", session},
                          {"sync_task_id", sync_task_id}});
        // An incremental pull continues after the local cursor; the remote cursor is passed
        // separately below.
        after_cursor = api::workspace::versions::Cursor(incremental.local_cursor);
    }
    // With no drain left to push it, the refused upload is the unsent one.
    if (!task.unsent_bindings_ && task.carried_) {
        // A copy, because the carried upload itself is still moved into the download below.
        task.unsent_bindings_ = task.carried_->metadata.asset_bindings;
    }
    inputs.context.unsent_asset_bindings = std::move(task.unsent_bindings_);
    // Only the context, session and carried upload are moved out. target_ stays with the task,
    // since the accessors and a later retry read it.
    auto started = WorkspaceVersionsDownload::dispatch({std::move(inputs.session_id),
                                                        sync_task_id,
                                                        task.ring_generation(),
                                                        task.remote_cursor(),
                                                        std::move(inputs.context),
                                                        {std::nullopt, std::move(task.carried_)}},
                                                       after_cursor);
    // The download must be in place before the task is moved into the result, or the returned task
    // would look as if it had not started.
    task.download_.emplace(std::move(started.state));
    return Started{std::move(task), std::move(started.command).map(wrap_download_event)};
}

PullWorkspaceVersionsTaskState::Outcome PullWorkspaceVersionsTaskState::update(
    PullWorkspaceVersionsTaskState task, PullWorkspaceVersionsTaskEvent event) {
    // Reached before start, and also for an event arriving after the download ended, since
    // download_ is then empty too. The task is handed back unchanged with the command for an
    // invalid event.
    if (!task.download_) {
        auto command = state_machine::route::invalid<PullWorkspaceVersionsTaskEvent>(
            "pull workspace versions received event before start: " + to_string(event));
        return Outcome::Continuing{std::move(task), std::move(command)};
    }
    auto outcome =
        WorkspaceVersionsDownload::update(std::move(*task.download_), std::move(event.event))
            .map_event(wrap_download_event);
    // The download was moved from above, so the emptied object is dropped here. It is filled again
    // only if the download goes on.
    task.download_.reset();
    // Arm 0 holds a download that continues, arm 1 one that has finished with either materials or
    // a failure.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        task.download_.emplace(std::move(kept->state));
        return Outcome::Continuing{std::move(task), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    const auto remote_cursor = task.remote_cursor();
    if (auto* materials = orvella::get_if<DownloadedMaterials>(&finished.transition)) {
        // Logged before the materials are moved into the completion, while the manifest and the
        // list of unreadable versions can still be read.
        ORVELLA_LOG_INFO(
            pull_task_log_target, "completed workspace version pull",
            {{"remote_cursor", remote_cursor},
             {"applied_cursor", materials->cursor},
             {"applied_ring_generation", materials->ring_generation.value()},
             {"asset_bindings", materials->accepted.manifest.asset_bindings.size()},
             {"has_pending_upload", materials->pending_upload.has_value()},
             {"unreadable_versions", sync::cursors_text(materials->accepted.unreadable_versions)}});
        return Outcome::Completing{pulled(std::move(*materials), task.rereads()),
                                   std::move(finished.command)};
    }
    auto& failure = orvella::get<WorkspaceVersionsDownloadFailure>(finished.transition);
    // Handled ahead of the other failures because it is the one case that becomes a retry. The
    // original target goes into the retry along with the error, so the pull can be set up again
    // from it.
    if (auto* lost =
            orvella::get_if<WorkspaceVersionsDownloadFailure::PullTransient>(&failure.value)) {
        ORVELLA_LOG_WARN(pull_task_log_target,
                         "workspace version pull met a transient server answer; scheduling retry",
                         {{"remote_cursor", remote_cursor},
                          {"error", effects::http::types::to_string(lost->error)}});
        return Outcome::Completing{
            PullCompletion{PullCompletion::Retry{
                PullWorkspaceVersionsTaskRetry{std::move(task.target_), std::move(lost->error)}}},
            std::move(finished.command)};
    }
    ORVELLA_LOG_ERROR(pull_task_log_target, "workspace version pull failed unrecoverably",
                      {{"remote_cursor", remote_cursor},
                       {"failure", workspace_versions_download::to_string(failure)}});
    // The dereference relies on the branch above: a transient failure, the only one for which
    // task_failure_of returns nothing, has already returned.
    return Outcome::Completing{PullCompletion{PullCompletion::Failed{*task_failure_of(failure)}},
                               std::move(finished.command)};
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions
