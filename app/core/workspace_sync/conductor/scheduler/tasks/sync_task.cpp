/*
 * Wraps the state machines of the sync tasks in one SyncTask value, so that a scheduler can start,
 * update, rank and describe them alike. Factories put a kind's state and an id into the variant;
 * start picks the matching start_kind and lifts its command, so that events return with the task
 * id and the kind's payload case. update accepts an event only if that case fits the state held.
 * The outcome passes through update_of or finished_of and resolution_of, and ends as Continue or
 * as a Resolved resolution. KindOf holds the facts about each kind that these templates read.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task.hpp"

#include <memory>
#include <string>
#include <type_traits>

#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/sync_task_completion.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {

namespace {

using Resolution = SyncTaskResolution<SyncTask>;
using Payload = SyncTaskSchedulerEventPayload;
using SchedulerCommand = runtime::Command<SyncTaskSchedulerEvent>;
using SaveState = save_workspace_locally::SaveWorkspaceLocallyTaskState;
using PullState = pull_workspace_versions::PullWorkspaceVersionsTaskState;
using DrainTarget = commit_pending_workspace_version::UploadDrainTarget;
using CommitState = commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskState;
using CommitCompletion =
    commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskCompletion;
using PushAssetState = push_workspace_asset::PushWorkspaceAssetTaskState;
using PullAssetState = pull_workspace_asset::PullWorkspaceAssetTaskState;
using RekeyAssetState = rekey_workspace_asset::RekeyWorkspaceAssetTaskState;
using CleanupAssetState = cleanup_local_workspace_asset::CleanupLocalWorkspaceAssetTaskState;
using CleanupRingState = cleanup_local_ring_generation::CleanupLocalRingGenerationTaskState;
using StageState = stage_workspace_rekey_snapshot::StageWorkspaceRekeySnapshotTaskState;
using PushRekeyState = push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskState;
using PushRekeyCompletion = push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskCompletion;

// What the wrapper knows of each kind: its place in the kind order, the payload case its events
// arrive in (none for a targeted commit), its failure operation, and how its success and retry
// are reported.
template <class State>
struct KindOf;

// There is no retried function here. resolution_of would ask for one only if this kind's
// completion had a case besides Completed and Failed, and the build would then stop at the missing
// member.
template <>
struct KindOf<SaveState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::SaveWorkspaceLocally;
    using Case = Payload::SaveWorkspaceLocally;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::SaveWorkspace;
    static SyncTaskCompletion succeeded(SaveWorkspaceLocallyTaskPayload payload) {
        return {SyncTaskCompletion::LocalSaved{std::move(payload)}};
    }
};

template <>
struct KindOf<PullState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::PullWorkspaceVersions;
    using Case = Payload::PullWorkspaceVersions;
    static constexpr SyncTaskResultKind failure_operation =
        SyncTaskResultKind::PullWorkspaceVersions;
    static SyncTaskCompletion succeeded(PullWorkspaceVersionsTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceVersionsPulled{std::move(payload)}};
    }
    // A retry is a fresh pull built from the target alone, under the same task id, so nothing half
    // done is carried over. The empty second field says that no asset transfer is involved.
    static SyncTaskRetry<SyncTask> retried(
        std::uint64_t id, pull_workspace_versions::PullWorkspaceVersionsTaskRetry retry) {
        return {SyncTask(id, PullState(std::move(retry.target))), std::nullopt,
                std::move(retry.error), SyncTaskResultKind::PullWorkspaceVersions};
    }
};

// Without a Case this kind cannot receive events: starting it replaces it with a running commit,
// and an event that reaches it before that ends in ImpossibleResult.
template <>
struct KindOf<DrainTarget> {
    static constexpr SyncTaskKind kind = SyncTaskKind::CommitTargeted;
};

// Success, retry and failure are missing because the commit has its own specialization of
// resolution_of, which handles them there.
template <>
struct KindOf<CommitState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::CommitRunning;
    using Case = Payload::CommitPendingWorkspaceVersion;
};

template <>
struct KindOf<PushAssetState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::PushWorkspaceAsset;
    using Case = Payload::PushWorkspaceAsset;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::PushWorkspaceAsset;
    static SyncTaskCompletion succeeded(PushWorkspaceAssetTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceAssetPushed{std::move(payload)}};
    }
    static SyncTaskRetry<SyncTask> retried(
        std::uint64_t id, push_workspace_asset::PushWorkspaceAssetTaskRetry retry) {
        // push refers into retry.target, so the new state must be built from it before the target
        // is moved into the result. The target must be the Push alternative, which is the one this
        // kind deals in.
        const auto& push = orvella::get<AssetTransferTarget::Push>(retry.target.value);
        PushAssetState again(push.document_asset_id, push.ring_generation);
        return {SyncTask(id, std::move(again)), std::move(retry.target), std::move(retry.error),
                SyncTaskResultKind::PushWorkspaceAsset};
    }
};

template <>
struct KindOf<PullAssetState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::PullWorkspaceAsset;
    using Case = Payload::PullWorkspaceAsset;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::PullWorkspaceAsset;
    static SyncTaskCompletion succeeded(PullWorkspaceAssetTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceAssetPulled{std::move(payload)}};
    }
    // Besides the new task and the error, this retry carries what to report if the scheduler gives
    // up, and whether the asset was missing on the server.
    static SyncTaskRetry<SyncTask> retried(
        std::uint64_t id, pull_workspace_asset::PullWorkspaceAssetTaskRetry retry) {
        // The kind's own last-resort failure is translated to a completion now, while the kind's
        // name and operation are known. When the kind gives none, the field stays empty.
        std::optional<SyncTaskCompletion> once_exhausted;
        if (retry.once_exhausted) {
            once_exhausted = task_failure_completion(
                std::string(task_name(kind)), failure_operation, std::move(*retry.once_exhausted));
        }
        // The new state starts from the fetch, while the target goes along separately so that the
        // transfer can be identified from outside the task.
        return {SyncTask(id, PullAssetState(std::move(retry.fetch))),
                std::move(retry.target),
                std::move(retry.error),
                SyncTaskResultKind::PullWorkspaceAsset,
                std::move(once_exhausted),
                retry.missing_on_server};
    }
};

template <>
struct KindOf<RekeyAssetState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::RekeyWorkspaceAsset;
    using Case = Payload::RekeyWorkspaceAsset;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::RekeyWorkspaceAsset;
    static SyncTaskCompletion succeeded(RekeyWorkspaceAssetTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceAssetRekeyed{std::move(payload)}};
    }
};

template <>
struct KindOf<CleanupAssetState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::CleanupLocalWorkspaceAsset;
    using Case = Payload::CleanupLocalWorkspaceAsset;
    // Both clean-up kinds report under StorageDelete, so the operation alone does not tell an
    // asset clean-up from a ring clean-up; the task name does.
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::StorageDelete;
    static SyncTaskCompletion succeeded(CleanupLocalWorkspaceAssetTaskPayload payload) {
        return {SyncTaskCompletion::LocalWorkspaceAssetCleaned{std::move(payload)}};
    }
};

template <>
struct KindOf<CleanupRingState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::CleanupLocalRingGeneration;
    using Case = Payload::CleanupLocalRingGeneration;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::StorageDelete;
    static SyncTaskCompletion succeeded(CleanupLocalRingGenerationTaskPayload payload) {
        return {SyncTaskCompletion::LocalRingGenerationCleanupFinished{std::move(payload)}};
    }
};

template <>
struct KindOf<StageState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::StageWorkspaceRekeySnapshot;
    using Case = Payload::StageWorkspaceRekeySnapshot;
    // The same operation that the staging task puts into its own failures, so both levels name the
    // step alike.
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::RekeyWorkspace;
    static SyncTaskCompletion succeeded(StageWorkspaceRekeySnapshotTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceRekeySnapshotStaged{std::move(payload)}};
    }
};

template <>
struct KindOf<PushRekeyState> {
    static constexpr SyncTaskKind kind = SyncTaskKind::PushWorkspaceRekeySnapshot;
    using Case = Payload::PushWorkspaceRekeySnapshot;
    static constexpr SyncTaskResultKind failure_operation = SyncTaskResultKind::PushVersion;
    static SyncTaskCompletion succeeded(PushWorkspaceRekeySnapshotTaskPayload payload) {
        return {SyncTaskCompletion::WorkspaceRekeySnapshotPushed{std::move(payload)}};
    }
    // Takes the whole request back from the retry and targets it again under the same id. This is
    // the path for retries with an error; a refusal by the disk takes the AwaitingDisk path
    // further down and keeps the built state.
    static SyncTaskRetry<SyncTask> retried(
        std::uint64_t id,
        push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRetry retry) {
        return {SyncTask(id, PushRekeyState::targeted(std::move(retry.request))), std::nullopt,
                std::move(retry.error), SyncTaskResultKind::PushVersion};
    }
};

// True for the kinds whose KindOf names a payload case. SyncTask::update tests it at compile time,
// so that no event handler has to exist for a targeted commit.
template <class State>
concept ReceivesEvents = requires {
    typename KindOf<State>::Case;
};

// Tags every event of the kind's command with the task id and the kind's payload case.
template <class State, class KindEvent>
SchedulerCommand lift(runtime::Command<KindEvent> command, std::uint64_t id) {
    // The id is captured by value because the events are produced after this call has returned. A
    // pull event of task 7, for example, becomes a PullWorkspaceVersions payload with id 7.
    return std::move(command).map([id](KindEvent event) {
        return SyncTaskSchedulerEvent{Payload{typename KindOf<State>::Case{std::move(event)}}, id};
    });
}

SyncTask::Update resolved(SchedulerCommand command, Resolution resolution) {
    return {SyncTask::Update::Resolved{std::move(command), std::move(resolution)}};
}

std::string name_of(SyncTaskKind kind) {
    return std::string(task_name(kind));
}

// A failure of the kind, as the scheduler's completion. A local save's storage failure keeps the
// document dirty for another save, a drain's pauses it with its outbox on disk, and a pull's or a
// picture transfer's or re-key's sets it aside to run again, instead of failing the workspace (a
// full disk or an unwritable folder passes). A failure of the record itself does not pass: an
// upload that could not be encoded (it exceeds the storage limit) would be encoded again with
// more changes, and a record missing where it must be stays missing, so such a failure ends the
// workspace with its reason instead of being retried for ever.
std::optional<WorkspaceFailure> passing_storage_failure(completion::TaskFailure& failure) {
    // The failure is taken by reference and changed only when a value is returned. On nullopt it
    // is still whole, and callers rely on that when they go on to report it through the ordinary
    // path.
    auto* storage = orvella::get_if<completion::TaskFailure::Storage>(&failure.value);
    // The Shell kind is the test for a failure that can pass: a refused write gives a value, while
    // an Encode failure, or one that is not about storage at all, gives nullopt.
    if (storage == nullptr || storage->kind != completion::StorageFailureKind::Shell) {
        return std::nullopt;
    }
    return WorkspaceFailure{
        WorkspaceFailure::Storage{storage->operation, std::move(storage->error), storage->cause}};
}

// The last stop for failures that were not diverted before. A storage refusal during a local save
// becomes LocalSaveFailed; the other kinds get the general translation. The kinds that give
// update_of a state to restart from have had their passing failures taken out by then.
template <class State>
SyncTaskCompletion failure_of(completion::TaskFailure failure) {
    using Kind = KindOf<State>;
    if constexpr (std::is_same_v<State, SaveState>) {
        if (auto passing = passing_storage_failure(failure)) {
            return {SyncTaskCompletion::LocalSaveFailed{std::move(*passing)}};
        }
    }
    return task_failure_completion(name_of(Kind::kind), Kind::failure_operation,
                                   std::move(failure));
}

// A kind's completion (with or without a retry case) as the scheduler's resolution.
template <class State, class Completion>
Resolution resolution_of(std::uint64_t id, Completion completion) {
    using Kind = KindOf<State>;
    // Sorts by the type of the case at compile time. Whatever is neither Completed nor Failed is
    // taken for a retry, so a kind whose completion has a further case needs a specialization of
    // its own.
    return orvella::visit(
        [id](auto&& value) -> Resolution {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, typename Completion::Completed>) {
                return {Resolution::Completed{Kind::succeeded(std::move(value.payload))}};
            } else if constexpr (std::is_same_v<Case, typename Completion::Failed>) {
                // A failure is still a completion to the scheduler: it ends the task and carries
                // its reason inside.
                return {Resolution::Completed{failure_of<State>(std::move(value.failure))}};
            } else {
                return {Resolution::Retry{Kind::retried(id, std::move(value.retry))}};
            }
        },
        std::move(completion.value));
}

// The running commit reports a committed version and asks for another pass over the same ring
// generation's outbox; a retry comes back as a targeted commit that runs before pulls.
template <>
Resolution resolution_of<CommitState, CommitCompletion>(std::uint64_t id,
                                                        CommitCompletion completion) {
    using C = CommitCompletion;
    // Written out apart from the general template because a commit has two conflicts and a yield
    // to report, and because its storage refusals pause the drain instead of failing it.
    return orvella::visit(
        [id](auto&& value) -> Resolution {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, C::Committed>) {
                // Yielded carries two things at once: the completion for the version just
                // committed, and a task with the same id that goes on with the next pass.
                return {Resolution::Yielded{{SyncTaskCompletion::CommittedPendingWorkspaceVersion{
                                                std::move(value.accepted), std::move(value.heads)}},
                                            SyncTask(id, std::move(value.next))}};
            } else if constexpr (std::is_same_v<Case, C::DrainFinished>) {
                // The drain ends with an empty report, since the versions it committed have each
                // been reported by an earlier yield.
                return {Resolution::Completed{{SyncTaskCompletion::UploadDrainFinished{}}}};
            } else if constexpr (std::is_same_v<Case, C::Retry>) {
                // The retry goes back to a DrainTarget made from the upload, not to the running
                // state, so it has to be started again before it can take events.
                return {
                    Resolution::Retry{{SyncTask(id, DrainTarget::for_upload(value.upload, true)),
                                       std::nullopt, std::move(value.error), value.operation}}};
            } else if constexpr (std::is_same_v<Case, C::RingConflict>) {
                // The upload leaves with the conflict, because this task ends here and whoever
                // resolves the conflict still needs the unsent changes.
                return {Resolution::RingConflict{value.server_ring_generation,
                                                 std::move(value.upload)}};
            } else if constexpr (std::is_same_v<Case, C::WorkspaceConflict>) {
                return {Resolution::WorkspaceConflict{std::move(value.conflict),
                                                      std::move(value.upload)}};
            } else if (auto passing = passing_storage_failure(value.failure)) {
                // Only the failing case gets this far, so value.failure exists here although the
                // test is an ordinary runtime one. A passing refusal is reported as a pause.
                return {Resolution::Completed{
                    {SyncTaskCompletion::UploadDrainPaused{std::move(*passing)}}}};
            } else {
                // The check above has left the failure untouched, so the full reason goes into the
                // completion.
                return {Resolution::Completed{task_failure_completion(
                    name_of(SyncTaskKind::CommitRunning), SyncTaskResultKind::PushVersion,
                    std::move(value.failure))}};
            }
        },
        std::move(completion.value));
}

// The re-key snapshot push hands itself back when the disk refuses a step, holding what it
// built, so that only the step is taken again: rebuilding it would copy the snapshot.
template <>
Resolution resolution_of<PushRekeyState, PushRekeyCompletion>(std::uint64_t id,
                                                              PushRekeyCompletion completion) {
    using Kind = KindOf<PushRekeyState>;
    using C = PushRekeyCompletion;
    // Like the general template with one more case, AwaitingDisk, which gives the scheduler the
    // task itself and not a new one.
    return orvella::visit(
        [id](auto&& value) -> Resolution {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, C::Completed>) {
                return {Resolution::Completed{Kind::succeeded(std::move(value.payload))}};
            } else if constexpr (std::is_same_v<Case, C::Retry>) {
                return {Resolution::Retry{Kind::retried(id, std::move(value.retry))}};
            } else if constexpr (std::is_same_v<Case, C::AwaitingDisk>) {
                // The failure and the task are separate members of the case, so the task can be
                // moved out while the failure is still being read through this reference.
                auto& refused = value.failure;
                return {Resolution::AwaitingDisk{
                    SyncTask(id, std::move(value.task)),
                    {WorkspaceFailure::Storage{refused.operation, std::move(refused.error),
                                               refused.cause}}}};
            } else {
                return {
                    Resolution::Completed{failure_of<PushRekeyState>(std::move(value.failure))}};
            }
        },
        std::move(completion.value));
}

// A kind that may stay running: its outcome as Continue or Resolved.
template <class State, class KindOutcome>
SyncTask::Update update_of(std::uint64_t id, KindOutcome outcome) {
    // Arm 0 means that the kind goes on: its next state returns to the same id, and its next
    // command is tagged like the one before, so the following event finds this task again.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return {SyncTask::Update::Continue{SyncTask(id, std::move(kept->state)),
                                           lift<State>(std::move(kept->command), id)}};
    }
    // Arm 1 is the end. A last command may still come with it and is lifted too, so its events
    // also carry this id.
    auto& finished = orvella::get<1>(outcome.arm);
    return resolved(lift<State>(std::move(finished.command), id),
                    resolution_of<State>(id, std::move(finished.transition)));
}

// A kind that runs again from its first step once the disk takes writes: a step the disk refused
// sets it aside as `again` for the storage retry, instead of ending the workspace; a picture
// upload's `target` holds back the commits carrying its binding meanwhile.
template <class State, class KindOutcome>
SyncTask::Update update_of(std::uint64_t id, KindOutcome outcome, State again,
                           std::optional<AssetTransferTarget> target = std::nullopt) {
    // Looks only for a finished outcome that failed on a passing storage error. Anything else,
    // including a failure that does not pass, falls through to the plain overload below.
    if (auto* finished = orvella::get_if<1>(&outcome.arm)) {
        using Completion = std::remove_cvref_t<decltype(finished->transition)>;
        auto* failed = orvella::get_if<typename Completion::Failed>(&finished->transition.value);
        // Nothing is moved out of the outcome unless refused holds a value, which is why the whole
        // outcome can still be handed on afterwards.
        if (auto refused =
                failed != nullptr ? passing_storage_failure(failed->failure) : std::nullopt) {
            // The failed state is dropped and the fresh one takes its id, so the work starts over
            // from the first step once the scheduler readmits it.
            return resolved(lift<State>(std::move(finished->command), id),
                            {Resolution::AwaitingDisk{SyncTask(id, std::move(again)),
                                                      std::move(*refused), std::move(target)}});
        }
    }
    // Called with two arguments, this picks the overload above and does not call itself again.
    return update_of<State>(id, std::move(outcome));
}

// A kind whose every answer ends it, with no command.
template <class State, class Completion>
SyncTask::Update finished_of(std::uint64_t id, Completion completion) {
    // The command is an empty one, since such a kind returns a bare completion and has nothing
    // left to run.
    return resolved(SchedulerCommand::done(), resolution_of<State>(id, std::move(completion)));
}

// Events are tagged by the type that is running after the start, which need not be the type that
// was started: a DrainTarget goes in and a CommitState comes out.
template <class State, class Started>
std::pair<SyncTask, SchedulerCommand> started_of(std::uint64_t id, Started started) {
    using Running = std::remove_cvref_t<decltype(started.state)>;
    return {SyncTask(id, std::move(started.state)), lift<Running>(std::move(started.command), id)};
}

// Collects the three context values that the pull, the commit and the re-key push need in order to
// reach the server.
workspace_versions_download::ServerAccess server_access(const SyncTaskContext& context) {
    return {context.environment, context.base, context.authorization};
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, SaveState state,
                                                 const SyncTaskContext& context) {
    // The save works from the ring and accepted state of the moment it starts, not from those
    // known when it was queued.
    return started_of<SaveState>(id, SaveState::start(std::move(state), id, context.ring,
                                                      context.accepted, context.session_id));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, PullState state,
                                                 const SyncTaskContext& context) {
    // The asset bindings come from the accepted state in the context. Bindings that have not been
    // sent yet are not passed here; carry_unsent_asset_bindings gives them to the pull's state.
    return started_of<PullState>(
        id, PullState::start(std::move(state),
                             {context.session_id,
                              {context.ring, context.identity, context.directory,
                               server_access(context), context.recovery_key,
                               context.accepted.asset_bindings, context.unreadable_versions}},
                             id));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, DrainTarget target,
                                                 const SyncTaskContext& context) {
    // From here on the task holds a CommitState, so its kind changes from CommitTargeted to
    // CommitRunning, and refresh_targeted_commit no longer affects it.
    return started_of<CommitState>(id, DrainTarget::start(std::move(target), context.directory));
}

// A readmitted drain starts again from what is on disk.
std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, CommitState state,
                                                 const SyncTaskContext& context) {
    return started_of<CommitState>(
        id, CommitState::restart_from_durable_upload(std::move(state), context.directory));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, PushAssetState state,
                                                 const SyncTaskContext& context) {
    return started_of<PushAssetState>(id,
                                      PushAssetState::start(std::move(state), context.directory));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, PullAssetState state,
                                                 const SyncTaskContext& context) {
    // No directory is passed at this point; the later steps in update_kind receive it, together
    // with the identity and recovery key.
    return started_of<PullAssetState>(
        id, PullAssetState::start(std::move(state), context.environment, context.base,
                                  context.authorization));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, RekeyAssetState state,
                                                 const SyncTaskContext& context) {
    return started_of<RekeyAssetState>(id,
                                       RekeyAssetState::start(std::move(state), context.directory));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, CleanupAssetState state,
                                                 const SyncTaskContext& context) {
    return started_of<CleanupAssetState>(
        id, CleanupAssetState::start(std::move(state), context.directory));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, CleanupRingState state,
                                                 const SyncTaskContext& context) {
    return started_of<CleanupRingState>(
        id, CleanupRingState::start(std::move(state), context.directory));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, StageState state,
                                                 const SyncTaskContext& context) {
    // The id goes in as well, because the staging task writes it into the trace of its request.
    return started_of<StageState>(id, StageState::start(std::move(state), id, context.session_id));
}

std::pair<SyncTask, SchedulerCommand> start_kind(std::uint64_t id, PushRekeyState state,
                                                 const SyncTaskContext& context) {
    return started_of<PushRekeyState>(id,
                                      PushRekeyState::start(std::move(state), context.directory));
}

SyncTask::Update update_kind(std::uint64_t id, SaveState state, Payload::SaveWorkspaceLocally event,
                             const SyncTaskContext& context) {
    // No restart state is given, so a storage refusal is not set aside as AwaitingDisk. It reaches
    // failure_of, which reports it as LocalSaveFailed.
    return update_of<SaveState>(id, SaveState::update(std::move(state), std::move(event.event),
                                                      context.directory, context.asset_materials));
}

SyncTask::Update update_kind(std::uint64_t id, PullState state,
                             Payload::PullWorkspaceVersions event, const SyncTaskContext&) {
    // Built before the update, which consumes the state. The target is all that a new pull needs,
    // so a refused write costs this pass but not the task.
    PullState again(state.target());
    return update_of<PullState>(id, PullState::update(std::move(state), std::move(event.event)),
                                std::move(again));
}

SyncTask::Update update_kind(std::uint64_t id, CommitState state,
                             Payload::CommitPendingWorkspaceVersion event,
                             const SyncTaskContext& context) {
    const auto server = server_access(context);
    // The commit handles its own storage refusals in resolution_of, so the overload without a
    // restart state is the right one. The accepted ring generation is passed beside the ring
    // itself, since the two can differ until a re-key is accepted.
    return update_of<CommitState>(
        id, CommitState::update(std::move(state), id, std::move(event.event),
                                {context.directory, context.ring, server, context.session_id,
                                 context.unreadable_versions, context.accepted.ring_generation}));
}

SyncTask::Update update_kind(std::uint64_t id, PushAssetState state,
                             Payload::PushWorkspaceAsset event, const SyncTaskContext& context) {
    // Its first step reads what its last pass left on disk and takes it up from there.
    PushAssetState again(state.document_asset_id(), state.ring_generation());
    // Like the restart state, the target has to be read before the state is moved into the update.
    auto target = state.transfer_target();
    return update_of<PushAssetState>(
        id,
        PushAssetState::update(std::move(state), std::move(event.event), context.directory,
                               context.environment, context.base, context.authorization),
        std::move(again), std::move(target));
}

SyncTask::Update update_kind(std::uint64_t id, PullAssetState state,
                             Payload::PullWorkspaceAsset event, const SyncTaskContext& context) {
    // Keeps the fetch target as the starting point of another run; what this run had already
    // downloaded is not kept in it.
    PullAssetState again(state.target());
    return update_of<PullAssetState>(
        id,
        PullAssetState::update(std::move(state), id, std::move(event.event), context.directory,
                               context.identity, context.recovery_key, context.session_id),
        std::move(again));
}

SyncTask::Update update_kind(std::uint64_t id, RekeyAssetState state,
                             Payload::RekeyWorkspaceAsset event, const SyncTaskContext& context) {
    // Recipients and generation are taken from the same context ring, so the picture is encrypted
    // to the recipients of the generation it is labelled with.
    const rekey_workspace_asset::RekeyRing ring{context.ring.recipients, context.ring.generation};
    RekeyAssetState again(state.target());
    return update_of<RekeyAssetState>(
        id,
        RekeyAssetState::update(std::move(state), id, std::move(event.event), context.directory,
                                ring, context.session_id),
        std::move(again));
}

SyncTask::Update update_kind(std::uint64_t id, CleanupAssetState state,
                             Payload::CleanupLocalWorkspaceAsset event, const SyncTaskContext&) {
    // This kind has one answer, so it goes straight to a resolution; a storage failure here is
    // reported as a failure and not set aside for the disk.
    return finished_of<CleanupAssetState>(
        id, CleanupAssetState::update(std::move(state), std::move(event.event)));
}

SyncTask::Update update_kind(std::uint64_t id, CleanupRingState state,
                             Payload::CleanupLocalRingGeneration event,
                             const SyncTaskContext& context) {
    // The clean-up can take several steps, hence update_of, but without a restart state: a storage
    // failure ends it with a Failed completion under StorageDelete.
    return update_of<CleanupRingState>(
        id, CleanupRingState::update(std::move(state), std::move(event.event), context.directory));
}

SyncTask::Update update_kind(std::uint64_t id, StageState state,
                             Payload::StageWorkspaceRekeySnapshot event, const SyncTaskContext&) {
    // Staging writes nothing to disk, so there is no storage refusal to set aside; each answer
    // resolves the task.
    return finished_of<StageState>(id,
                                   StageState::update(std::move(state), std::move(event.event)));
}

SyncTask::Update update_kind(std::uint64_t id, PushRekeyState state,
                             Payload::PushWorkspaceRekeySnapshot event,
                             const SyncTaskContext& context) {
    // The plain overload suffices because this kind reports a refused write through its own
    // AwaitingDisk case, with its built state inside.
    return update_of<PushRekeyState>(
        id, PushRekeyState::update(std::move(state), std::move(event.event), context.directory,
                                   server_access(context)));
}

// The status texts some kinds give through their own namespace; inside SyncTask its member of
// the same name would hide them.
std::string status_of(const PullState& state) {
    return task_status(state);
}
std::string status_of(const PushAssetState& state) {
    return to_string(state);
}
std::string status_of(const CleanupAssetState& state) {
    return task_status(state);
}
std::string status_of(const CleanupRingState& state) {
    return task_status(state);
}

}  // namespace

// Read from the type that the variant holds, so the kind cannot disagree with the state. It does
// change when a targeted commit is started.
SyncTaskKind SyncTask::kind() const {
    return orvella::visit(
        [](const auto& state) { return KindOf<std::remove_cvref_t<decltype(state)>>::kind; },
        state_);
}

// Raises the priority of commits that push a recovered upload, whether still targeted or already
// running. For the other kinds the flag stays false and the kind alone decides.
std::uint8_t SyncTask::dispatch_priority() const {
    bool raised = false;
    if (const auto* target = orvella::get_if<DrainTarget>(&state_)) {
        raised = target->recovered;
    } else if (const auto* commit = orvella::get_if<CommitState>(&state_)) {
        raised = commit->pushes_recovered_upload();
    }
    return tasks::dispatch_priority(kind(), raised);
}

// True only while the current step is waiting for the server. Kinds that are not asked here, such
// as a local save, staging or a clean-up, give false, and so does a commit that has not been
// started.
bool SyncTask::awaits_server() const {
    if (const auto* pull = orvella::get_if<PullState>(&state_)) {
        return pull->awaits_server();
    }
    if (const auto* rekey = orvella::get_if<PushRekeyState>(&state_)) {
        return rekey->awaits_server();
    }
    if (const auto* pull = orvella::get_if<PullAssetState>(&state_)) {
        // Of the picture download only this phase counts; its other phases do not wait for the
        // server.
        return pull->phase() == PullAssetState::Phase::Downloading;
    }
    if (const auto* push = orvella::get_if<PushAssetState>(&state_)) {
        // A picture upload also has steps before and after the push, and those give false.
        return push->step() == PushAssetState::Step::PushingInflight;
    }
    const auto* commit = orvella::get_if<CommitState>(&state_);
    return commit != nullptr && commit->awaits_server();
}

// Tells which ring a task depends on: a fixed generation, or whichever is the latest. A new kind
// has to be placed here with care, since the last branch simply asks the state for
// ring_generation().
RingBinding SyncTask::ring_binding() const {
    return orvella::visit(
        [](const auto& state) -> RingBinding {
            using State = std::remove_cvref_t<decltype(state)>;
            if constexpr (std::is_same_v<State, SaveState>) {
                // The save receives its ring from the context when it starts, so it is not tied to
                // the generation that was current when it was queued.
                return RingBinding::latest();
            } else if constexpr (std::is_same_v<State, DrainTarget> ||
                                 std::is_same_v<State, StageState>) {
                return RingBinding::bound(state.ring_generation);
            } else if constexpr (std::is_same_v<State, PullAssetState>) {
                return RingBinding::bound(state.target().ring_generation);
            } else if constexpr (std::is_same_v<State, RekeyAssetState>) {
                // Bound to the ring it encrypts to, not to the one its source is encrypted to.
                return RingBinding::bound(state.target().target_ring_generation);
            } else if constexpr (std::is_same_v<State, CleanupAssetState>) {
                // Follows the generation of the material to be removed, while the ring clean-up
                // below is bound to the current generation it was created with.
                return RingBinding::bound(state.cleanup.material.ring_generation);
            } else if constexpr (std::is_same_v<State, CleanupRingState>) {
                return RingBinding::bound(state.current_ring_generation());
            } else if constexpr (std::is_same_v<State, PullState>) {
                // A re-read reads the ring the server's workspace stands on, which is older than
                // the current one until the workspace is re-keyed to it.
                return state.rereads() ? RingBinding::latest()
                                       : RingBinding::bound(state.ring_generation());
            } else {
                // Reached by the running commit, the picture upload and the re-key push, which
                // each give their generation through a method.
                return RingBinding::bound(state.ring_generation());
            }
        },
        state_);
}

// Produces the short status text of the current phase. The kinds differ in how they offer it, as a
// displayable phase, a phase text or a full status, and the branches even that out.
TaskStatusDescription SyncTask::task_status() const {
    return orvella::visit(
        [](const auto& state) -> TaskStatusDescription {
            using State = std::remove_cvref_t<decltype(state)>;
            if constexpr (std::is_same_v<State, SaveState>) {
                return TaskStatusDescription::from_display(state.phase);
            } else if constexpr (std::is_same_v<State, DrainTarget>) {
                // A drain that has not been started has no phase of its own, so its one possible
                // status is written here.
                return TaskStatusDescription("targeted");
            } else if constexpr (std::is_same_v<State, CommitState>) {
                return TaskStatusDescription(std::string(state.phase_text()));
            } else if constexpr (std::is_same_v<State, PullAssetState> ||
                                 std::is_same_v<State, RekeyAssetState>) {
                return TaskStatusDescription(state.task_status());
            } else if constexpr (std::is_same_v<State, StageState>) {
                return TaskStatusDescription::from_display(state.phase);
            } else if constexpr (std::is_same_v<State, PushRekeyState>) {
                return TaskStatusDescription::from_display(state.phase());
            } else {
                // Covers the pull, the picture upload and both clean-ups. A new kind that lands
                // here without a status_of overload does not compile.
                return TaskStatusDescription(status_of(state));
            }
        },
        state_);
}

// Asks whether this task is a commit that must stay behind the upload of the given picture in the
// given generation. The rule itself is shared by both commit kinds; what differs is where the
// generation and bindings are found.
bool SyncTask::waits_for_asset_push(const api::id::WorkspaceAssetDocumentId& document,
                                    api::ring::RingGeneration generation) const {
    if (const auto* drain = orvella::get_if<DrainTarget>(&state_)) {
        return is_commit_waiting_for_push(SyncTaskKind::CommitTargeted, drain->ring_generation,
                                          drain->asset_bindings, document, generation);
    }
    const auto* commit = orvella::get_if<CommitState>(&state_);
    // Null stands both for a task that is not a commit and for a commit that has no bindings to
    // show at present. Either way nothing is being waited for, and the generation below is read
    // only when commit is set.
    const auto* bindings = commit != nullptr ? commit->asset_bindings() : nullptr;
    return bindings != nullptr &&
           is_commit_waiting_for_push(SyncTaskKind::CommitRunning, commit->ring_generation(),
                                      *bindings, document, generation);
}

// The same two commit forms as above, tested against a transfer that has been set aside. Tasks of
// other kinds are not held back by one.
bool SyncTask::is_blocked_by_suppressed_asset(const AssetTransferTarget& target) const {
    if (const auto* drain = orvella::get_if<DrainTarget>(&state_)) {
        return is_commit_blocked_by(target, SyncTaskKind::CommitTargeted, false,
                                    drain->ring_generation, drain->asset_bindings);
    }
    if (const auto* commit = orvella::get_if<CommitState>(&state_)) {
        const auto* bindings = commit->asset_bindings();
        // A running commit without bindings at this point cannot name the picture, so it is not
        // blocked.
        return bindings != nullptr &&
               is_commit_blocked_by(target, SyncTaskKind::CommitRunning, false,
                                    commit->ring_generation(), *bindings);
    }
    return false;
}

// Gives the picture that a task works on, for the four picture kinds. Commits also refer to
// pictures, but through a list of bindings, so they give nullopt here.
std::optional<api::id::WorkspaceAssetDocumentId> SyncTask::asset_document_id() const {
    return orvella::visit(
        [](const auto& state) -> std::optional<api::id::WorkspaceAssetDocumentId> {
            using State = std::remove_cvref_t<decltype(state)>;
            if constexpr (std::is_same_v<State, PushAssetState>) {
                return state.document_asset_id();
            } else if constexpr (std::is_same_v<State, PullAssetState>) {
                return state.target().binding.document_id;
            } else if constexpr (std::is_same_v<State, RekeyAssetState>) {
                return state.target().source.document_id;
            } else if constexpr (std::is_same_v<State, CleanupAssetState>) {
                return state.cleanup.material.document_id;
            } else {
                return std::nullopt;
            }
        },
        state_);
}

void SyncTask::refresh_targeted_commit(
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& bindings,
    api::ring::RingGeneration generation) {
    // Changes a commit only while it is still waiting to start. Bindings and generation are
    // replaced together, so the two always describe the same upload; for a running commit or
    // another kind the call does nothing.
    if (auto* drain = orvella::get_if<DrainTarget>(&state_)) {
        drain->asset_bindings = bindings;
        drain->ring_generation = generation;
    }
}

void SyncTask::carry_rejected_upload(
    const std::optional<effects::document::WorkspaceUpload>& upload) {
    // Only a pull can take the upload along; for other kinds the call has no effect, so callers
    // need not check the kind first.
    if (auto* pull = orvella::get_if<PullState>(&state_)) {
        pull->carry_rejected_upload(upload);
    }
}

void SyncTask::carry_unsent_asset_bindings(
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings) {
    // Both kinds take the list, but through different methods: the pull receives it as unsent
    // bindings, a running commit as newer ones. A targeted commit is skipped, since
    // refresh_targeted_commit replaces its list.
    if (auto* pull = orvella::get_if<PullState>(&state_)) {
        pull->carry_unsent_asset_bindings(bindings);
    } else if (auto* commit = orvella::get_if<CommitState>(&state_)) {
        commit->carry_newer_asset_bindings(bindings);
    }
}

const std::vector<api::workspace::asset::WorkspaceAssetBinding>* SyncTask::commit_asset_bindings()
    const {
    if (const auto* drain = orvella::get_if<DrainTarget>(&state_)) {
        // The pointer leads into this task's own state, so it must not be used after the task has
        // been moved, updated or destroyed.
        return &drain->asset_bindings;
    }
    const auto* commit = orvella::get_if<CommitState>(&state_);
    // Null means that the task is not a commit, or that the running commit has no bindings to
    // give; an unstarted commit with no pictures gives a pointer to an empty list instead.
    return commit != nullptr ? commit->asset_bindings() : nullptr;
}

// The result has three meanings: null when this is not a staging task, a pointer to an empty
// optional when staging has no unsent change, and a pointer to a full one otherwise. The caller
// can write through it, which has an effect only before start has built its request.
std::optional<effects::document::WorkspaceUpload>* SyncTask::stage_pending_upload() {
    auto* stage = orvella::get_if<StageState>(&state_);
    return stage != nullptr ? &stage->pending_upload : nullptr;
}

std::pair<SyncTask, SchedulerCommand> SyncTask::start(SyncTask task,
                                                      const SyncTaskContext& context) {
    // Read before the state is moved out. The task is consumed, and the caller must go on with the
    // one in the returned pair, which may be of another kind.
    const auto id = task.id_;
    return orvella::visit(
        [id, &context](auto&& state) { return start_kind(id, std::move(state), context); },
        std::move(task.state_));
}

// Gives an event to the state if its payload case belongs to the kind held. The task is consumed
// either way: it comes back inside Continue or a resolution, or is given up with ImpossibleResult.
SyncTask::Update SyncTask::update(SyncTask task, SyncTaskSchedulerEventPayload payload,
                                  const SyncTaskContext& context) {
    const auto id = task.id_;
    // Name and result are taken before the task and payload are moved from, because the mismatch
    // path at the end still needs both.
    const auto name = name_of(task.kind());
    const auto result = payload.kind();
    // Stays empty when no handler ran, which is how a mismatch is noticed after the visit.
    std::optional<Update> updated;
    orvella::visit(
        [&](auto&& state) {
            using State = std::remove_cvref_t<decltype(state)>;
            // Decided at compile time, since a targeted commit has no payload case to ask for. The
            // comparison inside is made at run time, against the event that actually arrived.
            if constexpr (ReceivesEvents<State>) {
                if (auto* event = orvella::get_if<typename KindOf<State>::Case>(&payload.value)) {
                    updated.emplace(update_kind(id, std::move(state), std::move(*event), context));
                }
            }
        },
        std::move(task.state_));
    if (updated) {
        return std::move(*updated);
    }
    // Reached, for example, when a running pull is given a ServerRetryTimerFired payload: that is
    // no kind's case, so the task ends with its name and the payload's kind as the reason. Timer
    // events therefore have to be sorted out with timer_operation before update is called.
    return resolved(SchedulerCommand::done(),
                    {Resolution::Completed{{SyncTaskCompletion::Failed{
                        {WorkspaceFailure::ImpossibleResult{name, result}}}}}});
}

std::optional<SyncTaskResultKind> SyncTask::timer_operation(
    const SyncTaskSchedulerEventPayload& payload) {
    // Reads the payload without consuming it, so a caller that gets nullopt can still pass it to
    // update.
    const auto* timer = orvella::get_if<Payload::ServerRetryTimerFired>(&payload.value);
    return timer != nullptr ? std::optional<SyncTaskResultKind>(timer->operation) : std::nullopt;
}

// Builds the event that timer_operation recognizes: for task 7 and PushVersion it carries the id
// 7, and timer_operation gives PushVersion back.
SyncTaskSchedulerEvent SyncTask::timer_fired(std::uint64_t task_id, SyncTaskResultKind operation) {
    return {Payload{Payload::ServerRetryTimerFired{operation}}, task_id};
}

SyncTask SyncTask::save_workspace_locally(
    std::uint64_t id, save_workspace_locally::SaveSnapshot snapshot,
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings,
    effects::document::DocumentHeads base_heads, std::uint64_t edit_generation) {
    // Filled field by field, so whatever is not named here, such as the phase, keeps its default
    // and the save begins at its first step.
    SaveState state;
    state.base_heads = std::move(base_heads);
    state.asset_bindings = std::move(asset_bindings);
    state.document = std::move(snapshot.document);
    // Keeps the edit count that belongs to this snapshot beside it, so that the result can be
    // matched to the edits it covers.
    state.edit_generation = edit_generation;
    state.changes = std::move(snapshot.changes);
    state.asset_references = std::move(snapshot.asset_references);
    return SyncTask(id, std::move(state));
}

SyncTask SyncTask::pull_workspace_versions(std::uint64_t id, sync::VersionPullTarget target) {
    return SyncTask(id, PullState(std::move(target)));
}

SyncTask SyncTask::commit_pending_workspace_version(
    std::uint64_t id, std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings,
    api::ring::RingGeneration upload_ring_generation, bool recovered) {
    // Creates only the waiting form of a commit. The recovered flag is kept because
    // dispatch_priority reads it.
    return SyncTask(id, DrainTarget{std::move(asset_bindings), upload_ring_generation, recovered});
}

SyncTask SyncTask::push_workspace_asset(std::uint64_t id,
                                        assets::WorkspaceAssetPreparedUpload upload) {
    // Only the picture's id and ring generation are kept from the prepared upload; its other
    // contents are not carried by the task, whose first step reads from disk.
    return SyncTask(id, PushAssetState(upload.document_id, upload.ring_generation));
}

SyncTask SyncTask::pull_workspace_asset(std::uint64_t id, assets::WorkspaceAssetFetch fetch) {
    return SyncTask(id, PullAssetState(std::move(fetch)));
}

SyncTask SyncTask::rekey_workspace_asset(std::uint64_t id,
                                         assets::WorkspaceRekeyAssetPrerequisite::Rekey rekey) {
    return SyncTask(id, RekeyAssetState(std::move(rekey)));
}

SyncTask SyncTask::cleanup_local_workspace_asset(std::uint64_t id,
                                                 assets::WorkspaceAssetCleanup cleanup) {
    // The state is an aggregate built around the clean-up request, which stays readable in it:
    // ring_binding and asset_document_id take their answers from there.
    CleanupAssetState state{std::move(cleanup)};
    return SyncTask(id, std::move(state));
}

SyncTask SyncTask::cleanup_local_ring_generation(std::uint64_t id,
                                                 api::ring::RingGeneration current) {
    return SyncTask(id, CleanupRingState(current));
}

SyncTask SyncTask::stage_workspace_rekey_snapshot(
    std::uint64_t id, effects::storage::files::RingFile ring,
    std::vector<api::id::WorkspaceAssetDocumentId> orphaned_asset_references,
    std::optional<effects::document::WorkspaceUpload> pending_upload) {
    StageState state;
    // Recipients and generation come from the same ring file and must stay a pair, since the
    // snapshot is encrypted to the former and labelled with the latter.
    state.recipients = std::move(ring.recipients);
    state.ring_generation = ring.generation;
    state.orphaned_asset_references = std::move(orphaned_asset_references);
    // May still be replaced through stage_pending_upload while the task waits. The phase is left
    // at its default, Targeted, from which start moves it on.
    state.pending_upload = std::move(pending_upload);
    return SyncTask(id, std::move(state));
}

SyncTask SyncTask::push_workspace_rekey_snapshot(
    std::uint64_t id,
    push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRequest request) {
    // Begins with the request alone; a push found unfinished on disk comes in through
    // recovered_rekey_finalization instead.
    return SyncTask(id, PushRekeyState::targeted(std::move(request)));
}

std::optional<SyncTask> SyncTask::recovered_rekey_finalization(
    std::uint64_t id, effects::document::files::WorkspaceRekeyTransition transition) {
    // A transition may give nothing to recover. The caller then receives nullopt and no task is
    // created, so the id given goes unused.
    auto recovering = PushRekeyState::recovering(std::move(transition));
    if (!recovering) {
        return std::nullopt;
    }
    // The recovered state is of the same kind as a newly targeted push, so from here on it is
    // started, updated and retried through the same paths.
    return SyncTask(id, std::move(*recovering));
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
