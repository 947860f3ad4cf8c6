/*
 * Reads the pending and in-flight uploads of one ring generation at once and carries them into the
 * versions download. Each answer settles its slot and notes a damaged file; while either slot is
 * open the state is handed back to wait. Once both are settled, the records are checked against
 * where they were stored, and the result is either the pair of uploads or one failure reason.
 * Reading and checking are shared with the step that reads the stored workspace files.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/syncing_versions/reading_outbox.hpp"

#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_workspace_files.hpp"
#include "app/core/model/readiness/stored_file_read_ext.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions {

namespace {

constexpr auto outbox_log_target =
    "model::initialized::authenticated::active::bootstrapping::syncing_versions";

namespace files = reading_stored_workspace_files::reading_workspace_files;
using Event = files::ReadingWorkspaceFilesStateEvent;
using effects::document::WorkspaceUploadPhase;
using effects::storage::files::upload::WorkspaceUploadRecord;

// The slot's upload once checked against where it was stored.
Result<std::optional<effects::document::WorkspaceUpload>, std::string> checked(
    state_machine::readiness::FallibleOperation<std::optional<WorkspaceUploadRecord>>& slot,
    WorkspaceUploadPhase phase, api::ring::RingGeneration generation) {
    using Slot = state_machine::readiness::FallibleOperation<std::optional<WorkspaceUploadRecord>>;
    // Requires a finished slot, which update ensures by calling finish only when neither slot is
    // in progress. The result is moved out, so a slot can be checked once.
    auto read = std::move(orvella::get<Slot::Done>(slot.value).result);
    if (!read) {
        return Unexpected(std::move(read).error());
    }
    return files::validate_upload_record(phase, generation, std::move(read).value());
}

}  // namespace

ReadingOutboxState::Started ReadingOutboxState::start(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    api::ring::RingGeneration generation) {
    ORVELLA_LOG_INFO(outbox_log_target, "reading the outbox to carry into the download",
                     {{"ring_generation", generation.value()}});
    auto command = runtime::Command<ActiveModelBootstrapEvent>::all(
        files::read_into<Event::Pending>(directory.pending_upload(generation)),
        files::read_into<Event::Inflight>(directory.inflight_upload(generation)));
    return {ReadingOutboxState(directory, generation), std::move(command)};
}

// The answers may come in either order, and an event of neither kind changes nothing.
ReadingOutboxState::Updated ReadingOutboxState::update(ReadingOutboxState state, Event event) {
    if (auto* pending = orvella::get_if<Event::Pending>(&event.value)) {
        // A true result marks the file as damaged, and its path is built again from the stored
        // directory and generation. The slot is settled either way, so the other answer is still
        // awaited.
        if (readiness::resolve_storage_read_optional<WorkspaceUploadRecord>(
                state.pending_, "pending workspace upload", std::move(pending->response))) {
            state.damaged_.push_back(state.directory_.pending_upload(state.generation_));
        }
    } else if (auto* inflight = orvella::get_if<Event::Inflight>(&event.value)) {
        if (readiness::resolve_storage_read_optional<WorkspaceUploadRecord>(
                state.inflight_, "inflight workspace upload", std::move(inflight->response))) {
            state.damaged_.push_back(state.directory_.inflight_upload(state.generation_));
        }
    }
    if (state.pending_.is_in_progress() || state.inflight_.is_in_progress()) {
        return Updated(std::in_place_index<0>, std::move(state));
    }
    return Updated(std::in_place_index<1>, std::move(state).finish());
}

// Consumes the state: the slots and the damaged list are moved into the result.
ReadingOutboxState::Read ReadingOutboxState::finish() && {
    auto pending = checked(pending_, WorkspaceUploadPhase::Pending, generation_);
    auto inflight = checked(inflight_, WorkspaceUploadPhase::Inflight, generation_);
    if (!pending || !inflight) {
        // When both uploads fail, the pending one gives the reason, while damaged_ may still name
        // both files.
        auto reason = !pending ? std::move(pending).error() : std::move(inflight).error();
        ORVELLA_LOG_WARN(outbox_log_target, "failing cold start on the stored outbox",
                         {{"reason", reason}});
        // Any damaged file makes this a DamagedWorkspace failure carrying the paths. With none, as
        // when a record parses but fails validation, the cause is UnreadableData.
        if (!damaged_.empty()) {
            return Unexpected(failed::FailureReason{
                failed::FailureReason::DamagedWorkspace{std::move(reason), std::move(damaged_)}});
        }
        return Unexpected(
            failed::FailureReason::from(std::move(reason), failed::StoppedCause::UnreadableData));
    }
    ORVELLA_LOG_INFO(
        outbox_log_target, "carrying the stored outbox into the download",
        {{"has_pending", pending->has_value()}, {"has_inflight", inflight->has_value()}});
    // Either upload may be empty here, and an empty outbox is carried on like a full one.
    return workspace_sync::workspace_versions_download::StoredUploads{std::move(pending).value(),
                                                                      std::move(inflight).value()};
}

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions
