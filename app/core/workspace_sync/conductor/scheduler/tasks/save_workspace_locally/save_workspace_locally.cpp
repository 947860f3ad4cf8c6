/*
 * Carries one save through its asynchronous answers: a state goes in with an event, and either a
 * next state with a command or a completion comes out. Starting turns the snapshot into a save
 * request. The answer to it ends the task or opens the step that writes the pending upload, and a
 * failed write passes through a take-back request before its failure is reported. What a later
 * answer needs travels inside the phase, while the edit generation stays in the state to match the
 * save or take it back. An event that the current phase does not expect ends the task as an
 * impossible result.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_workspace_locally.hpp"

#include <utility>

#include "app/core/effects/document/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally {

namespace {

constexpr auto save_locally_log_target =
    "workspace_sync::conductor::scheduler::tasks::save_workspace_locally";

using State = SaveWorkspaceLocallyTaskState;
using Event = SaveWorkspaceLocallyTaskEvent;
using Phase = SaveWorkspaceLocallyTaskPhase;
using store_pending_upload_step::StorePendingUploadStep;
using store_pending_upload_step::StorePendingUploadStepTransition;

// Ends the task with no further command. The state must still be intact here because its phase
// goes into the warning, so callers reach this before they move the state on.
State::Outcome impossible_save_result(const State& state, SyncTaskResultKind result,
                                      std::string_view reason) {
    ORVELLA_LOG_WARN(save_locally_log_target, "sync task failed on impossible result",
                     {{"task", to_string(state)},
                      {"phase", to_string(state.phase)},
                      {"result", to_string(result)},
                      {"reason", reason}});
    return State::Outcome::completing(
        State::Completion::failed({completion::TaskFailure::ImpossibleResult{result}}));
}

// Names the result by the event's position in its variant: 0 is the pending upload step, so a
// stray write answer reads as a storage write, while a save and a take-back both read as a
// workspace save. Reordering the alternatives in the header would change this mapping.
SyncTaskResultKind save_event_result(const Event& event) {
    return event.value.index() == 0 ? SyncTaskResultKind::StorageContentWrite
                                    : SyncTaskResultKind::SaveWorkspace;
}

// The runtime takes the save back; the task fails with `failure` once it has.
State::Outcome take_back(State state, completion::TaskFailure failure,
                         effects::document::DocumentTrace trace, runtime::Command<Event> command) {
    const auto generation = state.edit_generation;
    // The failure waits in the phase until the runtime answers; on_taken_back picks it up from
    // here and may replace it.
    state.phase.value = Phase::TakingBackSave{std::move(failure)};
    auto ask = effects::document::command::take_back_save<Event>(
        {std::move(trace), generation}, [](effects::document::TakeBackSaveResponse response) {
            return Event{Event::SaveTakenBack{std::move(response)}};
        });
    // The command left by the failed step goes out together with the request, so nothing the step
    // still asked for is dropped.
    return State::Outcome::Continuing{
        std::move(state), runtime::Command<Event>::all(std::move(command), std::move(ask))};
}

// Chooses which failure the task reports. After a full disk, a successful take-back or a stale
// session reports the storage failure kept in the phase; another runtime error is reported in its
// place.
State::Outcome on_taken_back(State state, const effects::document::TakeBackSaveResponse& response) {
    auto failure = std::move(orvella::get<Phase::TakingBackSave>(state.phase.value).failure);
    // A runtime whose session changed no longer holds the save's document.
    if (const auto* error = response.failure();
        error != nullptr &&
        !orvella::holds_alternative<effects::document::DocumentRuntimeError::StaleSession>(
            error->value)) {
        // The runtime may still hold what the device refused: no later save may build on it.
        return State::Outcome::completing(State::Completion::failed(
            {completion::TaskFailure::DocumentRuntime{SyncTaskResultKind::SaveWorkspace, *error}}));
    }
    return State::Outcome::completing(State::Completion::failed(std::move(failure)));
}

constexpr std::string_view unexpected_save_event = "unexpected save workspace locally task event";

// Whether the runtime answered with the snapshot itself, which it does when it wrote it as it was.
// Compared by owner, which holds even once the snapshot is gone.
bool handed_back(const std::weak_ptr<const documents::workspace::WorkspaceDocument>& snapshot,
                 const effects::document::SharedWorkspaceDocument& saved) {
    // Neither pointer ordering before the other means they share an owner. Two empty pointers
    // would also pass that test, so a null answer is ruled out separately.
    return !snapshot.owner_before(saved) && !saved.owner_before(snapshot) && saved != nullptr;
}

State::Outcome on_saved(State state, effects::document::SaveWorkspaceResponse response,
                        const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
                        const assets::WorkspaceAssetMaterials& materials) {
    if (const auto* error = response.failure()) {
        return State::Outcome::completing(State::Completion::failed(
            {completion::TaskFailure::DocumentRuntime{SyncTaskResultKind::SaveWorkspace, *error}}));
    }
    auto saved = std::move(orvella::get<effects::document::SavedWorkspace>(response.result));
    // An answer for generation 4 to a snapshot of generation 5 is refused here, before the phase
    // is emptied or anything is written.
    if (saved.local_edit_generation != state.edit_generation) {
        return impossible_save_result(state, SyncTaskResultKind::SaveWorkspace,
                                      "save result does not match captured edit generation");
    }
    auto saving = std::move(orvella::get<Phase::SavingWorkspace>(state.phase.value));
    // Worked out before the projection takes the document pointer, which both the owner check and
    // the fallback read. The kept references describe the snapshot alone, so a document with
    // another owner is read itself, even if it is equal.
    auto bindings =
        saving.asset_references && handed_back(saving.snapshot, saved.workspace)
            ? materials.bindings_for_document(*saving.asset_references, saving.basis.asset_bindings)
            : materials.bindings_for_document(*saved.workspace, saving.basis.asset_bindings);
    // The heads are copied because the submission below takes the originals.
    SavedWorkspaceProjection projection{std::move(saved.workspace), saved.heads,
                                        saved.local_edit_generation};
    // With nothing encrypted there is nothing to upload, but the projection still goes back so
    // that the caller learns the saved heads and generation.
    if (!saved.encrypted_changes) {
        return State::Outcome::completing(State::Completion::completed(
            SaveWorkspaceLocallyTaskPayload{std::nullopt, std::move(projection)}));
    }
    namespace versions = api::workspace::versions;
    // The payload is marked with the generation of the ring it was encrypted for, which can differ
    // from that of the basis: a ring at 4 over a basis at 3 gives a payload marked 4.
    auto submission = saving.basis.create_submission(
        {versions::EncryptedWorkspaceVersion{
             versions::WorkspaceVersionKind::Change,
             api::workspace::RingEncryptedPayload{saving.ring_generation,
                                                  std::move(*saved.encrypted_changes)},
             std::move(bindings)},
         std::move(saved.heads)});
    auto started = StorePendingUploadStep::start(
        store_pending_upload_step::pending_upload_of(std::move(submission)), directory);
    // The answer's label is kept as the trace for a possible take-back, which must refer to this
    // same save.
    state.phase.value = Phase::StoringPendingUpload{std::move(started.state), std::move(projection),
                                                    std::move(response.label)};
    return State::Outcome::Continuing{
        std::move(state), std::move(started.command).map([](StorePendingUploadStepEvent event) {
            return Event{Event::StorePendingUploadStep{std::move(event)}};
        })};
}

State::Outcome on_step(State state, StorePendingUploadStepEvent event) {
    auto storing = std::move(orvella::get<Phase::StoringPendingUpload>(state.phase.value));
    // One event finishes the step: a transition other than Stored is read below as Failed, and no
    // branch waits for more.
    auto finished = StorePendingUploadStep::update(std::move(storing.step), std::move(event));
    auto command = std::move(finished.command).map([](StorePendingUploadStepEvent step_event) {
        return Event{Event::StorePendingUploadStep{std::move(step_event)}};
    });
    if (auto* stored =
            orvella::get_if<StorePendingUploadStepTransition::Stored>(&finished.transition.value)) {
        // The completion carries the step's command too, so finishing the task does not discard
        // it.
        return State::Outcome::Completing{
            State::Completion::completed(SaveWorkspaceLocallyTaskPayload{
                std::move(stored->upload), std::move(storing.projection)}),
            std::move(command)};
    }
    return take_back(
        std::move(state),
        std::move(orvella::get<StorePendingUploadStepTransition::Failed>(finished.transition.value)
                      .failure),
        std::move(storing.trace), std::move(command));
}

}  // namespace

std::string to_string(const SaveWorkspaceLocallyTaskPhase& phase) {
    // The texts follow the order of the phase variant's alternatives, so a new or moved phase must
    // be matched here; `at` throws for an index past the end.
    static constexpr std::array<std::string_view, 4> texts{
        "targeted", "saving workspace", "storing pending upload", "taking back save"};
    return std::string(texts.at(phase.value.index()));
}

std::string to_string(const SaveWorkspaceLocallyTaskEvent& event) {
    if (const auto* step = orvella::get_if<Event::StorePendingUploadStep>(&event.value)) {
        return "StorePendingUploadStep(" + store_pending_upload_step::to_string(step->event) + ")";
    }
    if (orvella::holds_alternative<Event::SaveTakenBack>(event.value)) {
        return "SaveTakenBack";
    }
    // The answer can hold the whole document, so its content stays out of the text.
    return "WorkspaceSaved([REDACTED])";
}

std::string to_string(const SaveWorkspaceLocallyTaskState& state) {
    return "saving workspace locally (" + to_string(state.phase) + ")";
}

State::Started State::start(State state, effects::document::SyncTaskId task_id,
                            const effects::storage::files::RingFile& ring,
                            const AcceptedWorkspaceVersion& basis,
                            const effects::document::SessionId& session_id) {
    // Logged before the phase changes, so the message says "targeted".
    ORVELLA_LOG_INFO(save_locally_log_target, to_string(state),
                     {{"task_id", task_id},
                      {"ring_generation", ring.generation.value()},
                      {"asset_bindings", state.asset_bindings.size()},
                      {"phase", to_string(state.phase)}});
    // The runtime gets the shared snapshot itself: nothing reads it here again.
    std::weak_ptr<const documents::workspace::WorkspaceDocument> snapshot = state.document;
    // The weak pointer had to be taken first, because the request moves the document out of the
    // state. The edit generation is copied, since the answer is checked against it.
    auto command = effects::document::command::save_workspace<Event>(
        {state.base_heads, encryption::recipient::Recipients(ring.recipients),
         std::move(state.document),
         effects::document::DocumentTrace::from_task(task_id, session_id), state.edit_generation,
         std::move(state.changes)},
        [](effects::document::SaveWorkspaceResponse response) {
            return Event{Event::WorkspaceSaved{std::move(response)}};
        });
    // The state keeps no share of the document, and a moved-from optional would still count as
    // holding changes until it is reset.
    state.document.reset();
    state.changes.reset();
    state.phase.value = Phase::SavingWorkspace{basis, ring.generation, std::move(snapshot),
                                               std::exchange(state.asset_references, {})};
    return Started{std::move(state), std::move(command)};
}

// The phase indices follow the variant's order: 1 waits for the save, 2 for the stored upload and
// 3 for the take-back. The targeted phase, 0, accepts no event because nothing has been asked yet.
State::Outcome State::update(
    State state, Event event,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    const assets::WorkspaceAssetMaterials& materials) {
    if (state.phase.value.index() == 1) {
        if (auto* saved = orvella::get_if<Event::WorkspaceSaved>(&event.value)) {
            return on_saved(std::move(state), std::move(saved->response), directory, materials);
        }
    } else if (state.phase.value.index() == 2) {
        if (auto* step = orvella::get_if<Event::StorePendingUploadStep>(&event.value)) {
            return on_step(std::move(state), std::move(step->event));
        }
    } else if (state.phase.value.index() == 3) {
        if (const auto* taken = orvella::get_if<Event::SaveTakenBack>(&event.value)) {
            return on_taken_back(std::move(state), taken->response);
        }
    }
    // Reached with the state and event still whole, as they are moved from only inside branches
    // that return.
    return impossible_save_result(state, save_event_result(event), unexpected_save_event);
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::save_workspace_locally
