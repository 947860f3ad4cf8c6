/*
 * Drives one upload drain from the records on disk to an accepted version stored locally. An event
 * is taken only when its variant index equals that of the current phase; the matching handler then
 * runs the phase's own update and either starts the next phase or completes the task. The usual
 * path is checking, promoting, pushing, recording heads, storing and cleaning, while an upload
 * found already in flight skips promotion. Phase commands are lifted into the task's event type so
 * that their answers return to this dispatch. The phase variant, the event variant, the switches
 * and the name tables must therefore keep one order.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/commit_pending_workspace_version.hpp"

#include <array>
#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {

namespace {

constexpr auto commit_log_target =
    "workspace_sync::conductor::scheduler::tasks::commit_pending_workspace_version";

using State = CommitPendingWorkspaceVersionTaskState;
using Event = CommitPendingWorkspaceVersionTaskEvent;
using Completion = CommitPendingWorkspaceVersionTaskCompletion;
using Outcome = State::Outcome;

// Wraps each event a phase command yields in the task's event. The type of the phase event selects
// the variant index, and update compares that index with the phase, so an answer carries the mark
// of the phase that asked for it.
template <class PhaseEvent>
runtime::Command<Event> lift(runtime::Command<PhaseEvent> command) {
    return std::move(command).map([](PhaseEvent event) { return Event{std::move(event)}; });
}

// Stays in the same phase with its updated state and whatever command the phase asked for.
template <class Phase, class PhaseEvent>
Outcome keep(Phase phase, runtime::Command<PhaseEvent> command) {
    return Outcome::Continuing{State{std::move(phase)}, lift(std::move(command))};
}

// Turns the start of a single phase into a start of the whole task state, which is how the
// handlers below move from one phase to the next.
template <class Phase, class PhaseEvent>
State::Started started(state_machine::outcome::continuing::ContinuingOutcome<Phase, PhaseEvent> s) {
    return State::Started{State{std::move(s.state)}, lift(std::move(s.command))};
}

// The command defaults to an empty one for phases that end without leaving work behind. A phase
// that does return a command with its transition must have it passed here, or that work is lost.
Outcome finish(Completion completion, runtime::Command<Event> command = {}) {
    return Outcome::Completing{std::move(completion), std::move(command)};
}

Outcome failed(completion::TaskFailure failure, runtime::Command<Event> command = {}) {
    return finish({Completion::Failed{std::move(failure)}}, std::move(command));
}

// The kind of answer an event carries, for an event the current phase cannot take.
SyncTaskResultKind event_result(const Event& event) {
    // The cases follow the order of the event variant, and the default stands for the last one,
    // cleaning.
    switch (event.value.index()) {
        case 0:
            return SyncTaskResultKind::StorageContentRead;
        case 1:
            // Promotion is the one phase with two kinds of answer: it writes the in-flight record
            // and deletes the pending one.
            return orvella::get<PromotingPendingEvent>(event.value).value.index() == 0
                       ? SyncTaskResultKind::StorageContentWrite
                       : SyncTaskResultKind::StorageDelete;
        case 2:
            return SyncTaskResultKind::PushVersion;
        case 3:
            return SyncTaskResultKind::ConsolidateAck;
        case 4:
            return SyncTaskResultKind::StorageContentWrite;
        default:
            return SyncTaskResultKind::StorageDelete;
    }
}

Outcome on_checked(checking_for_upload::CheckingForUpload::Outcome outcome,
                   const DrainContext& context) {
    using checking_for_upload::CheckingForUploadTransition;
    // Arm 0 means the phase goes on and arm 1 that it has finished; the other handlers read
    // outcomes the same way.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return keep(std::move(kept->state), std::move(kept->command));
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // The finished phase may leave a command of its own. Each branch below must send it on exactly
    // once, joined with the next phase's command or attached to the completion. go_on moves it out
    // through a reference, so a branch may call go_on just once.
    auto command = lift(std::move(finished.command));
    const auto go_on = [&command](State::Started next) -> Outcome {
        return Outcome::Continuing{
            std::move(next.state),
            runtime::Command<Event>::all(std::move(command), std::move(next.command))};
    };
    // What the check found decides how the drain goes on.
    return orvella::visit(
        Overloaded{
            [&](CheckingForUploadTransition::InflightFound& inflight) {
                // True marks the upload as recovered: its in-flight record was on disk before this
                // pass, so it may have been sent before.
                return go_on(State::start_pushing(std::move(inflight.upload), true, context));
            },
            [&](CheckingForUploadTransition::PendingFound& pending) {
                // A pending upload is not pushed directly. Promotion comes first, so that an
                // in-flight record exists on disk by the time the server may have accepted the
                // upload.
                return go_on(
                    started(PromotingPending::start(std::move(pending.upload), context.directory)));
            },
            [&](CheckingForUploadTransition::BothIdentical& both) {
                // The in-flight copy was already written by an earlier promotion, so this resumes
                // that work instead of starting it over.
                return go_on(
                    started(PromotingPending::resume(std::move(both.inflight), context.directory)));
            },
            [&](const CheckingForUploadTransition::NothingFound&) {
                // An empty outbox is a successful end. No version is reported, as nothing was
                // pushed.
                return finish({Completion::DrainFinished{}}, std::move(command));
            },
            [&](CheckingForUploadTransition::Failed& failure) {
                return failed(std::move(failure.failure), std::move(command));
            },
        },
        finished.transition.value);
}

Outcome on_checking(CheckingForUpload checking, CheckingForUploadEvent event,
                    const DrainContext& context) {
    return on_checked(CheckingForUpload::update(std::move(checking), std::move(event)), context);
}

// Runs the promotion until its records are settled, then starts the push with the upload the
// promotion hands back. A storage failure ends the task before anything is sent.
Outcome on_promoting(PromotingPending promoting, PromotingPendingEvent event,
                     const DrainContext& context) {
    using store_pending_upload_step::StorePendingUploadStepTransition;
    auto outcome =
        PromotingPending::update(std::move(promoting), std::move(event), context.directory);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return keep(std::move(kept->state), std::move(kept->command));
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto command = lift(std::move(finished.command));
    if (auto* failure =
            orvella::get_if<StorePendingUploadStepTransition::Failed>(&finished.transition.value)) {
        return failed(std::move(failure->failure), std::move(command));
    }
    // Recovered is false here even for an upload that came through BothIdentical; of the paths
    // into pushing, only InflightFound sets it.
    auto pushing = State::start_pushing(
        std::move(orvella::get<StorePendingUploadStepTransition::Stored>(finished.transition.value)
                      .upload),
        false, context);
    return Outcome::Continuing{
        std::move(pushing.state),
        runtime::Command<Event>::all(std::move(command), std::move(pushing.command))};
}

// Only an accepted push goes on to another phase. The other results complete the task, and none of
// them asks for the in-flight record to be deleted, so a later check can still find it. Retry and
// both conflicts also return the upload to the caller, while a failure returns the reason alone.
Outcome on_pushed(PushingUpload pushing, PushingUploadEvent event,
                  effects::document::SyncTaskId task_id, const DrainContext& context) {
    using pushing_upload::PushingUploadTransition;
    auto transition = pushing_upload::update(std::move(pushing), std::move(event));
    return orvella::visit(
        Overloaded{
            [&](PushingUploadTransition::Accepted& accepted) -> Outcome {
                auto& pushed = accepted.pushing;
                auto recording =
                    RecordingAcceptedHeads::start(std::move(pushed.upload), pushed.ring,
                                                  accepted.cursor, task_id, context.session_id);
                // The start takes no newer bindings, so those collected during the push are moved
                // over here. Without this line they would vanish with the pushing phase.
                recording.state.newer_bindings = std::move(pushed.newer_bindings);
                return started(std::move(recording));
            },
            [](PushingUploadTransition::Retry& retry) -> Outcome {
                return finish(
                    {Completion::Retry{std::move(retry.pushing.upload), std::move(retry.error),
                                       SyncTaskResultKind::PushVersion}});
            },
            [](PushingUploadTransition::RejectedByNewerRing& ring) -> Outcome {
                return finish({Completion::RingConflict{std::move(ring.pushing.upload),
                                                        ring.current_ring_generation}});
            },
            [](PushingUploadTransition::RejectedByWorkspaceState& rejected) -> Outcome {
                return finish({Completion::WorkspaceConflict{std::move(rejected.pushing.upload),
                                                             std::move(rejected.conflict)}});
            },
            [](PushingUploadTransition::Failed& failure) -> Outcome {
                return failed(std::move(failure.failure));
            },
        },
        transition.value);
}

// Once the accepted heads are recorded, starts storing the accepted workspace, together with the
// list of versions that remain kept out of it.
Outcome on_recorded(RecordingAcceptedHeads recording, RecordingAcceptedHeadsEvent event,
                    const DrainContext& context) {
    using recording_accepted_heads::RecordingAcceptedHeadsTransition;
    auto transition = RecordingAcceptedHeads::update(std::move(recording), std::move(event));
    if (auto* failure =
            orvella::get_if<RecordingAcceptedHeadsTransition::Failed>(&transition.value)) {
        return failed(std::move(failure->failure));
    }
    auto& recorded = orvella::get<RecordingAcceptedHeadsTransition::Recorded>(transition.value);
    // The changes kept out stay so while the ring does.
    const auto& kept_out = recorded.version->ring_generation == context.kept_out_ring
                               ? context.unreadable_versions
                               : std::vector<api::workspace::versions::Cursor>{};
    // The list is worked out before this call because the version it depends on is moved away
    // here. If the kept-out ring is 4 and the accepted version is of generation 5, the list is
    // empty; if both are 5, it is the context's list.
    return started(StoringAcceptedWorkspace::start(
        std::move(recorded.upload), std::move(recorded.version), context.directory, kept_out));
}

// Keeps storing until the phase finishes, and only then starts the deletion of the in-flight
// record.
Outcome on_storing(StoringAcceptedWorkspace storing, StoringAcceptedWorkspaceEvent event,
                   const DrainContext& context) {
    using storing_accepted_workspace::StoringAcceptedWorkspaceTransition;
    auto outcome =
        StoringAcceptedWorkspace::update(std::move(storing), std::move(event), context.directory);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return keep(std::move(kept->state), std::move(kept->command));
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto command = lift(std::move(finished.command));
    if (auto* failure = orvella::get_if<StoringAcceptedWorkspaceTransition::Failed>(
            &finished.transition.value)) {
        // Returning here leaves the in-flight record alone, so the upload can be recovered from
        // disk although the accepted workspace was not stored.
        return failed(std::move(failure->failure), std::move(command));
    }
    auto& stored =
        orvella::get<StoringAcceptedWorkspaceTransition::Stored>(finished.transition.value);
    // The order matters: the deletion is issued only after the Stored transition. Starting both
    // together could remove the record while the accepted state is not yet on disk.
    auto cleaning = CleaningInflightUpload::start(std::move(stored.upload),
                                                  std::move(stored.version), context.directory);
    return Outcome::Continuing{
        State{std::move(cleaning.state)},
        runtime::Command<Event>::all(std::move(command), lift(std::move(cleaning.command)))};
}

// Ends a drain that went through a push. A failed deletion fails the task even though the server
// took the version and it is stored locally.
Outcome on_cleaned(CleaningInflightUpload cleaning, CleaningInflightUploadEvent event) {
    using cleaning_inflight_upload::CleaningInflightUploadTransition;
    auto transition = CleaningInflightUpload::update(std::move(cleaning), std::move(event));
    if (auto* failure =
            orvella::get_if<CleaningInflightUploadTransition::Failed>(&transition.value)) {
        return failed(std::move(failure->failure));
    }
    const auto& cleaned = orvella::get<CleaningInflightUploadTransition::Cleaned>(transition.value);
    // The drain target names the same ring generation with no bindings and no recovered mark,
    // because no next upload is known yet. A new check from this target can pick up a pending
    // record that waited while this upload was in flight.
    return finish({Completion::Committed{
        cleaned.version->manifest(), cleaned.version->heads,
        UploadDrainTarget{{}, cleaned.upload.metadata.basis.ring_generation, false}}});
}

}  // namespace

// The names must stand in the order of the event variant. The inner text comes from each phase
// event's own to_string.
std::string to_string(const CommitPendingWorkspaceVersionTaskEvent& event) {
    static constexpr std::array<std::string_view, 6> names{
        "CheckingForUpload",      "PromotingPending",         "PushingUpload",
        "RecordingAcceptedHeads", "StoringAcceptedWorkspace", "CleaningInflightUpload"};
    const auto inner =
        orvella::visit([](const auto& phase) { return to_string(phase); }, event.value);
    return std::string(names.at(event.value.index())) + "(" + inner + ")";
}

std::string to_string(const CommitPendingWorkspaceVersionTaskState& state) {
    return "committing pending workspace version (" + std::string(state.phase_text()) + ")";
}

// Describes the drain of a known upload. The bindings are copied, so the target does not depend on
// the upload's lifetime.
UploadDrainTarget UploadDrainTarget::for_upload(const WorkspaceUpload& upload, bool recovered) {
    return {upload.metadata.asset_bindings, upload.metadata.basis.ring_generation, recovered};
}

// Of the target only the ring generation is used. The bindings and the recovered mark do not reach
// the new state, as the records on disk decide which upload is sent and whether it counts as
// recovered.
State::Started UploadDrainTarget::start(
    UploadDrainTarget target,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    return started(CheckingForUpload::start(target.ring_generation, directory));
}

// The texts must follow the order of the phase variant; a wrong order would compile and simply
// misname phases in logs and statuses.
std::string_view State::phase_text() const {
    static constexpr std::array<std::string_view, 6> texts{
        "checking for upload",      "promoting pending upload",   "pushing upload",
        "recording accepted heads", "storing accepted workspace", "cleaning inflight upload"};
    return texts.at(phase.index());
}

// While checking, no upload is known, so the generation comes from the phase itself; later it
// comes from the upload's basis. A new phase type without an upload member would not compile in
// the last branch, and so has to be given its own.
api::ring::RingGeneration State::ring_generation() const {
    return orvella::visit(
        [](const auto& current) -> api::ring::RingGeneration {
            using Phase = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Phase, CheckingForUpload>) {
                return current.ring_generation;
            } else if constexpr (std::is_same_v<Phase, PromotingPending>) {
                return current.upload().metadata.basis.ring_generation;
            } else {
                return current.upload.metadata.basis.ring_generation;
            }
        },
        phase);
}

// True during the push alone. A recovered upload whose heads are being recorded or stored already
// gives false.
bool State::pushes_recovered_upload() const {
    const auto* pushing = orvella::get_if<PushingUpload>(&phase);
    return pushing != nullptr && pushing->recovered;
}

bool State::awaits_server() const {
    return orvella::holds_alternative<PushingUpload>(phase);
}

// Keeps asset bindings that became newer while an upload was on its way. They are held during
// pushing and recording; in the other phases the call has no effect.
void State::carry_newer_asset_bindings(
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings) {
    // Null means there is nothing to carry and leaves earlier bindings in place. An empty list is
    // not null and does replace them.
    if (bindings == nullptr) {
        return;
    }
    if (auto* pushing = orvella::get_if<PushingUpload>(&phase)) {
        pushing->newer_bindings = *bindings;
    } else if (auto* recording = orvella::get_if<RecordingAcceptedHeads>(&phase)) {
        recording->newer_bindings = *bindings;
    }
}

// The pointer leads into the current phase, so it must not be used after this state is moved,
// updated or destroyed. Null means the upload is not known yet, which is different from an upload
// with no bindings.
const std::vector<api::workspace::asset::WorkspaceAssetBinding>* State::asset_bindings() const {
    return orvella::visit(
        [](const auto& current)
            -> const std::vector<api::workspace::asset::WorkspaceAssetBinding>* {
            using Phase = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Phase, CheckingForUpload>) {
                return nullptr;
            } else if constexpr (std::is_same_v<Phase, PromotingPending>) {
                return &current.upload().metadata.asset_bindings;
            } else {
                return &current.upload.metadata.asset_bindings;
            }
        },
        phase);
}

// The upload should already have its in-flight record: both callers pass one that was found in
// flight or has just been promoted.
State::Started State::start_pushing(WorkspaceUpload upload, bool recovered,
                                    const DrainContext& context) {
    return started(PushingUpload::start(std::move(upload), recovered, context));
}

// Drops whatever the state holds in memory except the ring generation and begins again from disk.
// A drain of generation 3 that was recording heads, for example, reads both records of generation
// 3 again, and if the in-flight one is there alone, it is pushed again as recovered.
State::Started State::restart_from_durable_upload(
    State state, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto generation = state.ring_generation();
    ORVELLA_LOG_WARN(commit_log_target, "restarting active upload drain from durable outbox",
                     {{"ring_generation", generation.value()}, {"state", to_string(state)}});
    return started(CheckingForUpload::start(generation, directory));
}

// Takes one event and gives the next state or the completion. The state is passed by value and its
// phase is moved into the handler, so the caller must go on with the returned state.
Outcome State::update(State state, effects::document::SyncTaskId task_id, Event event,
                      const DrainContext& context) {
    // An event of another phase ends the task instead of being ignored. If the task is pushing,
    // index 2, and a promotion answer arrives, index 1, the task fails with an impossible result.
    // A duplicate read within the checking phase passes this test and is dropped there.
    if (state.phase.index() != event.value.index()) {
        const auto result = event_result(event);
        ORVELLA_LOG_WARN(commit_log_target, "sync task failed on impossible result",
                         {{"task", to_string(state)},
                          {"result", to_string(result)},
                          {"reason", "unexpected commit pending workspace version task event"}});
        return failed({completion::TaskFailure::ImpossibleResult{result}});
    }
    // The indexes are equal from here on, so the event's index also selects the right phase, and
    // neither get in a case can miss.
    switch (event.value.index()) {
        case 0:
            return on_checking(std::move(orvella::get<0>(state.phase)),
                               std::move(orvella::get<0>(event.value)), context);
        case 1:
            return on_promoting(std::move(orvella::get<1>(state.phase)),
                                std::move(orvella::get<1>(event.value)), context);
        // The task id goes to this handler alone, because recording, which starts after an
        // accepted push, needs it.
        case 2:
            return on_pushed(std::move(orvella::get<2>(state.phase)),
                             std::move(orvella::get<2>(event.value)), task_id, context);
        case 3:
            return on_recorded(std::move(orvella::get<3>(state.phase)),
                               std::move(orvella::get<3>(event.value)), context);
        case 4:
            return on_storing(std::move(orvella::get<4>(state.phase)),
                              std::move(orvella::get<4>(event.value)), context);
        // Stands for index 5, the last phase. It needs no context, since nothing is started after
        // cleaning.
        default:
            return on_cleaned(std::move(orvella::get<5>(state.phase)),
                              std::move(orvella::get<5>(event.value)));
    }
}

}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
