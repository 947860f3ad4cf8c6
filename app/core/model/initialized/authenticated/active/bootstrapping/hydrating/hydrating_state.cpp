/*
 * Sends the warm start's single hydrate request and turns its one answer into the next bootstrap
 * transition. The start step builds the command from the materials read from disk and keeps those
 * materials, the recovered upload drain and the request id in the state. The update step consumes
 * that state: a failure is sorted into a reason and goes out through one logging helper, while a
 * success joins the worker's result with the kept values in a Ready transition.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/hydrating/hydrating_state.hpp"

#include <utility>
#include <vector>

#include "app/core/effects/document/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::hydrating {

namespace {

constexpr auto hydrating_log_target =
    "model::initialized::authenticated::active::bootstrapping::hydrating";

using effects::storage::path::StorageFilePath;
using workspace_sync::conductor::RecoveredWorkspaceUploadDrain;

// The stored files the warm start read: the accepted workspace, then the uploads it carried.
std::vector<StorageFilePath> read_files(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    const reading_stored_workspace_files::WarmReadyMaterials& materials) {
    const auto generation = materials.ring_generation();
    std::vector<StorageFilePath> files{directory.accepted_workspace().path()};
    // Only uploads that were actually carried are named. With an inflight upload and no pending
    // one, the list is the accepted workspace, then the inflight file.
    if (materials.pending_upload) {
        files.push_back(directory.pending_upload(generation).path());
    }
    if (materials.inflight_upload) {
        files.push_back(directory.inflight_upload(generation).path());
    }
    return files;
}

}  // namespace

HydratingState::Started HydratingState::start(
    reading_stored_workspace_files::WarmReadyMaterials materials,
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity,
    effects::storage::files::layout::WorkspaceDirectoryPath directory) {
    const auto generation = materials.ring_generation();
    // Both uploads are handed over twice, to the drain here and to the command below, so materials
    // may not be moved away until the return statement.
    auto drain = RecoveredWorkspaceUploadDrain::from_validated_uploads(
        generation, materials.pending_upload, materials.inflight_upload);
    const auto request = effects::document::DocumentRequestId::generate();
    ORVELLA_LOG_INFO(
        hydrating_log_target, "dispatching warm hydrate",
        {{"ring_generation", generation.value()}, {"has_recovered_upload", drain.has_value()}});
    // The identity is moved because the state does not keep it. The fields of materials are passed
    // without a move: update still needs the accepted entry for its checkpoint, and read_files
    // tests the two upload optionals.
    auto command = effects::document::command::hydrate_workspace<ActiveModelBootstrapEvent>(
        {std::move(identity), materials.accepted.heads, materials.accepted.encrypted_snapshot,
         materials.pending_upload, materials.inflight_upload, request},
        [](effects::document::HydrateWorkspaceResponse response) {
            return ActiveModelBootstrapEvent{
                ActiveModelBootstrapEvent::Hydrating{std::make_shared<const HydratingStateEvent>(
                    HydratingStateEvent{std::move(response)})}};
        });
    return {HydratingState(std::move(materials), std::move(drain), request, std::move(directory)),
            std::move(command)};
}

SyncingVersionsTransition HydratingState::update(HydratingState state, HydratingStateEvent event) {
    if (const auto* error = event.response.failure()) {
        // An unsupported schema is tested first and carries its version fields instead of a text.
        // The remaining failures share one detail string that includes the request id; each branch
        // may move it because each returns.
        if (const auto* schema =
                orvella::get_if<effects::document::DocumentRuntimeError::UnsupportedSchema>(
                    &error->value)) {
            return fail({failed::FailureReason::UnsupportedSchema{
                schema->required, schema->supported, schema->newer_save}});
        }
        auto detail =
            "hydrate workspace request " + to_string(state.request_) + ": " + error->debug_string();
        // state.materials_ must still be whole here, since read_files derives the file list from
        // its ring generation and its upload optionals.
        if (error->is_key_mismatch()) {
            return fail({failed::FailureReason::KeyMismatch{
                std::move(detail), read_files(state.directory_, state.materials_)}});
        }
        if (error->is_undecodable()) {
            return fail({failed::FailureReason::DamagedWorkspace{
                std::move(detail), {state.directory_.accepted_workspace().path()}}});
        }
        return fail(failed::FailureReason::from(std::move(detail)));
    }
    auto hydrated =
        std::move(orvella::get<effects::document::HydratedWorkspace>(event.response.result));
    ORVELLA_LOG_INFO(hydrating_log_target, "hydrate succeeded; handing off to ready conductor");
    auto& materials = state.materials_;
    // The checkpoint comes from the accepted entry on disk, not from the worker's answer, whose
    // heads go into the workspace separately.
    auto checkpoint = workspace_sync::conductor::sync::WorkspaceSyncCheckpoint::from_disk_entry(
        materials.accepted);
    workspace_sync::conductor::BootstrappedWorkspace workspace{
        std::move(hydrated.workspace),
        std::move(hydrated.heads),
        std::move(hydrated.session_id),
        std::move(materials.asset_materials),
        std::move(checkpoint),
        std::move(state.drain_),
        std::move(materials.rekey_transition),
        std::nullopt};
    // The ring can still be moved here because the moves above took other members of materials.
    return {SyncingVersionsTransition::Ready{
        {workspace_sync::conductor::ring::RingFilePersistence(std::move(materials.ring)),
         std::move(workspace)}}};
}

SyncingVersionsTransition fail(failed::FailureReason reason) {
    // Logged first, because the return statement moves the reason away.
    ORVELLA_LOG_ERROR(hydrating_log_target, "hydrate failed",
                      {{"reason", failed::to_string(reason)}});
    return {SyncingVersionsTransition::Failed{std::move(reason)}};
}

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::hydrating
