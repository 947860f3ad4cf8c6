/*
 * Pushes the snapshot of a workspace re-key to the server and brings the local files in line with
 * it, with a journal at directory.rekey() that lets the work resume. start issues the first
 * command; update matches each answer to the current phase and issues the next, one at a time.
 * Until the server accepts, the task lives in request_; on_pushed then replaces it with
 * finalizing_, and take_next_step orders the remaining file steps. A refusal by the disk hands the
 * task back with a phase that start can resume from. The journal is deleted last, because recovery
 * depends on it.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_rekey_snapshot/push_workspace_rekey_snapshot_task.hpp"

#include <array>
#include <utility>
#include <vector>

#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/path.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot {

namespace {

constexpr auto push_rekey_log_target =
    "workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot";

using Phase = PushWorkspaceRekeySnapshotPhase;
using Event = PushWorkspaceRekeySnapshotTaskEvent;
using State = PushWorkspaceRekeySnapshotTaskState;
using PushCompletion = State::Completion;
using RekeyTaskFailure = completion::TaskFailure;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;

// Null when the write went through. The pointer is mutable and leads into the response, so the
// caller can move the message out but must do so while the event is alive.
StorageWriteResponse::WriteError* failed_write(StorageWriteResponse& response) {
    return orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
}

// Saves a step's record; one that cannot be encoded answers as such, not as a refused write.
template <class R, class F>
runtime::Command<Event> save_step(const effects::storage::path::StorageFilePath& path,
                                  const R& record, F stored) {
    // Two continuations for one command: `stored` receives the disk's answer, whether good or bad,
    // and the lambda receives a record that could not be encoded. The second becomes the same
    // event for each writing step, so the phase must tell which record it was.
    return effects::storage::command::save_to<Event>(
        path, record, std::move(stored), [](effects::storage::stored::FileError error) {
            return Event{Event::RecordUnencodable{std::move(error)}};
        });
}

// The write a storing phase makes, for the failure of its record.
std::optional<SyncStorageOperation> write_operation(Phase phase) {
    // Both transition phases write the same rekey file and so share an operation.
    switch (phase) {
        case Phase::StoringAwaitingTransition:
        case Phase::StoringFinalizingTransition:
            return SyncStorageOperation::WriteWorkspaceRekey;
        case Phase::StoringFollowUpSubmission:
            return SyncStorageOperation::WritePendingUpload;
        case Phase::StoringAcceptedWorkspace:
            return SyncStorageOperation::WriteAcceptedWorkspace;
        // Phases that write no record. update tests for this before it calls on_unencodable, which
        // dereferences the result unchecked.
        default:
            return std::nullopt;
    }
}

std::string operation_text(const api::workspace::versions::PostWorkspaceVersionRequest& push) {
    return api::id::to_string(push.operation_id);
}

// A local save stores every change since the snapshot's heads. One made while the snapshot was
// pushed is encrypted to the snapshot's ring and ends at other heads than the deferred draft,
// which it holds: it, not the draft, must follow the snapshot. An outbox saved before the re-key
// to a new ring, or the follow-up itself, is not.
bool holds_more_than_follow_up(const effects::document::WorkspaceUpload& stored,
                               const FinalizingSnapshotAcceptance& finalizing) {
    // For example, with the snapshot accepted at generation 5, an outbox still at generation 4 is
    // older than the re-key and must not replace the follow-up.
    if (stored.metadata.ring_generation != finalizing.accepted.ring_generation) {
        return false;
    }
    // Without a deferred draft, any upload on the snapshot's ring is newer work. With one, equal
    // heads mean that the outbox already holds the follow-up itself, as after a run that stored it
    // and was then cut off.
    return !finalizing.follow_up || stored.metadata.heads != finalizing.follow_up->draft.checkpoint;
}

}  // namespace

// Push, deletion and read are told apart; everything else counts as a write, including
// RecordUnencodable. A new event that is not a write needs its own branch here, or it is reported
// as one.
SyncTaskResultKind PushWorkspaceRekeySnapshotTaskEvent::result_kind() const {
    if (orvella::holds_alternative<WorkspaceVersionPushed>(value)) {
        return SyncTaskResultKind::PushVersion;
    }
    if (orvella::holds_alternative<TransitionDeleted>(value)) {
        return SyncTaskResultKind::StorageDelete;
    }
    if (orvella::holds_alternative<StoredOutboxRead>(value)) {
        return SyncTaskResultKind::StorageContentRead;
    }
    return SyncTaskResultKind::StorageContentWrite;
}

std::string to_string(const PushWorkspaceRekeySnapshotTaskEvent& event) {
    // Indexed by the position of the alternative in the event's variant, so names and alternatives
    // must be kept in the same order. A ninth alternative without a name would make at() throw.
    // Only the name is printed, never the response inside.
    static constexpr std::array<std::string_view, 8> names{
        "AwaitingTransitionStored", "WorkspaceVersionPushed", "FinalizingTransitionStored",
        "AcceptedWorkspaceStored",  "StoredOutboxRead",       "FollowUpStored",
        "TransitionDeleted",        "RecordUnencodable"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

std::string_view to_string(PushWorkspaceRekeySnapshotPhase phase) {
    // Indexed by the numeric value of the phase, so the texts must follow the order in which the
    // enum declares its values. The array is static, which keeps the returned views valid after
    // the call.
    static constexpr std::array<std::string_view, 9> texts{"targeted",
                                                           "recovering finalization",
                                                           "storing awaiting transition",
                                                           "pushing snapshot",
                                                           "storing finalizing transition",
                                                           "reading stored outbox",
                                                           "storing follow-up submission",
                                                           "storing accepted workspace",
                                                           "cleaning transition"};
    return texts.at(static_cast<std::size_t>(phase));
}

std::string to_string(const PushWorkspaceRekeySnapshotTaskState& task) {
    return "pushing workspace rekey snapshot (" + std::string(to_string(task.phase())) + ")";
}

// A fresh task holds its request and no finalizing transition; on_pushed later turns this round.
State State::targeted(PushWorkspaceRekeySnapshotTaskRequest request) {
    return State(Phase::Targeted, std::move(request), std::nullopt);
}

std::optional<State> State::recovering(WorkspaceRekeyTransition transition) {
    // Only a transition that already records the server's acceptance can be resumed here, because
    // every later step reads its accepted cursor and generation. Any other gives nullopt and is
    // left unmoved.
    if (!orvella::holds_alternative<FinalizingSnapshotAcceptance>(transition.state)) {
        return std::nullopt;
    }
    // There is no request, since the push is over; start must therefore check for this phase
    // before it looks at request_.
    return State(Phase::RecoveringFinalization, std::nullopt, std::move(transition));
}

// Every step after the acceptance reads its data through here. A missing transition, or one in
// another state, is a programming error and panics instead of becoming a task failure.
const FinalizingSnapshotAcceptance& State::finalizing() const {
    const auto* finalizing =
        finalizing_ ? orvella::get_if<FinalizingSnapshotAcceptance>(&finalizing_->state) : nullptr;
    if (finalizing == nullptr) {
        shared::panic("stored rekey transition must be finalizing");
    }
    return *finalizing;
}

api::ring::RingGeneration State::ring_generation() const {
    // The request answers until on_pushed drops it, and the finalizing transition after that, so
    // the call works in any phase.
    if (request_) {
        return request_->push.version.payload.ring_generation;
    }
    return finalizing().accepted.ring_generation;
}

effects::storage::files::accepted::AcceptedWorkspaceRecord State::accepted_workspace(
    const FinalizingSnapshotAcceptance& finalizing) {
    // The content is the snapshot as it was pushed, its position is what the server answered. A
    // follow-up is not part of it and travels separately as an upload.
    const auto& snapshot = finalizing.snapshot.draft;
    return {snapshot.checkpoint, snapshot.version.payload.encrypted_payload, finalizing.accepted,
            finalizing.accepted.ring_generation};
}

// Turns the deferred draft into an ordinary pending upload that builds on the accepted snapshot;
// nullopt when nothing was deferred.
std::optional<effects::document::WorkspaceUpload> State::follow_up_upload(
    const FinalizingSnapshotAcceptance& finalizing) {
    if (!finalizing.follow_up) {
        return std::nullopt;
    }
    const auto& accepted = finalizing.accepted;
    const auto& follow_up = *finalizing.follow_up;
    // The base is the accepted position, not the one the draft was made from. If the snapshot was
    // accepted at generation 5 and cursor 42, the upload builds on 5 and 42 and keeps the draft's
    // own heads, content and asset bindings. The operation id comes from the submission, so
    // storing it twice writes the same upload.
    return effects::document::WorkspaceUpload{follow_up.draft.version.payload.encrypted_payload,
                                              {effects::document::WorkspaceUploadPhase::Pending,
                                               follow_up.operation_id,
                                               {accepted.ring_generation, accepted.cursor},
                                               accepted.ring_generation,
                                               follow_up.draft.checkpoint,
                                               follow_up.draft.version.asset_bindings}};
}

// Takes a fresh task, one recovered from the journal, or one handed back by refused_by_disk. The
// phase decides where it continues; a task in the middle of any other step has no request or no
// place to start and panics.
State::Started State::start(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    if (task.phase_ == Phase::RecoveringFinalization) {
        auto resumed = take_next_step(std::move(task), directory);
        // Arm 0 is the continuing outcome. From this phase take_next_step either stores the
        // accepted workspace or reads the outbox, and both continue. If one of them could complete
        // at once, this get would no longer hold.
        auto& kept = orvella::get<0>(resumed.arm);
        return Started{std::move(kept.state), std::move(kept.command)};
    }
    // Handed back when the disk refused the journal of an accepted push. The request is gone and
    // the server has its version, so only the write is repeated.
    if (task.phase_ == Phase::StoringFinalizingTransition && task.finalizing_) {
        auto stored = store_finalizing_transition(std::move(task), directory);
        auto& kept = orvella::get<0>(stored.arm);
        return Started{std::move(kept.state), std::move(kept.command)};
    }
    if (!task.request_) {
        shared::panic("cannot start push workspace rekey snapshot from storage phase");
    }
    // A reference into the task, so it may be used only up to the move in the return below.
    const auto& push = task.request_->push;
    ORVELLA_LOG_INFO(push_rekey_log_target, "storing workspace rekey acceptance barrier",
                     {{"operation_id", operation_text(push)},
                      {"ring_generation", push.version.payload.ring_generation.value()}});
    // The journal goes to disk before anything is sent. If the process stops during the push, the
    // transition is still there to be found.
    auto command =
        save_step(directory.rekey(), task.request_->transition, [](StorageWriteResponse written) {
            return Event{Event::AwaitingTransitionStored{std::move(written)}};
        });
    // The phase names the answer now awaited. If it were not advanced, update would take the
    // coming event for an impossible one.
    task.phase_ = Phase::StoringAwaitingTransition;
    return Started{std::move(task), std::move(command)};
}

State::Outcome State::store_accepted_workspace(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Built while the task still owns the transition; the return moves the task away.
    auto command = save_step(directory.accepted_workspace(), accepted_workspace(task.finalizing()),
                             [](StorageWriteResponse written) {
                                 return Event{Event::AcceptedWorkspaceStored{std::move(written)}};
                             });
    task.phase_ = Phase::StoringAcceptedWorkspace;
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::delete_transition(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Ends the possibility of recovery, so it may run only when both the outbox step and the
    // accepted workspace are done.
    auto command = effects::storage::command::delete_file<Event>(
        directory.rekey(), [](StorageDeleteResponse deleted) {
            return Event{Event::TransitionDeleted{std::move(deleted)}};
        });
    task.phase_ = Phase::CleaningTransition;
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::update(
    State task, Event event,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    const workspace_versions_download::ServerAccess& server) {
    // Copied because the task is moved from in the branches below.
    const auto phase = task.phase_;
    // Moves the task out through the captured reference, so a branch that calls it has to return
    // its result and must not touch the task again. `auto&` lets it take write and delete errors
    // alike, as both carry a message and a kind.
    const auto refused = [&task](SyncStorageOperation operation, auto& error) {
        return refused_by_disk(std::move(task), operation, std::move(error.message), error.kind);
    };
    // Handled ahead of the phases because any writing step can produce it. In a phase that writes
    // nothing the condition is false, and the event ends up as an impossible result.
    if (const auto* unencodable = orvella::get_if<Event::RecordUnencodable>(&event.value);
        unencodable != nullptr && write_operation(phase)) {
        return on_unencodable(std::move(task), unencodable->error);
    }
    if (phase == Phase::StoringAwaitingTransition) {
        if (auto* stored = orvella::get_if<Event::AwaitingTransitionStored>(&event.value)) {
            if (auto* error = failed_write(stored->response)) {
                return refused(SyncStorageOperation::WriteWorkspaceRekey, *error);
            }
            // Sent only now that the journal is confirmed. The request stays in the task, because
            // on_pushed needs its transition on success and all of it for a retry.
            auto command = effects::http::command::workspace::push_version<Event>(
                server.environment, server.base, server.client, task.request_->push,
                [](effects::http::types::PushVersionCloudResponse response) {
                    return Event{Event::WorkspaceVersionPushed{std::move(response)}};
                });
            task.phase_ = Phase::PushingSnapshot;
            return Outcome::Continuing{std::move(task), std::move(command)};
        }
    } else if (phase == Phase::PushingSnapshot) {
        if (auto* pushed = orvella::get_if<Event::WorkspaceVersionPushed>(&event.value)) {
            return on_pushed(std::move(task), std::move(pushed->response), directory);
        }
    } else if (phase == Phase::StoringFinalizingTransition) {
        if (auto* stored = orvella::get_if<Event::FinalizingTransitionStored>(&event.value)) {
            if (auto* error = failed_write(stored->response)) {
                return refused(SyncStorageOperation::WriteWorkspaceRekey, *error);
            }
            // With the acceptance on disk, all that follows can be repeated from the journal, so
            // the order of the remaining steps is left to take_next_step.
            return take_next_step(std::move(task), directory);
        }
    } else if (phase == Phase::ReadingStoredOutbox) {
        if (auto* read = orvella::get_if<Event::StoredOutboxRead>(&event.value)) {
            return on_outbox_read(std::move(task), std::move(read->response), directory);
        }
    } else if (phase == Phase::StoringFollowUpSubmission) {
        if (auto* stored = orvella::get_if<Event::FollowUpStored>(&event.value)) {
            if (auto* error = failed_write(stored->response)) {
                return refused(SyncStorageOperation::WritePendingUpload, *error);
            }
            return take_next_step(std::move(task), directory);
        }
    } else if (phase == Phase::StoringAcceptedWorkspace) {
        if (auto* stored = orvella::get_if<Event::AcceptedWorkspaceStored>(&event.value)) {
            if (auto* error = failed_write(stored->response)) {
                return refused(SyncStorageOperation::WriteAcceptedWorkspace, *error);
            }
            return on_accepted_stored(std::move(task), directory);
        }
    } else if (phase == Phase::CleaningTransition) {
        if (auto* deleted = orvella::get_if<Event::TransitionDeleted>(&event.value)) {
            if (auto* error =
                    orvella::get_if<StorageDeleteResponse::DeleteError>(&deleted->response.value)) {
                return refused(SyncStorageOperation::DeleteWorkspaceRekey, *error);
            }
            // The payload is the transition as the task now holds it, with the follow-up that
            // on_outbox_read may have put in.
            return Outcome::completing(PushCompletion::completed(
                PushWorkspaceRekeySnapshotTaskPayload{std::move(*task.finalizing_)}));
        }
    }
    // Reached whenever the event does not fit the phase, since each fitting pair has returned
    // above. A FollowUpStored during the push, for instance, fails as an impossible
    // StorageContentWrite. The targeted and recovering phases have no branch at all: start must
    // have moved the task on before the first event.
    const auto result = event.result_kind();
    ORVELLA_LOG_WARN(push_rekey_log_target, "sync task failed on impossible result",
                     {{"task", to_string(task)},
                      {"result", std::string(to_string(result))},
                      {"reason", "unexpected push workspace rekey snapshot task event"}});
    return Outcome::completing(
        PushCompletion::failed(RekeyTaskFailure{RekeyTaskFailure::ImpossibleResult{result}}));
}

State::Outcome State::on_pushed(
    State task, effects::http::types::PushVersionCloudResponse response,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto& push = task.request_->push;
    // Id and generation are taken as values here, since the request they come from is moved into
    // the retry or reset before the function ends.
    const auto operation_id = operation_text(push);
    const auto ring_generation = push.version.payload.ring_generation.value();
    ORVELLA_LOG_INFO(push_rekey_log_target, "processing workspace rekey snapshot push response",
                     {{"operation_id", operation_id}, {"ring_generation", ring_generation}});
    if (!response) {
        auto error = std::move(response).error();
        // Rendered before the error itself is moved into the completion.
        const auto error_text = effects::http::types::to_string(error);
        const std::vector<log::Field> fields{{"operation_id", operation_id},
                                             {"ring_generation", ring_generation},
                                             {"error", error_text}};
        // Checked first, so a conflict that the server did not name is retried and does not reach
        // the branches that fail.
        if (server_answer::push_rides_out(error)) {
            ORVELLA_LOG_WARN(push_rekey_log_target,
                             server_answer::is_unknown_conflict(error)
                                 ? "pushing workspace rekey snapshot met a conflict the server "
                                   "did not name; pushing it again after the back-off"
                                 : "pushing workspace rekey snapshot met a transient server "
                                   "answer; pushing it again after the back-off",
                             fields);
            // Hands back the whole request, so the next attempt pushes the same version under the
            // same operation id. The journal on disk is not touched.
            return Outcome::completing(PushCompletion::retry(
                PushWorkspaceRekeySnapshotTaskRetry{std::move(*task.request_), std::move(error)}));
        }
        // Ends in the same Cloud failure as the unexpected errors below; only the log level
        // differs, as this refusal is part of normal running. The error inside tells the receiver
        // which it was.
        if (server_answer::is_settled_conflict(error)) {
            ORVELLA_LOG_INFO(push_rekey_log_target,
                             "workspace rekey snapshot refused for the server's current state; "
                             "catching up with the server before re-keying again",
                             fields);
            return Outcome::completing(PushCompletion::failed(
                RekeyTaskFailure{RekeyTaskFailure::Cloud{std::move(error)}}));
        }
        ORVELLA_LOG_ERROR(push_rekey_log_target,
                          "pushing workspace rekey snapshot failed unexpectedly",
                          {{"operation_id", operation_id},
                           {"ring_generation", ring_generation},
                           {"error", error_text}});
        return Outcome::completing(
            PushCompletion::failed(RekeyTaskFailure{RekeyTaskFailure::Cloud{std::move(error)}}));
    }
    const auto cursor = response.value().cursor;
    ORVELLA_LOG_INFO(push_rekey_log_target, "storing finalizing rekey transition",
                     {{"operation_id", operation_id},
                      {"ring_generation", ring_generation},
                      {"cursor", cursor.value()}});
    // Consumes the request's transition and adds the cursor, so it has to come before the reset.
    task.finalizing_ = std::move(task.request_->transition).accept(cursor);
    // From here finalizing_ is the only source; ring_generation() switches over because of this
    // reset.
    task.request_.reset();
    return store_finalizing_transition(std::move(task), directory);
}

State::Outcome State::store_finalizing_transition(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Overwrites the awaiting journal in the same file. Until this write is done, the disk still
    // says that the push is unanswered, which is why no other file is changed before it.
    auto command =
        save_step(directory.rekey(), *task.finalizing_, [](StorageWriteResponse written) {
            return Event{Event::FinalizingTransitionStored{std::move(written)}};
        });
    task.phase_ = Phase::StoringFinalizingTransition;
    return Outcome::Continuing{std::move(task), std::move(command)};
}

// Turns a refusal into a completion that carries the task itself, set to a phase that start
// accepts.
State::Outcome State::refused_by_disk(State task, SyncStorageOperation operation, std::string error,
                                      effects::storage::StorageFailureKind cause) {
    // Before the snapshot is accepted the journal is stored again; from its acceptance on, the
    // finalizing journal describes the task, and every step after it is taken again.
    if (task.phase_ == Phase::StoringAwaitingTransition) {
        // The request is still there, so start writes the journal again and pushes after it.
        task.phase_ = Phase::Targeted;
    } else if (task.phase_ != Phase::StoringFinalizingTransition) {
        // Goes back to the start of the finalizing steps, not to the one that failed. If the
        // journal's deletion is refused, for example, outbox and accepted workspace are written
        // once more before it is tried again. A refused finalizing journal keeps its phase,
        // because nothing may follow until it is stored.
        task.phase_ = Phase::RecoveringFinalization;
    }
    // Logged after the change, so "resumes_at" shows the phase that the next start will see.
    ORVELLA_LOG_WARN(push_rekey_log_target, "workspace rekey step refused by the disk",
                     {{"operation", std::string(to_string(operation))},
                      {"reason", std::string(effects::storage::to_string(cause))},
                      {"resumes_at", std::string(to_string(task.phase_))}});
    RekeyTaskFailure::Storage failure{operation, std::move(error),
                                      completion::StorageFailureKind::Shell, cause};
    return Outcome::completing(
        PushCompletion{PushCompletion::AwaitingDisk{std::move(task), std::move(failure)}});
}

State::Outcome State::on_unencodable(State task, const effects::storage::stored::FileError& error) {
    // Has a value because update calls this only in a phase that writes.
    const auto operation = *write_operation(task.phase_);
    // Fails the task outright and does not hand it back as refused_by_disk does: the trouble lies
    // in the record, not in the disk.
    return Outcome::completing(PushCompletion::failed(RekeyTaskFailure{
        RekeyTaskFailure::Storage{operation, effects::storage::stored::to_string(error),
                                  completion::StorageFailureKind::Encode}}));
}

State::Outcome State::read_stored_outbox(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // The basis generation, not the accepted one, picks the file. With a basis of 4 and an
    // acceptance at 5, this reads the outbox of 4, while store_follow_up later writes that of 5.
    const auto& finalizing = task.finalizing();
    // Local saves made while the snapshot was pushed went to the outbox of the snapshot's basis.
    auto command = effects::storage::command::load<Event>(
        directory.pending_upload(finalizing.snapshot.basis.ring_generation),
        [](StorageReadResponse read) { return Event{Event::StoredOutboxRead{std::move(read)}}; });
    task.phase_ = Phase::ReadingStoredOutbox;
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::on_outbox_read(
    State task, StorageReadResponse response,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    using OutboxRead = effects::storage::response::FileReadResult<
        effects::storage::files::upload::WorkspaceUploadRecord>;
    // Sorts the answer into a decoded record, a failure or an absent file, and marks whether a
    // failure is damage to the content.
    auto read = OutboxRead::from_read(std::move(response));
    if (const auto* failed = orvella::get_if<OutboxRead::Failed>(&read.value)) {
        // The disk gave no content, so the outbox may hold a newer local save. Writing the
        // follow-up now could replace it, so the task waits for the disk. A damaged record has
        // nothing left to read, and the follow-up takes its place.
        if (!failed->damaged) {
            return refused_by_disk(std::move(task), SyncStorageOperation::ReadPendingUpload,
                                   failed->message, failed->kind);
        }
        ORVELLA_LOG_WARN(push_rekey_log_target, "replacing unreadable outbox with rekey follow-up",
                         {{"error", failed->message}});
        return store_follow_up(std::move(task), directory);
    }
    auto* found = orvella::get_if<OutboxRead::Found>(&read.value);
    // No outbox file means no newer save, so the journal's own follow-up stands.
    if (found == nullptr) {
        return store_follow_up(std::move(task), directory);
    }
    auto& stored = found->record.upload;
    // Taken as mutable straight from the task, because the follow-up inside it may be replaced;
    // finalizing() gives only a const view.
    auto& finalizing = orvella::get<FinalizingSnapshotAcceptance>(task.finalizing_->state);
    if (holds_more_than_follow_up(stored, finalizing)) {
        ORVELLA_LOG_INFO(push_rekey_log_target,
                         "keeping outbox saved during rekey as its follow-up",
                         {{"operation_id", api::id::to_string(stored.metadata.operation_id)},
                          {"cursor", finalizing.accepted.cursor.value()}});
        // Makes the saved draft a submission on top of the accepted snapshot. The change lives in
        // the task alone and the journal keeps its earlier follow-up, so a run that recovers from
        // disk has to read the outbox and decide again. The stored upload is moved from here,
        // hence the log entry before it.
        finalizing.follow_up = finalizing.accepted.create_submission(std::move(stored).draft());
    }
    return store_follow_up(std::move(task), directory);
}

State::Outcome State::store_follow_up(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    auto upload = follow_up_upload(task.finalizing());
    // With nothing deferred there is nothing to write. The phase is still ReadingStoredOutbox,
    // which take_next_step accepts as the end of the outbox step.
    if (!upload) {
        return take_next_step(std::move(task), directory);
    }
    // Copied first, as the upload is moved into the record before the path is built.
    const auto ring_generation = upload->metadata.ring_generation;
    effects::storage::files::upload::WorkspaceUploadRecord record{std::move(*upload)};
    auto command = save_step(directory.pending_upload(ring_generation), record,
                             [](StorageWriteResponse written) {
                                 return Event{Event::FollowUpStored{std::move(written)}};
                             });
    task.phase_ = Phase::StoringFollowUpSubmission;
    return Outcome::Continuing{std::move(task), std::move(command)};
}

State::Outcome State::on_accepted_stored(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // A reference into the task, so the log entry has to come before the task is moved on.
    const auto& accepted = task.finalizing().accepted;
    ORVELLA_LOG_INFO(push_rekey_log_target, "stored accepted workspace after rekey",
                     {{"cursor", accepted.cursor.value()},
                      {"ring_generation", accepted.ring_generation.value()}});
    return take_next_step(std::move(task), directory);
}

// Picks the step after the one just finished, from the phase and from whether the re-key changed
// the ring generation. It is entered only with a finalizing transition, or finalizing() panics.
State::Outcome State::take_next_step(
    State task, const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto& finalizing = task.finalizing();
    // Worked out before the task is moved. With basis and acceptance both at 5 the order is
    // accepted workspace, outbox, deletion; with basis 4 and acceptance 5 it is outbox, accepted
    // workspace, deletion.
    const bool same_ring =
        finalizing.accepted.ring_generation == finalizing.snapshot.basis.ring_generation;
    switch (task.phase_) {
        case Phase::RecoveringFinalization:
        case Phase::StoringFinalizingTransition:
            // Recovery and a journal just stored start at the same point, so a resumed task takes
            // the same way as one that was never interrupted.
            return same_ring ? store_accepted_workspace(std::move(task), directory)
                             : read_stored_outbox(std::move(task), directory);
        case Phase::StoringAcceptedWorkspace:
            // On a changed ring the outbox was dealt with before the accepted workspace, so only
            // the journal is left.
            return same_ring ? read_stored_outbox(std::move(task), directory)
                             : delete_transition(std::move(task), directory);
        // Read with no follow-up to store, the outbox is done.
        case Phase::ReadingStoredOutbox:
        case Phase::StoringFollowUpSubmission:
            // The mirror image: on the same ring the accepted workspace is already stored, while
            // on a new one it comes now.
            return same_ring ? delete_transition(std::move(task), directory)
                             : store_accepted_workspace(std::move(task), directory);
        default:
            // Phases up to the push have their successors in start, update and on_pushed, and
            // after the deletion the task completes. Arriving here with one of them is a
            // programming error.
            shared::panic("no rekey finalization step follows " +
                          std::string(to_string(task.phase_)));
    }
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot
