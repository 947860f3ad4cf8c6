/*
 * Turns the inputs of a cold start into a running workspace download and, once that download ends,
 * into a failure reason or the bundle the ready conductor opens with. Starting builds the
 * download's inputs and keeps the recovery key and the paths of the carried uploads beside it.
 * Updating moves the download through its own update, keeps whatever state comes back and lifts
 * the returned command into bootstrap events. The kept paths matter on failure, where they decide
 * which files a reason can name; the kept recovery key is passed on with the opened workspace.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/syncing_versions/syncing_versions_state.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions {

namespace {

constexpr auto syncing_log_target =
    "model::initialized::authenticated::active::bootstrapping::syncing_versions";

namespace download_module = workspace_sync::workspace_versions_download;

// The payload sits behind a shared pointer to const, so copies of the lifted event share one
// download event instead of duplicating it.
ActiveModelBootstrapEvent lift_download(download_module::WorkspaceVersionsDownloadEvent event) {
    return {ActiveModelBootstrapEvent::WorkspaceVersionsDownload{
        std::make_shared<const download_module::WorkspaceVersionsDownloadEvent>(std::move(event))}};
}

api::auth::authentication::ClientAuthentication authentication_of(
    const security::SecurityContext& security) {
    using api::auth::authentication::ClientAuthentication;
    // A client token selects bearer authentication and is copied out, because the context is
    // borrowed; without a token the requests are sent as cookie authenticated.
    if (security.client_token) {
        return {ClientAuthentication::Bearer{*security.client_token}};
    }
    return {ClientAuthentication::Cookie{}};
}

// The files of the uploads that are carried into the download.
std::vector<effects::storage::path::StorageFilePath> carried_files(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    api::ring::RingGeneration generation, const download_module::StoredUploads& uploads) {
    // Holds zero to two paths, pending before inflight. An empty list later means that no reason
    // may name a file to set aside.
    std::vector<effects::storage::path::StorageFilePath> files;
    if (uploads.pending) {
        files.push_back(directory.pending_upload(generation));
    }
    if (uploads.inflight) {
        files.push_back(directory.inflight_upload(generation));
    }
    return files;
}

// What the stopped screen says of a download that ended the first open.
failed::StoppedCause stopped_cause(
    const download_module::WorkspaceVersionsDownloadFailure& failure) {
    using Failure = download_module::WorkspaceVersionsDownloadFailure;
    // A refused write and a failed apply carry their own cause, which is translated; a failure of
    // another kind is put down to the server.
    if (const auto* write = orvella::get_if<Failure::PersistWrite>(&failure.value)) {
        return failed::stopped_cause(write->cause);
    }
    if (const auto* apply = orvella::get_if<Failure::ApplyVersionsFailed>(&failure.value)) {
        return failed::stopped_cause(apply->error);
    }
    return failed::StoppedCause::Server;
}

// An apply that does not decode while stored uploads are carried names them as damaged, and one
// that finds them encrypted to other keys names them as another client's: setting them aside lets
// the next download open without them.
failed::FailureReason reason_of(const download_module::WorkspaceVersionsDownloadFailure& failure,
                                std::vector<effects::storage::path::StorageFilePath> carried) {
    using Failure = download_module::WorkspaceVersionsDownloadFailure;
    if (const auto* apply = orvella::get_if<Failure::ApplyVersionsFailed>(&failure.value)) {
        using effects::document::DocumentRuntimeError;
        // Tested before the two cases below, so an unsupported schema is reported with its
        // versions and names no files, even when uploads are carried.
        if (const auto* schema =
                orvella::get_if<DocumentRuntimeError::UnsupportedSchema>(&apply->error.value)) {
            return {failed::FailureReason::UnsupportedSchema{schema->required, schema->supported,
                                                             schema->newer_save}};
        }
        // Both this case and the next need a non-empty list: with nothing carried there is no file
        // to name, and the failure falls through to the general reason at the end.
        if (apply->error.is_key_mismatch() && !carried.empty()) {
            return {failed::FailureReason::KeyMismatch{to_string(failure), std::move(carried)}};
        }
        if (apply->error.is_undecodable() && !carried.empty()) {
            return {
                failed::FailureReason::DamagedWorkspace{to_string(failure), std::move(carried)}};
        }
    }
    // The text is taken from the failure itself, and the stopped cause is worked out separately
    // from the same value.
    return failed::FailureReason::from(to_string(failure), stopped_cause(failure));
}

}  // namespace

// The reference members of the inputs are borrowed for this call, while identity, recovery key and
// uploads are owned and moved on. Precondition: the snapshot's sync is set, since the ring and the
// position are both read through it.
SyncingVersionsState::Started SyncingVersionsState::start(SyncingVersionsInputs inputs) {
    auto ring = effects::storage::files::RingFile::from(inputs.snapshot.sync->ring);
    const auto& position = inputs.snapshot.sync->workspace;
    // With a recovery key the pull follows the workspace's position, otherwise the ring. With the
    // ring at 3 and the position at 2, a recovery pulls generation 2 and an ordinary cold start
    // pulls 3.
    const auto pull_generation = inputs.recovery_key ? position.ring_generation : ring.generation;
    // Has to come before the start inputs are built, which move both the ring and the uploads
    // away.
    auto carried =
        carried_files(inputs.scope.workspace_directory(), ring.generation, inputs.uploads);
    // The recovery key is copied in here because the state built below keeps it as well; the
    // identity and the uploads are moved and must not be read afterwards.
    download_module::DownloadStartInputs start_inputs{
        effects::document::SessionId::generate(),
        0,
        pull_generation,
        position.cursor.value(),
        {std::move(ring),
         std::move(inputs.identity),
         inputs.scope.workspace_directory(),
         {inputs.scope.environment,
          effects::environment::ApiBaseUrl::from_text(inputs.api_base_url),
          authentication_of(inputs.security)},
         inputs.recovery_key},
        std::move(inputs.uploads),
        // No lane retries the first open: a passing server fault or a disk that refuses a write
        // until space returns must not end the session.
        true};
    auto started =
        download_module::WorkspaceVersionsDownload::start_from_snapshot(std::move(start_inputs));
    return {SyncingVersionsState(std::move(started.state), std::move(inputs.recovery_key),
                                 std::move(carried)),
            std::move(started.command).map(lift_download)};
}

SyncingVersionsState::Updated SyncingVersionsState::update(
    SyncingVersionsState state, download_module::WorkspaceVersionsDownloadEvent event) {
    // Read before the download is moved into its update; the comparison further down needs the old
    // value.
    const auto refused_before = state.download_.refused_by_disk();
    auto outcome = download_module::WorkspaceVersionsDownload::update(std::move(state.download_),
                                                                      std::move(event));
    // The first arm means the download goes on, and its new state replaces the moved-from one
    // before the state is returned.
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        state.download_ = std::move(kept->state);
        auto command = std::move(kept->command).map(lift_download);
        // The opening screen says what the disk refused, and stops once it takes writes again.
        if (state.download_.refused_by_disk() != refused_before) {
            // The comparison covers the kind as well as its presence: going from nothing to
            // DiskFull renders, a second DiskFull in a row does not.
            command.append(effects::render<ActiveModelBootstrapEvent>());
        }
        return {std::move(state), std::move(command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // Lifted before the outcome is examined, because success and failure both return the command
    // of the last step.
    auto command = std::move(finished.command).map(lift_download);
    if (auto* failure = orvella::get_if<1>(&finished.transition)) {
        // The state ends here, so its paths can be moved into the reason; the log line reads the
        // reason before it is moved into the transition.
        auto reason = reason_of(*failure, std::move(state.carried_));
        ORVELLA_LOG_ERROR(syncing_log_target, "cold download failed",
                          {{"reason", failed::to_string(reason)}});
        return {SyncingVersionsTransition{SyncingVersionsTransition::Failed{std::move(reason)}},
                std::move(command)};
    }
    auto& materials = orvella::get<0>(finished.transition);
    // Taken while the materials are intact. The log below also reads the session id, which the
    // workspace bundle moves away later.
    const bool has_upload = materials.pending_upload.has_value();
    ORVELLA_LOG_INFO(syncing_log_target, "cold download complete; handing off to ready conductor",
                     {{"ring_generation", materials.ring_generation.value()},
                      {"session_id", to_string(materials.session_id)},
                      {"has_recovered_upload", has_upload}});
    // The drain receives the pending upload alone. The upload stays in the materials, since its
    // heads are read next.
    auto drain = workspace_sync::conductor::RecoveredWorkspaceUploadDrain::from_validated_uploads(
        materials.accepted.manifest.ring_generation, materials.pending_upload, std::nullopt);
    // The pending upload's heads win over the last pushed heads, which serve when no upload came
    // back.
    auto saved_heads =
        has_upload ? materials.pending_upload->metadata.heads : materials.last_pushed_heads;
    auto checkpoint = workspace_sync::conductor::sync::WorkspaceSyncCheckpoint::from_disk_entry(
        materials.accepted);
    workspace_sync::conductor::BootstrappedWorkspace workspace{std::move(materials.document),
                                                               std::move(saved_heads),
                                                               std::move(materials.session_id),
                                                               {},
                                                               std::move(checkpoint),
                                                               std::move(drain),
                                                               std::nullopt,
                                                               std::move(state.recovery_key_)};
    // The ring goes to the file persistence and the workspace travels beside it, so the ready side
    // receives both in one transition.
    return {SyncingVersionsTransition{SyncingVersionsTransition::Ready{
                {workspace_sync::conductor::ring::RingFilePersistence(std::move(materials.ring)),
                 std::move(workspace)}}},
            std::move(command)};
}

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions
