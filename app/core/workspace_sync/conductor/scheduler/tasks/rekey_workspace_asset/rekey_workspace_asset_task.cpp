/*
 * Re-encrypts one asset of a workspace from its source ring to a target ring and stores the result
 * locally, as a state machine driven by events. start issues the read of the source content, and
 * each later answer goes through update, which accepts it only in the phase that waits for it. The
 * content passes to the asset runtime, whose material is checked and then written as a pending
 * upload and as content, and a reference file follows once both writes have succeeded. The state
 * is moved through each step and carries the new asset ID and request ID to the completion. A
 * failed step or an unexpected event ends the task with a failure.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/rekey_workspace_asset/rekey_workspace_asset_task.hpp"

#include <array>
#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::rekey_workspace_asset {

namespace {

constexpr auto rekey_asset_log_target =
    "workspace_sync::conductor::scheduler::tasks::rekey_workspace_asset";

using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;
using RekeyEvent = RekeyWorkspaceAssetTaskEvent;
using RekeyCompletion = RekeyWorkspaceAssetTaskCompletion;
namespace rekey_storage = effects::storage::command;

// Reduces a write response to its error, if it has one. Any alternative other than WriteError
// yields nullopt, which the callers take as success.
std::optional<StorageWriteResponse::WriteError> rekey_write_error(
    const StorageWriteResponse& response) {
    if (const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value)) {
        return *error;
    }
    return std::nullopt;
}

}  // namespace

// Names the event without its payload, since events carry asset bytes and storage error messages
// that do not belong in a log line.
std::string to_string(const RekeyWorkspaceAssetTaskEvent& event) {
    // Indexed by the position of the alternative in the event's variant, so a reordered or added
    // alternative needs the same change here, in result_kind's table and in update's check on the
    // index. An index past the end makes at() throw instead of reading out of bounds.
    static constexpr std::array<std::string_view, 5> names{"SourceContentRead", "AssetRekeyed",
                                                           "ReferenceStored", "PendingUploadStored",
                                                           "RenderableContentStored"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

// Tells which kind of result an event stands for, so that impossible_result can report what
// arrived in place of the expected answer. The three writes map to different kinds: reference to
// metadata, pending upload to bytes, renderable content to content.
SyncTaskResultKind result_kind(const RekeyWorkspaceAssetTaskEvent& event) {
    static constexpr std::array<SyncTaskResultKind, 5> kinds{
        SyncTaskResultKind::StorageContentRead, SyncTaskResultKind::RekeyWorkspaceAsset,
        SyncTaskResultKind::StorageMetadataWrite, SyncTaskResultKind::StorageBytesWrite,
        SyncTaskResultKind::StorageContentWrite};
    return kinds.at(event.value.index());
}

std::string_view to_string(RekeyWorkspaceAssetTaskState::Phase phase) {
    using Phase = RekeyWorkspaceAssetTaskState::Phase;
    switch (phase) {
        case Phase::Targeted:
            return "targeted";
        case Phase::ReadingSourceContent:
            return "reading source content";
        case Phase::EncryptingToTargetRing:
            return "encrypting to target ring";
        case Phase::StoringPendingMaterial:
            return "storing pending material";
        // Leaves the switch for the return below it, which gives the function a value on every
        // path while the switch still lists each phase without a default.
        case Phase::StoringReference:
            break;
    }
    return "storing reference";
}

std::string to_string(const RekeyWorkspaceAssetTaskState& state) {
    return "rekeying workspace asset (" + std::string(to_string(state.phase_)) + ")";
}

// Unlike to_string, this adds the document asset ID, which tells apart several tasks that are in
// the same phase.
std::string RekeyWorkspaceAssetTaskState::task_status() const {
    return std::string(to_string(phase_)) + " for " + api::id::to_string(document_asset_id());
}

// Issues the first command and moves the task out of Targeted. The read uses the source ring's
// generation together with the document asset ID and the extension from the reference; the target
// ring's generation is only logged here and comes into use when the material is checked and
// stored.
RekeyWorkspaceAssetTaskState::Started RekeyWorkspaceAssetTaskState::start(
    RekeyWorkspaceAssetTaskState state, const WorkspaceDirectoryPath& directory) {
    const auto& target = state.target_;
    ORVELLA_LOG_INFO(rekey_asset_log_target, "rekeying workspace asset",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id())},
                      {"source_asset_id", api::id::to_string(target.source.asset_id)},
                      {"source_ring_generation", target.source_ring_generation.value()},
                      {"target_ring_generation", target.target_ring_generation.value()}});
    auto command = rekey_storage::read<RekeyEvent>(
        directory.asset_content(target.source_ring_generation, state.document_asset_id(),
                                target.reference.content_extension),
        [](StorageReadResponse response) {
            return RekeyEvent{RekeyEvent::SourceContentRead{std::move(response)}};
        });
    // The phase changes before the state is moved into the result, so the state handed back
    // already waits for SourceContentRead.
    state.phase_ = Phase::ReadingSourceContent;
    return Started{std::move(state), std::move(command)};
}

// Pairs the current phase with the one event it waits for, or with two while the material is being
// stored. Everything else falls through to impossible_result, which completes the task, so a stray
// answer cannot advance it.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::update(
    RekeyWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id, Event event,
    const WorkspaceDirectoryPath& directory, const RekeyRing& ring,
    const effects::document::SessionId& session_id) {
    switch (state.phase_) {
        // No command is outstanding before start has run, so any event in this phase is
        // unexpected.
        case Phase::Targeted:
            break;
        case Phase::ReadingSourceContent:
            if (auto* read = orvella::get_if<RekeyEvent::SourceContentRead>(&event.value)) {
                return on_source(std::move(state), task_id, std::move(read->response), ring,
                                 session_id);
            }
            break;
        case Phase::EncryptingToTargetRing:
            if (auto* rekeyed = orvella::get_if<RekeyEvent::AssetRekeyed>(&event.value)) {
                return on_rekeyed(std::move(state), std::move(rekeyed->response), directory);
            }
            break;
        case Phase::StoringPendingMaterial:
            // Indexes 3 and 4 are PendingUploadStored and RenderableContentStored, the two writes
            // this phase waits for. ReferenceStored, at index 2, is refused here because its write
            // is issued only after both have been answered.
            if (event.value.index() >= 3) {
                return on_material_stored(std::move(state), std::move(event), directory);
            }
            return state.impossible_result(result_kind(event),
                                           "unexpected pending material storage event");
        case Phase::StoringReference:
            if (auto* stored = orvella::get_if<RekeyEvent::ReferenceStored>(&event.value)) {
                return on_reference_stored(std::move(state), std::move(stored->response));
            }
            break;
    }
    return state.impossible_result(result_kind(event),
                                   "unexpected rekey workspace asset task event");
}

// Turns the stored source content into a request to the asset runtime. A missing file ends the
// task just as a read error does, but is reported as a Record failure with a message naming the
// asset, while a read error passes on the storage layer's own message and kind as a Shell failure.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::on_source(
    RekeyWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id,
    StorageReadResponse response, const RekeyRing& ring,
    const effects::document::SessionId& session_id) {
    return orvella::visit(
        Overloaded{
            [&](const StorageReadResponse::NotFound&) -> Outcome {
                return state.fail_storage(
                    SyncStorageOperation::ReadAssetContent,
                    "asset content not found for " + api::id::to_string(state.document_asset_id()),
                    completion::StorageFailureKind::Record,
                    effects::storage::StorageFailureKind::NotWritable);
            },
            [&](StorageReadResponse::ReadError& error) -> Outcome {
                return state.fail_storage(SyncStorageOperation::ReadAssetContent,
                                          std::move(error.message),
                                          completion::StorageFailureKind::Shell, error.kind);
            },
            [&](StorageReadResponse::Found& found) -> Outcome {
                // The bytes are moved, not copied, out of the response, which this method owns;
                // that is why the visitor takes its alternatives by mutable reference.
                auto content = std::move(found.payload.bytes);
                const auto& reference = state.target_.reference;
                // A fresh server name: the source's bytes stay on the server under the old one
                // until the server replaces them.
                effects::asset::RekeyAssetRequest request{
                    ring.recipients,
                    ring.generation.value(),
                    std::move(content),
                    reference.content_hash.digest(),
                    reference.content_extension,
                    effects::document::DocumentTrace::from_task(task_id, session_id),
                    {api::id::WorkspaceAssetPublicId::generate(), reference.document_asset_id}};
                auto command = effects::asset::command::rekey_asset<RekeyEvent>(
                    std::move(request), [](effects::asset::RekeyAssetResponse rekeyed) {
                        return RekeyEvent{RekeyEvent::AssetRekeyed{std::move(rekeyed)}};
                    });
                state.phase_ = Phase::EncryptingToTargetRing;
                return Outcome::Continuing{std::move(state), std::move(command)};
            },
        },
        response.value);
}

// Checks the runtime's answer and starts the two material writes. A runtime error is passed on as
// an AssetRuntime failure, whereas material that does not fit the request is an ImpossibleResult;
// in both cases nothing has been written for the target ring yet.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::on_rekeyed(
    RekeyWorkspaceAssetTaskState state, effects::asset::RekeyAssetResponse response,
    const WorkspaceDirectoryPath& directory) {
    const auto& target = state.target_;
    const auto document = api::id::to_string(state.document_asset_id());
    if (!response.result) {
        auto error = std::move(response.result).error();
        ORVELLA_LOG_ERROR(rekey_asset_log_target, "asset rekey failed",
                          {{"document_asset_id", document}, {"error", error.debug_string()}});
        return Outcome::Completing::done(RekeyCompletion::failed(TaskFailure{
            TaskFailure::AssetRuntime{SyncTaskResultKind::RekeyWorkspaceAsset, std::move(error)}}));
    }
    auto material = std::move(response.result).value();
    const auto& reference = target.reference;
    // The material must match the target in document ID, ring generation, content hash and
    // extension, because the paths and the reference file are built from these. For a target of
    // ring 5, material returned for ring 4 fails here, before it could be stored under ring 5. The
    // new asset ID is not compared.
    if (material.identifiers.document_id != reference.document_asset_id ||
        material.ring_generation != target.target_ring_generation.value() ||
        material.content_hash != reference.content_hash.digest() ||
        material.content_extension != reference.content_extension) {
        ORVELLA_LOG_ERROR(rekey_asset_log_target,
                          "asset runtime returned material for a different rekey",
                          {{"document_asset_id", document},
                           {"target_ring_generation", target.target_ring_generation.value()}});
        return Outcome::Completing::done(RekeyCompletion::failed(
            TaskFailure{TaskFailure::ImpossibleResult{SyncTaskResultKind::RekeyWorkspaceAsset}}));
    }
    const auto generation = target.target_ring_generation;
    const auto& document_id = reference.document_asset_id;
    // Generated once and used twice: it goes into the pending upload record and, through the
    // state, into the completion, so both name the same upload.
    const auto request_id = api::id::RequestId::generate();
    // Saves the encrypted content as a record with its upload metadata, under the target ring's
    // generation. Only the encrypted bytes are moved out of the material here; the content and the
    // extension are still needed for the next write.
    auto pending = rekey_storage::save_to<RekeyEvent>(
        directory.asset_pending_upload(generation, document_id),
        effects::storage::files::asset_upload::WorkspaceAssetUploadRecord{
            effects::document::WorkspaceUploadPhase::Pending, generation, document_id,
            material.identifiers.asset_id, request_id, std::move(material.encrypted_content)},
        [](StorageWriteResponse written) {
            return RekeyEvent{RekeyEvent::PendingUploadStored{std::move(written)}};
        });
    auto content = rekey_storage::write<RekeyEvent>(
        directory.asset_content(generation, document_id, material.content_extension),
        effects::storage::payload::StoragePayload{std::move(material.content)},
        [](StorageWriteResponse written) {
            return RekeyEvent{RekeyEvent::RenderableContentStored{std::move(written)}};
        });
    state.rekeyed_ = Rekeyed{material.identifiers.asset_id, request_id};
    // Both answers are cleared before the writes are issued, so that on_material_stored waits for
    // these two and not for anything left in the state.
    state.pending_upload_ = {};
    state.content_ = {};
    state.phase_ = Phase::StoringPendingMaterial;
    auto command = runtime::Command<RekeyEvent>::all(std::move(pending), std::move(content));
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Joins the two material writes, whose answers may come in either order. Each call records one
// answer; the reference write is issued by the call that finds both answered without an error.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::on_material_stored(
    RekeyWorkspaceAssetTaskState state, Event event, const WorkspaceDirectoryPath& directory) {
    // A repeated answer replaces the earlier one.
    if (auto* pending = orvella::get_if<RekeyEvent::PendingUploadStored>(&event.value)) {
        state.pending_upload_ = {true, rekey_write_error(pending->response)};
    } else {
        // Reading this alternative without a test relies on update having let through only the two
        // material events.
        state.content_ = {
            true, rekey_write_error(
                      orvella::get<RekeyEvent::RenderableContentStored>(event.value).response)};
    }
    // Errors are looked at before the check that both writes have answered, so the first failure
    // ends the task at once. If the content write fails while the pending upload is unanswered,
    // the task completes with WriteAssetContent and no reference is written.
    if (state.pending_upload_.error) {
        return state.fail_storage(SyncStorageOperation::WriteAssetBytes,
                                  *state.pending_upload_.error);
    }
    if (state.content_.error) {
        return state.fail_storage(SyncStorageOperation::WriteAssetContent, *state.content_.error);
    }
    // With one answer still due, the task stays in the same phase and issues no new command. For
    // example, a successful pending upload gives true and false here, and the later content answer
    // gives true and true and goes on.
    if (!state.pending_upload_.answered || !state.content_.answered) {
        return Outcome::continuing(std::move(state));
    }
    const auto& target = state.target_;
    const auto generation = target.target_ring_generation;
    ORVELLA_LOG_INFO(rekey_asset_log_target, "storing rekeyed workspace asset reference",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id())},
                      {"asset_id", api::id::to_string(state.rekeyed_->asset_id)},
                      {"ring_generation", generation.value()}});
    // Written last: a reference file names material that is complete on disk.
    auto command = rekey_storage::save_to<RekeyEvent>(
        directory.asset_reference(generation, state.document_asset_id()),
        effects::storage::files::WorkspaceAssetReferenceFile{generation, state.document_asset_id(),
                                                             target.reference.content_hash,
                                                             target.reference.content_extension},
        [](StorageWriteResponse written) {
            return RekeyEvent{RekeyEvent::ReferenceStored{std::move(written)}};
        });
    state.phase_ = Phase::StoringReference;
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Completes the task once the reference is on disk. The optional holding the new IDs is
// dereferenced without a check because on_rekeyed fills it before this phase can be reached.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::on_reference_stored(
    RekeyWorkspaceAssetTaskState state, StorageWriteResponse response) {
    if (auto error = rekey_write_error(response)) {
        return state.fail_storage(SyncStorageOperation::WriteAssetMetadata, std::move(*error));
    }
    const auto& target = state.target_;
    const auto& rekeyed = *state.rekeyed_;
    ORVELLA_LOG_INFO(rekey_asset_log_target, "stored rekeyed workspace asset material",
                     {{"document_asset_id", api::id::to_string(state.document_asset_id())},
                      {"asset_id", api::id::to_string(rekeyed.asset_id)},
                      {"ring_generation", target.target_ring_generation.value()}});
    // The payload joins the new asset ID and target generation with the hash and extension of the
    // original reference, which on_rekeyed has found equal to the material's. The material is
    // reported as Uploading under the request ID saved in the pending upload record.
    return Outcome::Completing::done(RekeyCompletion::completed(RekeyWorkspaceAssetTaskPayload{
        {state.document_asset_id(),
         rekeyed.asset_id,
         target.reference.content_hash,
         target.reference.content_extension,
         target.target_ring_generation,
         {assets::WorkspaceAssetMaterial::Uploading{rekeyed.request_id}}}}));
}

// Ends the task with a failure for an event its phase does not accept. The callers leave the state
// untouched before this call, so the logged task text shows the phase in which the event arrived.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::impossible_result(
    SyncTaskResultKind result, std::string_view reason) const {
    ORVELLA_LOG_WARN(
        rekey_asset_log_target, "sync task failed on impossible asset rekey result",
        {{"task", to_string(*this)}, {"result", to_string(result)}, {"reason", reason}});
    return Outcome::Completing::done(
        RekeyCompletion::failed(TaskFailure{TaskFailure::ImpossibleResult{result}}));
}

// Shared end of the storage failures: it logs the operation and message, then completes the task.
// The message is logged first because it is moved into the failure afterwards.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::fail_storage(
    SyncStorageOperation operation, std::string error, completion::StorageFailureKind where,
    effects::storage::StorageFailureKind cause) const {
    ORVELLA_LOG_ERROR(rekey_asset_log_target, "asset rekey storage error",
                      {{"operation", to_string(operation)}, {"error", error}});
    return Outcome::Completing::done(RekeyCompletion::failed(
        TaskFailure{TaskFailure::Storage{operation, std::move(error), where, cause}}));
}

// Takes the message and cause from a failed write and reports it as a Shell failure, the same way
// on_source reports a failed read.
RekeyWorkspaceAssetTaskState::Outcome RekeyWorkspaceAssetTaskState::fail_storage(
    SyncStorageOperation operation, StorageWriteResponse::WriteError error) const {
    return fail_storage(operation, std::move(error.message), completion::StorageFailureKind::Shell,
                        error.kind);
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::rekey_workspace_asset
