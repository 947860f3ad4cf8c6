/*
 * Drains the uploads of one workspace asset from disk to the server, using three files per asset
 * and ring generation: accepted, inflight and pending. A pass reads all three, and `decide` picks
 * the next step from what they hold; a pending upload is copied to inflight, removed from pending,
 * pushed, stored as accepted and then removed from inflight. Each step issues its command and
 * waits for the matching event in `update`. New copies are written before old ones are deleted, so
 * an interrupted drain can be picked up from the files alone. After the inflight or an already
 * accepted pending file is removed, the files are read again, and the drain completes once just
 * the accepted record is left.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_asset/push_workspace_asset_task.hpp"

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/api/workspace/asset.hpp"
#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_asset {

namespace {

constexpr auto push_asset_log_target =
    "workspace_sync::conductor::scheduler::tasks::push_workspace_asset";

using effects::document::WorkspaceUploadPhase;
using effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord;
using effects::storage::response::FileReadResult;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;
using PushEvent = PushWorkspaceAssetTaskEvent;
using PushCompletion = PushWorkspaceAssetTaskCompletion;
namespace push_storage = effects::storage::command;

// Null means the write went through. The pointer leads into the response, so it must not outlive
// it.
const StorageWriteResponse::WriteError* push_write_error(const StorageWriteResponse& response) {
    return orvella::get_if<StorageWriteResponse::WriteError>(&response.value);
}

// Works like the write check above: null for a delete that went through, otherwise a pointer into
// the response.
const StorageDeleteResponse::DeleteError* push_delete_error(const StorageDeleteResponse& response) {
    return orvella::get_if<StorageDeleteResponse::DeleteError>(&response.value);
}

// What the shell met, with its kind: the disk may take the step later.
TaskFailure shell_failure(SyncStorageOperation operation, const auto& error) {
    return {TaskFailure::Storage{operation, error.message, completion::StorageFailureKind::Shell,
                                 error.kind}};
}

// A record that is not what its place must hold: reading it again finds the same.
TaskFailure record_failure(SyncStorageOperation operation, std::string error) {
    return {
        TaskFailure::Storage{operation, std::move(error), completion::StorageFailureKind::Record}};
}

// A read that failed in the shell, or read a damaged record.
template <class Failed>
TaskFailure read_failure(SyncStorageOperation operation, const Failed& failed) {
    // The split decides the failure kind: a damaged record is reported as Record, without a shell
    // error kind, while any other failed read keeps the kind the shell gave it.
    return failed.damaged ? record_failure(operation, failed.message)
                          : shell_failure(operation, failed);
}

}  // namespace

// The table is indexed by the variant's position, so its order has to follow the order of the
// event's alternatives: index 3 gives "InflightStored([REDACTED])". An alternative added without a
// name makes `at` throw instead of reading past the end.
std::string to_string(const PushWorkspaceAssetTaskEvent& event) {
    static constexpr std::array<std::string_view, 9> names{
        "AcceptedRead",           "InflightRead", "PendingRead",         "InflightStored",
        "PromotedPendingRemoved", "Pushed",       "AcceptedAssetStored", "AcceptedInflightRemoved",
        "AcceptedPendingRemoved"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

// Uses the same positional order as the names above, so both tables have to change together.
// Several events share a kind: the three reads all map to StorageContentRead, and the three
// deletes to StorageDelete. The result feeds the ImpossibleResult failure.
SyncTaskResultKind result_kind(const PushWorkspaceAssetTaskEvent& event) {
    static constexpr std::array<SyncTaskResultKind, 9> kinds{
        SyncTaskResultKind::StorageContentRead,  SyncTaskResultKind::StorageContentRead,
        SyncTaskResultKind::StorageContentRead,  SyncTaskResultKind::StorageContentWrite,
        SyncTaskResultKind::StorageDelete,       SyncTaskResultKind::PushWorkspaceAsset,
        SyncTaskResultKind::StorageContentWrite, SyncTaskResultKind::StorageDelete,
        SyncTaskResultKind::StorageDelete};
    return kinds.at(event.value.index());
}

// There is no default label, so a compiler that checks enum switches can point out a step added
// without a text. The last step breaks out to the return below the switch, which leaves the
// function with a value on every path.
std::string_view to_string(PushWorkspaceAssetTaskState::Step step) {
    using Step = PushWorkspaceAssetTaskState::Step;
    switch (step) {
        case Step::Targeting:
            return "targeting workspace asset upload";
        case Step::Checking:
            return "checking workspace asset uploads";
        case Step::StoringInflight:
            return "storing inflight workspace asset upload";
        case Step::RemovingPromotedPending:
            return "removing promoted pending workspace asset upload";
        case Step::PushingInflight:
            return "pushing inflight workspace asset upload";
        case Step::StoringAccepted:
            return "storing accepted workspace asset";
        case Step::RemovingAcceptedInflight:
            return "removing accepted inflight workspace asset upload";
        case Step::RemovingAlreadyAcceptedPending:
            break;
    }
    return "removing already accepted pending workspace asset upload";
}

std::string to_string(const PushWorkspaceAssetTaskState& state) {
    return std::string(to_string(state.step())) + " for " +
           api::id::to_string(state.document_asset_id_);
}

// The first pass goes through the same `checking` as later ones. Taking arm 0 of its outcome
// relies on `checking` returning Continuing; if it ever completed the task directly, this
// unwrapping would fail.
PushWorkspaceAssetTaskState::Started PushWorkspaceAssetTaskState::start(
    PushWorkspaceAssetTaskState state, const WorkspaceDirectoryPath& directory) {
    ORVELLA_LOG_INFO(push_asset_log_target, "checking durable workspace asset upload state",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id_)},
                      {"ring_generation", state.ring_generation_.value()}});
    auto checked = checking(std::move(state), directory);
    return std::move(orvella::get<0>(checked.arm));
}

// Begins a pass over the three files, at the start and again after a removal that calls for a new
// look. Nothing is carried over from an earlier pass: the disk decides what comes next.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::checking(
    PushWorkspaceAssetTaskState state, const WorkspaceDirectoryPath& directory) {
    const auto generation = state.ring_generation_;
    // A reference into `state`, so the three paths have to be built before `state` is moved into
    // the outcome.
    const auto& document = state.document_asset_id_;
    // The reads are issued together and each answer comes back as its own event. `on_read` fills
    // one slot per event, so they may arrive in any order.
    auto command = Command::all(
        push_storage::load<PushEvent>(directory.asset_accepted(generation, document),
                                      [](StorageReadResponse response) {
                                          return PushEvent{
                                              PushEvent::AcceptedRead{std::move(response)}};
                                      }),
        push_storage::load<PushEvent>(directory.asset_inflight_upload(generation, document),
                                      [](StorageReadResponse response) {
                                          return PushEvent{
                                              PushEvent::InflightRead{std::move(response)}};
                                      }),
        push_storage::load<PushEvent>(
            directory.asset_pending_upload(generation, document), [](StorageReadResponse response) {
                return PushEvent{PushEvent::PendingRead{std::move(response)}};
            }));
    // A fresh Checking drops the slots of the previous pass. Without that, the new answers would
    // be taken for duplicates of the old ones.
    state.step_ = Checking{};
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Accepts an event only in the step that waits for it. Each case returns when the event fits and
// otherwise breaks to `unexpected` at the end, which fails the task.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::update(
    PushWorkspaceAssetTaskState state, Event event, const WorkspaceDirectoryPath& directory,
    effects::environment::RuntimeKind environment, const effects::environment::ApiBaseUrl& base,
    const api::auth::authentication::ClientAuthentication& credentials) {
    // Needed by the two branches that can lead to a push: the finished check and the removal of a
    // promoted pending file.
    const Server server{environment, base, credentials};
    const auto document = api::id::to_string(state.document_asset_id_);
    switch (state.step()) {
        // No command has been issued before `start`, so no event can be a fitting answer here.
        case Step::Targeting:
            break;
        case Step::Checking:
            // Positions 0 to 2 are AcceptedRead, InflightRead and PendingRead, in the order of the
            // name table above. Moving those alternatives in the variant would send other events
            // to `on_read`.
            if (event.value.index() <= 2) {
                return on_read(std::move(state), std::move(event), directory, server);
            }
            break;
        case Step::StoringInflight:
            if (auto* stored = orvella::get_if<PushEvent::InflightStored>(&event.value)) {
                // The pending file has not been touched yet when this write fails, so a later
                // drain finds it and can promote it again.
                if (const auto* error = push_write_error(stored->response)) {
                    return state.fail_storage(
                        shell_failure(SyncStorageOperation::WriteInflightUpload, *error));
                }
                // Taken out of the current step before `step_` is assigned below, since that
                // assignment destroys the step holding it.
                auto upload = std::move(orvella::get<StoringInflight>(state.step_).upload);
                ORVELLA_LOG_INFO(push_asset_log_target,
                                 "stored immutable inflight workspace asset upload",
                                 {{"document_asset_id", document}});
                // The pending copy is deleted only after the inflight write was confirmed. The
                // other way round, an interruption between the two would leave no copy of the
                // upload on disk.
                auto command = push_storage::delete_file<PushEvent>(
                    directory.asset_pending_upload(state.ring_generation_,
                                                   state.document_asset_id_),
                    [](StorageDeleteResponse response) {
                        return PushEvent{PushEvent::PromotedPendingRemoved{std::move(response)}};
                    });
                state.step_ = RemovingPromotedPending{std::move(upload)};
                return Outcome::Continuing{std::move(state), std::move(command)};
            }
            break;
        case Step::RemovingPromotedPending:
            if (auto* removed = orvella::get_if<PushEvent::PromotedPendingRemoved>(&event.value)) {
                // Both copies stay on disk after this failure. They share a request id, so the
                // next drain recognises the half-done promotion and repeats just this removal.
                if (const auto* error = push_delete_error(removed->response)) {
                    return state.fail_storage(
                        shell_failure(SyncStorageOperation::DeletePendingUpload, *error));
                }
                auto upload = std::move(orvella::get<RemovingPromotedPending>(state.step_).upload);
                // The push waits for the removal, so by the time the server sees this upload, the
                // pending place is free of its copy.
                return push(std::move(state), std::move(upload), server);
            }
            break;
        case Step::PushingInflight:
            if (auto* pushed = orvella::get_if<PushEvent::Pushed>(&event.value)) {
                // The upload travels on with its bytes because a successful push writes them into
                // the accepted record.
                auto upload = std::move(orvella::get<PushingInflight>(state.step_).upload);
                return on_pushed(std::move(state), std::move(upload), std::move(pushed->response),
                                 directory);
            }
            break;
        case Step::StoringAccepted:
            if (auto* stored = orvella::get_if<PushEvent::AcceptedAssetStored>(&event.value)) {
                // The server has taken the asset, but the inflight file is still there. A later
                // drain finds no matching accepted record and pushes the same upload again.
                if (const auto* error = push_write_error(stored->response)) {
                    return state.fail_storage(
                        shell_failure(SyncStorageOperation::WriteAssetBytes, *error));
                }
                // Copied out, not referenced: `step_` is replaced further down and the id goes
                // into the next step.
                const auto asset_id = orvella::get<StoringAccepted>(state.step_).asset_id;
                ORVELLA_LOG_INFO(
                    push_asset_log_target, "stored accepted workspace asset",
                    {{"document_asset_id", document}, {"asset_id", api::id::to_string(asset_id)}});
                // The inflight file goes only once the accepted record is stored. Until then it is
                // the one record on disk of what was pushed.
                auto command = push_storage::delete_file<PushEvent>(
                    directory.asset_inflight_upload(state.ring_generation_,
                                                    state.document_asset_id_),
                    [](StorageDeleteResponse response) {
                        return PushEvent{PushEvent::AcceptedInflightRemoved{std::move(response)}};
                    });
                state.step_ = RemovingAcceptedInflight{asset_id};
                return Outcome::Continuing{std::move(state), std::move(command)};
            }
            break;
        case Step::RemovingAcceptedInflight:
            if (auto* removed = orvella::get_if<PushEvent::AcceptedInflightRemoved>(&event.value)) {
                if (const auto* error = push_delete_error(removed->response)) {
                    return state.fail_storage(
                        shell_failure(SyncStorageOperation::DeleteAssetMaterial, *error));
                }
                const auto asset_id = orvella::get<RemovingAcceptedInflight>(state.step_).asset_id;
                ORVELLA_LOG_INFO(
                    push_asset_log_target, "removed accepted inflight workspace asset upload",
                    {{"document_asset_id", document}, {"asset_id", api::id::to_string(asset_id)}});
                // The drain reads the files again instead of completing, because a pending upload
                // with another request id may have been waiting. If inflight A was just removed
                // and pending holds B, the next pass promotes B; with no pending file it completes
                // with A.
                return checking(std::move(state), directory);
            }
            break;
        case Step::RemovingAlreadyAcceptedPending:
            if (auto* removed = orvella::get_if<PushEvent::AcceptedPendingRemoved>(&event.value)) {
                if (const auto* error = push_delete_error(removed->response)) {
                    return state.fail_storage(
                        shell_failure(SyncStorageOperation::DeletePendingUpload, *error));
                }
                // Read before `checking` replaces the step, and used just for the log line.
                const auto asset_id =
                    orvella::get<RemovingAlreadyAcceptedPending>(state.step_).asset_id;
                ORVELLA_LOG_INFO(
                    push_asset_log_target,
                    "removed already accepted pending workspace asset upload",
                    {{"document_asset_id", document}, {"asset_id", api::id::to_string(asset_id)}});
                // Another pass confirms what is left. With the pending file gone and no inflight
                // one, it finds the accepted record alone and completes.
                return checking(std::move(state), directory);
            }
            break;
    }
    // Reached by every break above, that is, by an event that does not belong to the current step.
    return unexpected(state, event);
}

// Fills one upload slot from its read and returns true when the slot was already filled. The first
// answer stands: a second one is dropped without being parsed. A bad record is no early exit here;
// it is kept in the slot as Failed for `decide` to report.
bool PushWorkspaceAssetTaskState::resolve_upload(UploadSlot& slot, StorageReadResponse response,
                                                 WorkspaceUploadPhase expected_phase,
                                                 SyncStorageOperation operation) const {
    if (!orvella::holds_alternative<UploadSlot::Waiting>(slot.value)) {
        return true;
    }
    auto read = FileReadResult<WorkspaceAssetUploadRecord>::from_read(std::move(response));
    if (auto* failed =
            orvella::get_if<FileReadResult<WorkspaceAssetUploadRecord>::Failed>(&read.value)) {
        slot.value = UploadSlot::Failed{read_failure(operation, *failed)};
    } else if (auto* found = orvella::get_if<FileReadResult<WorkspaceAssetUploadRecord>::Found>(
                   &read.value)) {
        auto& record = found->record;
        // The record has to agree with the path it was read from. A record still marked Pending in
        // the inflight place is refused even when its ids match, and so is one of ring generation
        // 6 read while the task works on 7.
        if (record.phase != expected_phase || record.ring_generation != ring_generation_ ||
            record.document_id != document_asset_id_) {
            slot.value = UploadSlot::Failed{record_failure(
                operation, "workspace asset upload does not match its storage location")};
        } else {
            slot.value = UploadSlot::Answered{std::move(record)};
        }
    } else {
        // Neither failed nor found means there is no such file. That is a normal state, since a
        // drain rarely finds all three, and `decide` gives it its meaning.
        slot.value = UploadSlot::Absent{};
    }
    return false;
}

// The accepted counterpart of `resolve_upload`, with the same true-for-duplicate result. An
// accepted record has no phase to compare, so just the document id and the ring generation are
// checked.
bool PushWorkspaceAssetTaskState::resolve_accepted(AcceptedSlot& slot,
                                                   StorageReadResponse response) const {
    if (!orvella::holds_alternative<AcceptedSlot::Waiting>(slot.value)) {
        return true;
    }
    using Read = FileReadResult<AcceptedWorkspaceAssetRecord>;
    auto read = Read::from_read(std::move(response));
    if (auto* failed = orvella::get_if<Read::Failed>(&read.value)) {
        slot.value =
            AcceptedSlot::Failed{read_failure(SyncStorageOperation::ReadAssetMetadata, *failed)};
    } else if (auto* found = orvella::get_if<Read::Found>(&read.value)) {
        const auto& record = found->record;
        if (record.document_id != document_asset_id_ ||
            record.ring_generation != ring_generation_) {
            slot.value = AcceptedSlot::Failed{
                record_failure(SyncStorageOperation::ReadAssetMetadata,
                               "accepted workspace asset does not match its storage location")};
        } else {
            // Only the pair is kept: the payload bytes are not needed past the location check.
            slot.value = AcceptedSlot::Answered{{record.asset_id, record.document_id}};
        }
    } else {
        slot.value = AcceptedSlot::Absent{};
    }
    return false;
}

// Collects the answers of one pass and decides only when the last of the three is in. An earlier
// answer leaves the task in the same step with no new command.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::on_read(
    PushWorkspaceAssetTaskState state, Event event, const WorkspaceDirectoryPath& directory,
    const Server& server) {
    // A reference into `state.step_`. The resolving methods are const on the state and write
    // through the slot passed to them, so the slots change in place.
    auto& checked = orvella::get<Checking>(state.step_);
    const bool duplicate = orvella::visit(
        Overloaded{
            [&](PushEvent::AcceptedRead& accepted) {
                return state.resolve_accepted(checked.accepted, std::move(accepted.response));
            },
            [&](PushEvent::InflightRead& inflight) {
                return state.resolve_upload(checked.inflight, std::move(inflight.response),
                                            WorkspaceUploadPhase::Inflight,
                                            SyncStorageOperation::ReadInflightUpload);
            },
            [&](PushEvent::PendingRead& pending) {
                return state.resolve_upload(checked.pending, std::move(pending.response),
                                            WorkspaceUploadPhase::Pending,
                                            SyncStorageOperation::ReadPendingUpload);
            },
            [](const OneOf<PushEvent::InflightStored, PushEvent::PromotedPendingRemoved,
                           PushEvent::Pushed, PushEvent::AcceptedAssetStored,
                           PushEvent::AcceptedInflightRemoved,
                           PushEvent::AcceptedPendingRemoved> auto&) {
                // Never routed here: the checking step takes only its three reads' answers.
                return false;
            },
        },
        event.value);
    // A repeated read answer is logged and dropped while the check is still running. Once the task
    // has moved to another step, the same event would end in `unexpected`.
    if (duplicate) {
        ORVELLA_LOG_WARN(push_asset_log_target,
                         "ignoring duplicate storage result in workspace asset upload drain",
                         {{"document_asset_id", api::id::to_string(state.document_asset_id_)}});
        return Outcome::continuing(std::move(state));
    }
    // Two answers are not enough. An inflight upload A alone looks ready to push, yet an accepted
    // record for A arriving later would mean that it needs removing instead.
    const bool waiting =
        orvella::holds_alternative<AcceptedSlot::Waiting>(checked.accepted.value) ||
        orvella::holds_alternative<UploadSlot::Waiting>(checked.inflight.value) ||
        orvella::holds_alternative<UploadSlot::Waiting>(checked.pending.value);
    if (waiting) {
        return Outcome::continuing(std::move(state));
    }
    // The slots have to leave `step_` first, because `checked` refers into the state that is moved
    // on the next line.
    auto complete = std::move(checked);
    return decide(std::move(state), std::move(complete), directory, server);
}

// Chooses the next step from the three resolved slots. Failures come first, then the inflight
// upload, then the pending one; with neither upload left, the accepted record decides between
// completion and failure. For example, accepted A with pending B promotes B, while accepted A with
// pending A just deletes the pending file.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::decide(
    PushWorkspaceAssetTaskState state, Checking checked, const WorkspaceDirectoryPath& directory,
    const Server& server) {
    const auto document = api::id::to_string(state.document_asset_id_);
    // A file that could not be read ends the drain; the accepted record is looked at first.
    const auto failure_of = [](const auto& slot) -> const TaskFailure* {
        using Read = std::remove_cvref_t<decltype(slot)>;
        const auto* failed = orvella::get_if<typename Read::Failed>(&slot.value);
        return failed != nullptr ? &failed->failure : nullptr;
    };
    // If several reads failed, the first in this order is the one reported. The pointers lead into
    // `checked`, which lives until the function returns.
    for (const auto* failed : {failure_of(checked.accepted), failure_of(checked.inflight),
                               failure_of(checked.pending)}) {
        if (failed != nullptr) {
            return state.fail_storage(*failed);
        }
    }
    const auto* accepted = orvella::get_if<AcceptedSlot::Answered>(&checked.accepted.value);
    auto* inflight = orvella::get_if<UploadSlot::Answered>(&checked.inflight.value);
    auto* pending = orvella::get_if<UploadSlot::Answered>(&checked.pending.value);

    // An inflight upload goes ahead of a pending one because it may already have been sent.
    // Promoting the pending file now would overwrite it before its outcome is known.
    if (inflight != nullptr) {
        auto& in = inflight->value;
        // The asset ids have to match. An accepted record with another id belongs to a different
        // asset, so the inflight upload still has to be pushed.
        if (accepted != nullptr && accepted->value.asset_id == in.asset_id) {
            // Accepted, but the in-flight record outlived the crash that interrupted its removal.
            ORVELLA_LOG_INFO(
                push_asset_log_target, "removing accepted inflight workspace asset upload",
                {{"document_asset_id", document}, {"asset_id", api::id::to_string(in.asset_id)}});
            auto command = push_storage::delete_file<PushEvent>(
                directory.asset_inflight_upload(state.ring_generation_, state.document_asset_id_),
                [](StorageDeleteResponse response) {
                    return PushEvent{PushEvent::AcceptedInflightRemoved{std::move(response)}};
                });
            // Joins the ordinary path at its last removal, so the files are read again afterwards
            // and a waiting pending upload gets its turn.
            state.step_ = RemovingAcceptedInflight{in.asset_id};
            return Outcome::Continuing{std::move(state), std::move(command)};
        }
        // The request id tells two copies of one upload from two separate uploads. Equal ids mean
        // that the pending file is the source the inflight one was copied from.
        if (pending != nullptr && pending->value.request_id == in.request_id) {
            const auto& pe = pending->value;
            // The phase is left out on purpose, as promotion changes it. Every field compared here
            // is copied unchanged, so a difference means that one request id stands for two
            // contents, and neither is pushed.
            if (pe.asset_id != in.asset_id || pe.document_id != in.document_id ||
                pe.ring_generation != in.ring_generation ||
                pe.encrypted_bytes != in.encrypted_bytes) {
                return state.fail_storage(
                    record_failure(SyncStorageOperation::ReadPendingUpload,
                                   "workspace asset uploads share a request id but differ"));
            }
            // The promotion wrote the in-flight copy but was interrupted before removing the
            // pending one.
            ORVELLA_LOG_INFO(push_asset_log_target,
                             "finishing interrupted workspace asset upload promotion",
                             {{"document_asset_id", document}});
            auto command = push_storage::delete_file<PushEvent>(
                directory.asset_pending_upload(state.ring_generation_, state.document_asset_id_),
                [](StorageDeleteResponse response) {
                    return PushEvent{PushEvent::PromotedPendingRemoved{std::move(response)}};
                });
            // From here the drain goes on as after a fresh promotion: once the pending file is
            // removed, `update` pushes this upload.
            state.step_ = RemovingPromotedPending{std::move(in)};
            return Outcome::Continuing{std::move(state), std::move(command)};
        }
        // A pending upload with another request id waits on disk for the next pass.
        return push(std::move(state), std::move(in), server);
    }
    // No upload is left in either place, so this pass ends the task one way or the other.
    if (pending == nullptr) {
        if (accepted != nullptr) {
            ORVELLA_LOG_INFO(push_asset_log_target, "completed workspace asset upload drain",
                             {{"document_asset_id", document},
                              {"asset_id", api::id::to_string(accepted->value.asset_id)}});
            // The only successful end of the task. Its payload is the asset and document id pair
            // read back from the accepted record, not the values held in memory from the push.
            return Outcome::Completing::done(
                PushCompletion::completed(PushWorkspaceAssetTaskPayload{accepted->value}));
        }
        // All three files are absent, so there is nothing to send and no earlier result to report.
        // It is a failure and not a retry.
        return Outcome::Completing::done(PushCompletion::failed(
            TaskFailure{TaskFailure::MissingUpload{WorkspaceUploadPhase::Pending}}));
    }
    auto& pe = pending->value;
    // The same asset id is already accepted, so sending it again would gain nothing. A pending
    // upload with a new asset id goes past this branch and is promoted.
    if (accepted != nullptr && accepted->value.asset_id == pe.asset_id) {
        ORVELLA_LOG_INFO(
            push_asset_log_target, "removing already accepted pending workspace asset upload",
            {{"document_asset_id", document}, {"asset_id", api::id::to_string(pe.asset_id)}});
        auto command = push_storage::delete_file<PushEvent>(
            directory.asset_pending_upload(state.ring_generation_, state.document_asset_id_),
            [](StorageDeleteResponse response) {
                return PushEvent{PushEvent::AcceptedPendingRemoved{std::move(response)}};
            });
        state.step_ = RemovingAlreadyAcceptedPending{pe.asset_id};
        return Outcome::Continuing{std::move(state), std::move(command)};
    }
    ORVELLA_LOG_INFO(
        push_asset_log_target, "storing immutable inflight workspace asset upload",
        {{"document_asset_id", document}, {"asset_id", api::id::to_string(pe.asset_id)}});
    // `pe` is moved from here on, so later code has to use `promoted`. The log line above reads
    // the asset id while it is still in place.
    auto promoted = std::move(pe);
    // Without the new phase the next read of the inflight file would fail the location check in
    // `resolve_upload`. Ids, request id and bytes stay as they were.
    promoted.phase = WorkspaceUploadPhase::Inflight;
    auto command = push_storage::save_to<PushEvent>(
        directory.asset_inflight_upload(state.ring_generation_, state.document_asset_id_), promoted,
        [](StorageWriteResponse response) {
            return PushEvent{PushEvent::InflightStored{std::move(response)}};
        });
    // The record moves into the step only after the save command has been built from it. The step
    // keeps it so that the push needs no further read.
    state.step_ = StoringInflight{std::move(promoted)};
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Sends an upload that is already in the inflight file, reached after a finished promotion or
// directly from a check that found one. That file must exist first: a retry after a lost answer
// depends on it.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::push(
    PushWorkspaceAssetTaskState state, WorkspaceAssetUploadRecord upload, const Server& server) {
    ORVELLA_LOG_INFO(push_asset_log_target, "pushing immutable inflight workspace asset upload",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id_)},
                      {"asset_id", api::id::to_string(upload.asset_id)},
                      {"request_id", api::id::to_string(upload.request_id)}});
    // The upload keeps its own bytes for the accepted record, so the body is built before the
    // upload moves into the step below.
    const api::workspace::asset::PutWorkspaceAssetRequest body{
        state.document_asset_id_, {state.ring_generation_, upload.encrypted_bytes}};
    auto command = effects::http::command::workspace::put_asset<PushEvent>(
        server.environment, server.base, server.credentials, upload.asset_id, body,
        [](effects::http::types::EmptyCloudResponse response) {
            return PushEvent{PushEvent::Pushed{std::move(response)}};
        });
    state.step_ = PushingInflight{std::move(upload)};
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Turns the server's answer into one of three results: an accepted record to store, a retry, or a
// failure.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::on_pushed(
    PushWorkspaceAssetTaskState state, WorkspaceAssetUploadRecord upload,
    effects::http::types::EmptyCloudResponse response, const WorkspaceDirectoryPath& directory) {
    const auto document = api::id::to_string(state.document_asset_id_);
    // A response that tests true is a success; otherwise `error()` holds the reason.
    if (response) {
        ORVELLA_LOG_INFO(
            push_asset_log_target, "storing accepted workspace asset",
            {{"document_asset_id", document}, {"asset_id", api::id::to_string(upload.asset_id)}});
        // Only the bytes are moved out of the upload. Its asset id is still valid afterwards and
        // is used for the next step.
        const AcceptedWorkspaceAssetRecord record{state.ring_generation_, state.document_asset_id_,
                                                  upload.asset_id,
                                                  std::move(upload.encrypted_bytes)};
        auto command = push_storage::save_to<PushEvent>(
            directory.asset_accepted(state.ring_generation_, state.document_asset_id_), record,
            [](StorageWriteResponse written) {
                return PushEvent{PushEvent::AcceptedAssetStored{std::move(written)}};
            });
        state.step_ = StoringAccepted{upload.asset_id};
        return Outcome::Continuing{std::move(state), std::move(command)};
    }
    // Either way "inflight.upload" stays on disk: a retry sends the same bytes to the same path.
    auto error = std::move(response).error();
    // Collected before the error is moved into the completion, and shared by both log lines below.
    const std::vector<log::Field> fields{{"document_asset_id", document},
                                         {"asset_id", api::id::to_string(upload.asset_id)},
                                         {"request_id", api::id::to_string(upload.request_id)},
                                         {"error", effects::http::types::debug_string(error)}};
    // Decides between giving up and trying again. Errors that a push does not ride out end the
    // task with the cloud error as its failure.
    if (!server_answer::push_rides_out(error)) {
        ORVELLA_LOG_WARN(push_asset_log_target,
                         "failing workspace asset upload while preserving inflight material",
                         fields);
        return Outcome::Completing::done(
            PushCompletion::failed(TaskFailure{TaskFailure::Cloud{std::move(error)}}));
    }
    // The distinction affects the log text alone; both cases are retried in the same way.
    ORVELLA_LOG_WARN(push_asset_log_target,
                     server_answer::is_unknown_conflict(error)
                         ? "retrying workspace asset upload after a conflict the server did not "
                           "name"
                         : "retrying workspace asset upload after temporary cloud failure",
                     fields);
    // Names the exact upload by asset id, ring generation and request id, the same fields
    // `transfer_target` reports while the push is under way.
    AssetTransferTarget target{AssetTransferTarget::Push{
        state.document_asset_id_, upload.asset_id, state.ring_generation_, upload.request_id}};
    return Outcome::Completing::done(
        PushCompletion::retry(PushWorkspaceAssetTaskRetry{std::move(target), std::move(error)}));
}

// Ends the task instead of ignoring the event. A Pushed event during the check, for instance,
// gives ImpossibleResult with the kind PushWorkspaceAsset. The files on disk are left as they are.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::unexpected(
    const PushWorkspaceAssetTaskState& state, const Event& event) {
    const auto result = result_kind(event);
    ORVELLA_LOG_WARN(push_asset_log_target,
                     "failing due to unexpected result in workspace asset upload drain",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id_)},
                      {"ring_generation", state.ring_generation_.value()},
                      {"step", to_string(state.step())},
                      {"result", to_string(result)}});
    return Outcome::Completing::done(
        PushCompletion::failed(TaskFailure{TaskFailure::ImpossibleResult{result}}));
}

// Expects a failure that holds the Storage alternative, as both builders above produce; taking any
// other alternative out of it here would fail.
PushWorkspaceAssetTaskState::Outcome PushWorkspaceAssetTaskState::fail_storage(
    TaskFailure failure) const {
    // Refers into `failure`, so the log line has to come before the move in the return.
    const auto& storage = orvella::get<TaskFailure::Storage>(failure.value);
    ORVELLA_LOG_ERROR(push_asset_log_target, "failing workspace asset upload due to storage error",
                      {{"document_asset_id", api::id::to_string(document_asset_id_)},
                       {"operation", to_string(storage.operation)},
                       {"error", storage.error}});
    return Outcome::Completing::done(PushCompletion::failed(std::move(failure)));
}

// Names the upload this task is working on, from the inflight write until the server's answer is
// handled. Before that nothing has been chosen, and afterwards the steps hold just the asset id,
// so the result is empty.
std::optional<AssetTransferTarget> PushWorkspaceAssetTaskState::transfer_target() const {
    const WorkspaceAssetUploadRecord* upload = nullptr;
    if (const auto* storing = orvella::get_if<StoringInflight>(&step_)) {
        upload = &storing->upload;
    } else if (const auto* removing = orvella::get_if<RemovingPromotedPending>(&step_)) {
        upload = &removing->upload;
    } else if (const auto* pushing = orvella::get_if<PushingInflight>(&step_)) {
        upload = &pushing->upload;
    }
    if (upload == nullptr) {
        return std::nullopt;
    }
    // The document id and ring generation come from the task, the asset and request ids from the
    // upload. The records were checked against the task's own values when they were read, so the
    // two sources agree.
    return AssetTransferTarget{AssetTransferTarget::Push{document_asset_id_, upload->asset_id,
                                                         ring_generation_, upload->request_id}};
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_asset
