/*
 * Downloads one encrypted workspace asset, has the asset runtime decrypt it, and stores the
 * results in three files. The task is a state machine: start issues the download, and update
 * passes each answer to the handler of the current phase, which returns either the next state with
 * its command or a finished outcome. State is moved through every step, so a handler reads what it
 * needs before handing the state on. Nothing is retried in place; a retry ends the task and
 * carries the target for a new run. The phase decides which answers are acceptable, and others end
 * in an impossible result.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_asset/pull_workspace_asset_task.hpp"

#include <array>
#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_asset {

namespace {

constexpr auto pull_asset_log_target =
    "workspace_sync::conductor::scheduler::tasks::pull_workspace_asset";

using effects::storage::response::StorageWriteResponse;
using PullEvent = PullWorkspaceAssetTaskEvent;
using PullCompletion = PullWorkspaceAssetTaskCompletion;
namespace pull_storage = effects::storage::command;

// Gives the write error as a copy, so it can be kept in the state after the event is gone. An
// empty result means the response did not hold a WriteError, which the storing phase counts as
// success.
std::optional<StorageWriteResponse::WriteError> pull_write_error(
    const StorageWriteResponse& response) {
    if (const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value)) {
        return *error;
    }
    return std::nullopt;
}

// Generation 3 becomes "v3"; used for the mismatch message of a download.
std::string pull_version_text(api::ring::RingGeneration generation) {
    return "v" + std::to_string(generation.value());
}

// The worker could not decrypt the bytes or their content is not the referenced one: the bytes
// are not what was uploaded.
bool is_mismatched_download(const effects::asset::AssetRuntimeError& error) {
    using Error = effects::asset::AssetRuntimeError;
    // Only these two errors put the downloaded bytes in doubt and are worth another download.
    // Other runtime errors fail the task at once in on_decrypted.
    return orvella::holds_alternative<Error::Decrypt>(error.value) ||
           orvella::holds_alternative<Error::Verify>(error.value);
}

}  // namespace

// Events carry asset payloads and server answers, so the text gives the case name alone. Names are
// looked up by the position of the alternative, so this table must keep the order of the event's
// variant.
std::string to_string(const PullWorkspaceAssetTaskEvent& event) {
    static constexpr std::array<std::string_view, 5> names{
        "EncryptedAssetDownloaded", "EncryptedAssetDecrypted", "AcceptedAssetStored",
        "AssetReferenceStored", "RenderableContentStored"};
    return std::string(names.at(event.value.index())) + "([REDACTED])";
}

// Names the kind of an answer for impossible results. This table is indexed by position too: index
// 2, AcceptedAssetStored, maps to StorageBytesWrite, 3 to StorageMetadataWrite and 4 to
// StorageContentWrite. Reordering the event's alternatives would mislabel answers without a
// compile error.
SyncTaskResultKind result_kind(const PullWorkspaceAssetTaskEvent& event) {
    static constexpr std::array<SyncTaskResultKind, 5> kinds{
        SyncTaskResultKind::PullWorkspaceAsset, SyncTaskResultKind::HydrateWorkspaceAsset,
        SyncTaskResultKind::StorageBytesWrite, SyncTaskResultKind::StorageMetadataWrite,
        SyncTaskResultKind::StorageContentWrite};
    return kinds.at(event.value.index());
}

std::string_view to_string(PullWorkspaceAssetTaskState::Phase phase) {
    using Phase = PullWorkspaceAssetTaskState::Phase;
    // The last phase breaks out to the return below, so the function yields a text on every path
    // while the switch still names each phase.
    switch (phase) {
        case Phase::Targeted:
            return "targeted";
        case Phase::Downloading:
            return "downloading encrypted asset";
        case Phase::Decrypting:
            return "decrypting encrypted asset";
        case Phase::StoringAssetMaterial:
            break;
    }
    return "storing asset material";
}

// Names the task together with its phase, as in "pulling workspace asset (decrypting encrypted
// asset)"; impossible_result logs it.
std::string to_string(const PullWorkspaceAssetTaskState& state) {
    return "pulling workspace asset (" + std::string(to_string(state.phase_)) + ")";
}

// Unlike the log text above, the status names the document being served, as in "downloading
// encrypted asset for" and the document id.
std::string PullWorkspaceAssetTaskState::task_status() const {
    return std::string(to_string(phase_)) + " for " +
           api::id::to_string(target_.binding.document_id);
}

// Must run before any event is fed to update, because a task that is still Targeted accepts none.
// It takes the state by value and returns it in the Downloading phase along with the request to
// run.
PullWorkspaceAssetTaskState::Started PullWorkspaceAssetTaskState::start(
    PullWorkspaceAssetTaskState state, effects::environment::RuntimeKind environment,
    const effects::environment::ApiBaseUrl& base,
    const api::auth::authentication::ClientAuthentication& credentials) {
    // This reference points into the state, so the log line and the command are both built before
    // the state is moved into the result.
    const auto& binding = state.target_.binding;
    ORVELLA_LOG_INFO(pull_asset_log_target, "pulling workspace asset",
                     {{"document_asset_id", api::id::to_string(binding.document_id)},
                      {"asset_id", api::id::to_string(binding.asset_id)},
                      {"ring_generation", state.target_.ring_generation.value()}});
    auto command = effects::http::command::workspace::get_asset<PullEvent>(
        environment, base, credentials, binding.asset_id,
        [](effects::http::types::GetWorkspaceAssetCloudResponse response) {
            return PullEvent{PullEvent::EncryptedAssetDownloaded{std::move(response)}};
        });
    state.phase_ = Phase::Downloading;
    return Started{std::move(state), std::move(command)};
}

PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::update(
    PullWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id, Event event,
    const WorkspaceDirectoryPath& directory,
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity,
    const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key,
    const effects::document::SessionId& session_id) {
    // Each phase takes just the answers to the command it issued. The event is left untouched when
    // get_if does not match, so its kind can still be read for the impossible result after the
    // switch.
    switch (state.phase_) {
        // No command has been issued yet, so an answer of any kind is impossible here.
        case Phase::Targeted:
            break;
        case Phase::Downloading:
            if (auto* downloaded =
                    orvella::get_if<PullEvent::EncryptedAssetDownloaded>(&event.value)) {
                return on_downloaded(std::move(state), task_id, std::move(downloaded->response),
                                     identity, recovery_key, session_id);
            }
            break;
        case Phase::Decrypting:
            if (auto* decrypted =
                    orvella::get_if<PullEvent::EncryptedAssetDecrypted>(&event.value)) {
                return on_decrypted(std::move(state), std::move(decrypted->response), directory);
            }
            break;
        case Phase::StoringAssetMaterial:
            // Positions 2, 3 and 4 are the three storage answers; 0 and 1 are the download and
            // decrypt answers, which are too late in this phase. The bound depends on the same
            // variant order as the two lookup tables above.
            if (event.value.index() >= 2) {
                return on_stored(std::move(state), std::move(event));
            }
            return state.impossible_result(result_kind(event),
                                           "unexpected asset material storage event");
    }
    return state.impossible_result(result_kind(event),
                                   "unexpected pull workspace asset task event");
}

// Sorts the download answer into four ways on: missing on the server, lasting error, passing
// error, or a payload whose generation must match before it goes to the worker.
PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::on_downloaded(
    PullWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id,
    effects::http::types::GetWorkspaceAssetCloudResponse response,
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity,
    const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key,
    const effects::document::SessionId& session_id) {
    // Copied out as text up front because every log line below needs it, on the error and the
    // mismatch paths alike.
    const auto document = api::id::to_string(state.target_.binding.document_id);
    if (!response) {
        auto error = std::move(response).error();
        using effects::http::types::CloudError;
        // Tested before is_transient, so a missing asset goes to the retry path with its
        // missing_on_server mark whatever that check would say of it. No final failure is
        // attached.
        if (orvella::holds_alternative<CloudError::NotFound>(error.value) ||
            orvella::holds_alternative<CloudError::Gone>(error.value)) {
            // A picture the server lost or never got: the workspace goes on without it.
            ORVELLA_LOG_ERROR(pull_asset_log_target, "asset pull failed: not on the server",
                              {{"document_asset_id", document},
                               {"error", effects::http::types::debug_string(error)}});
            return state.retry(std::move(error), std::nullopt, true);
        }
        // An error that waiting will not cure fails the task at once. It is reported as Cloud,
        // without an operation, so the scheduler fills in the kind's own.
        if (!server_answer::is_transient(error)) {
            ORVELLA_LOG_ERROR(pull_asset_log_target, "asset pull failed",
                              {{"document_asset_id", document},
                               {"error", effects::http::types::debug_string(error)}});
            return Outcome::Completing::done(
                PullCompletion::failed(TaskFailure{TaskFailure::Cloud{std::move(error)}}));
        }
        ORVELLA_LOG_WARN(pull_asset_log_target, "asset pull temporarily unavailable; will retry",
                         {{"document_asset_id", document},
                          {"error", effects::http::types::debug_string(error)}});
        // No substitute failure is passed, so the retry carries the cloud error alone.
        return state.retry(std::move(error), std::nullopt);
    }
    auto downloaded = std::move(response).value();
    const auto expected = state.target_.ring_generation;
    const auto actual = downloaded.payload.ring_generation;
    // The bytes are to be decrypted and filed under the target's generation, so an answer from
    // another ring is refused before the worker sees it. With a target of 4 and an answer of 3 the
    // message reads "asset ring version mismatch: expected v4, got v3". This fails the task and is
    // not retried.
    if (actual != expected) {
        ORVELLA_LOG_ERROR(pull_asset_log_target, "fetched asset ring version mismatched",
                          {{"document_asset_id", document},
                           {"expected", expected.value()},
                           {"actual", actual.value()}});
        effects::http::types::CloudError error{effects::http::types::CloudError::ServerError{
            "asset ring version mismatch: expected " + pull_version_text(expected) + ", got " +
            pull_version_text(actual)}};
        return Outcome::Completing::done(
            PullCompletion::failed(TaskFailure{TaskFailure::CloudOperation{
                SyncTaskResultKind::PullWorkspaceAsset, std::move(error)}}));
    }
    // The answer's own asset id is not compared: the worker checks the content against the
    // reference's digest, which is what matters.
    effects::asset::HydrateAssetRequest request{
        identity,
        std::move(downloaded.payload.encrypted_payload),
        recovery_key,
        state.target_.reference,
        state.target_.binding,
        expected.value(),
        effects::document::DocumentTrace::from_task(task_id, session_id)};
    // The worker's answer comes back as EncryptedAssetDecrypted, whether it holds material or an
    // error; on_decrypted tells them apart.
    auto command = effects::asset::command::hydrate_asset<PullEvent>(
        std::move(request), [](effects::asset::HydrateAssetResponse hydrated) {
            return PullEvent{PullEvent::EncryptedAssetDecrypted{std::move(hydrated)}};
        });
    // From here a second download answer is an impossible result, since the Decrypting phase
    // accepts just the worker's answer.
    state.phase_ = Phase::Decrypting;
    return Outcome::Continuing{std::move(state), std::move(command)};
}

// Turns decrypted material into three file writes. Before that it separates damaged downloads,
// which are asked for again, from real runtime failures, and checks that the material belongs to
// this task.
PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::on_decrypted(
    PullWorkspaceAssetTaskState state, effects::asset::HydrateAssetResponse response,
    const WorkspaceDirectoryPath& directory) {
    // A reference into the state, used for the paths and records below; it must not be read once
    // the state is moved into the result at the end.
    const auto& target = state.target_;
    const auto document = api::id::to_string(target.binding.document_id);
    if (!response.result) {
        auto error = std::move(response.result).error();
        ORVELLA_LOG_ERROR(pull_asset_log_target, "asset decrypt failed",
                          {{"document_asset_id", document}, {"error", error.debug_string()}});
        // This check and the reason text read the error, so both come before it is moved into the
        // failure.
        const bool mismatched = is_mismatched_download(error);
        auto reason = error.to_string();
        TaskFailure failure{
            TaskFailure::AssetRuntime{SyncTaskResultKind::HydrateWorkspaceAsset, std::move(error)}};
        if (!mismatched) {
            return Outcome::Completing::done(PullCompletion::failed(std::move(failure)));
        }
        // Bytes changed or cut short on their way are an unreadable answer: asked for again, and
        // the asset's own failure only when they never match.
        ORVELLA_LOG_WARN(pull_asset_log_target,
                         "downloaded asset did not match its upload; will retry",
                         {{"document_asset_id", document}});
        // Two errors travel with this retry: a ParseError that presents the damage as an
        // unreadable answer, and the runtime failure to report once the retries are used up.
        return state.retry({effects::http::types::CloudError::ParseError{
                               "downloaded asset did not match its upload: " + std::move(reason)}},
                           std::move(failure));
    }
    auto material = std::move(response.result).value();
    // All three parts of the identity must match, because the paths and records below are built
    // from the target. Material for generation 2 while the target is 3 would otherwise be filed as
    // generation 3.
    if (material.binding.asset_id != target.binding.asset_id ||
        material.binding.document_id != target.binding.document_id ||
        material.ring_generation != target.ring_generation.value()) {
        ORVELLA_LOG_ERROR(pull_asset_log_target,
                          "asset runtime returned material for a different fetch",
                          {{"document_asset_id", document},
                           {"asset_id", api::id::to_string(material.binding.asset_id)},
                           {"ring_generation", material.ring_generation}});
        return Outcome::Completing::done(PullCompletion::failed(
            TaskFailure{TaskFailure::ImpossibleResult{SyncTaskResultKind::HydrateWorkspaceAsset}}));
    }
    const auto generation = target.ring_generation;
    const auto& document_id = target.binding.document_id;
    // This file holds the decrypted content, and its path includes the extension from the
    // reference. Content and encrypted content are separate fields of the material, so each can be
    // moved into its own write.
    auto content = pull_storage::write<PullEvent>(
        directory.asset_content(generation, document_id, target.reference.content_extension),
        effects::storage::payload::StoragePayload{std::move(material.content)},
        [](StorageWriteResponse written) {
            return PullEvent{PullEvent::RenderableContentStored{std::move(written)}};
        });
    // Keeps the still encrypted bytes together with the generation, document id and asset id they
    // belong to.
    auto accepted = pull_storage::save_to<PullEvent>(
        directory.asset_accepted(generation, document_id),
        effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord{
            generation, document_id, target.binding.asset_id,
            std::move(material.encrypted_content)},
        [](StorageWriteResponse written) {
            return PullEvent{PullEvent::AcceptedAssetStored{std::move(written)}};
        });
    // Records the hash and extension from the target's reference, not from the worker's answer.
    auto reference = pull_storage::save_to<PullEvent>(
        directory.asset_reference(generation, document_id),
        effects::storage::files::WorkspaceAssetReferenceFile{generation, document_id,
                                                             target.reference.content_hash,
                                                             target.reference.content_extension},
        [](StorageWriteResponse written) {
            return PullEvent{PullEvent::AssetReferenceStored{std::move(written)}};
        });
    state.phase_ = Phase::StoringAssetMaterial;
    // The three slots are cleared together with the phase change, so on_stored counts only answers
    // to the writes issued here.
    state.accepted_ = {};
    state.reference_ = {};
    state.content_ = {};
    // The writes are issued as one command but answer with one event each. No order among them is
    // assumed.
    auto command = runtime::Command<PullEvent>::all(std::move(content), std::move(accepted),
                                                    std::move(reference));
    return Outcome::Continuing{std::move(state), std::move(command)};
}

PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::on_stored(
    PullWorkspaceAssetTaskState state, Event event) {
    // A repeated answer replaces the earlier one.
    orvella::visit(Overloaded{
                       [&](const PullEvent::AcceptedAssetStored& accepted) {
                           // Marks the write as answered and keeps its error, if any; answered
                           // with an empty error means the write succeeded. The two slots below
                           // work the same way.
                           state.accepted_ = {true, pull_write_error(accepted.response)};
                       },
                       [&](const PullEvent::AssetReferenceStored& reference) {
                           state.reference_ = {true, pull_write_error(reference.response)};
                       },
                       [&](const PullEvent::RenderableContentStored& content) {
                           state.content_ = {true, pull_write_error(content.response)};
                       },
                       [](const OneOf<PullEvent::EncryptedAssetDownloaded,
                                      PullEvent::EncryptedAssetDecrypted> auto&) {
                           // Never routed here: the storing phase takes only its writes' answers.
                       },
                   },
                   event.value);
    // A failure ends the task at once; later answers of its other writes reach a finished task.
    if (state.accepted_.error) {
        // Each write has its own operation, so the reported failure tells which of the three files
        // could not be stored.
        return state.fail_storage(SyncStorageOperation::WriteAssetBytes, *state.accepted_.error);
    }
    if (state.reference_.error) {
        return state.fail_storage(SyncStorageOperation::WriteAssetMetadata,
                                  *state.reference_.error);
    }
    if (state.content_.error) {
        return state.fail_storage(SyncStorageOperation::WriteAssetContent, *state.content_.error);
    }
    // The task is complete once all three slots are answered, in whatever order. If the bytes and
    // the content have answered but the reference has not, this is false and the task keeps
    // waiting; the reference's answer then completes it.
    if (state.accepted_.answered && state.reference_.answered && state.content_.answered) {
        ORVELLA_LOG_INFO(
            pull_asset_log_target, "asset pull material stored",
            {{"document_asset_id", api::id::to_string(state.target_.binding.document_id)},
             {"asset_id", api::id::to_string(state.target_.binding.asset_id)}});
        return Outcome::Completing::done(
            PullCompletion::completed(PullWorkspaceAssetTaskPayload{state.accepted_material()}));
    }
    // No new command is issued, as the remaining writes are already under way. The phase stays the
    // same, so the next storage answer comes back to on_stored.
    return Outcome::continuing(std::move(state));
}

// Describes the stored asset from the target alone, without its bytes. That is sound because
// on_decrypted has already matched the worker's ids and generation against the target.
assets::WorkspaceAssetMaterial PullWorkspaceAssetTaskState::accepted_material() const {
    return {target_.binding.document_id,    target_.binding.asset_id,
            target_.reference.content_hash, target_.reference.content_extension,
            target_.ring_generation,        {assets::WorkspaceAssetMaterial::Accepted{}}};
}

// Ends this task with a Retry completion instead of sending the request again itself. The target
// is copied whole, so a new run starts from the download and keeps nothing from this one. The
// transfer names the same pull for the scheduler, and once_exhausted, when present, is the failure
// to report if the retries run out.
PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::retry(
    effects::http::types::CloudError error, std::optional<TaskFailure> once_exhausted,
    bool missing_on_server) const {
    AssetTransferTarget transfer{AssetTransferTarget::Pull{
        target_.binding.document_id, target_.binding.asset_id, target_.ring_generation}};
    return Outcome::Completing::done(PullCompletion::retry(
        PullWorkspaceAssetTaskRetry{target_, std::move(transfer), std::move(error),
                                    std::move(once_exhausted), missing_on_server}));
}

// The completion keeps only the kind of answer that came; the reason and the current phase go to
// the log alone.
PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::impossible_result(
    SyncTaskResultKind result, std::string_view reason) const {
    ORVELLA_LOG_WARN(
        pull_asset_log_target, "sync task failed on impossible asset pull result",
        {{"task", to_string(*this)}, {"result", to_string(result)}, {"reason", reason}});
    return Outcome::Completing::done(
        PullCompletion::failed(TaskFailure{TaskFailure::ImpossibleResult{result}}));
}

// The shell's own error kind is passed on as the cause. Left out, it would fall back to
// NotWritable, and a full disk would be reported as a folder that cannot be written.
PullWorkspaceAssetTaskState::Outcome PullWorkspaceAssetTaskState::fail_storage(
    SyncStorageOperation operation, StorageWriteResponse::WriteError error) const {
    ORVELLA_LOG_ERROR(pull_asset_log_target, "asset pull storage error",
                      {{"operation", to_string(operation)}, {"error", error.message}});
    return Outcome::Completing::done(PullCompletion::failed(TaskFailure{TaskFailure::Storage{
        operation, std::move(error.message), completion::StorageFailureKind::Shell, error.kind}}));
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_asset
