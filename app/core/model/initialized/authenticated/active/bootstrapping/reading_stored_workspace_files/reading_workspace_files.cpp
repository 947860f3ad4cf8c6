/*
 * Reads four files in parallel and joins their answers into one set of warm-start materials or one
 * failure. Each answer resolves its own slot in the state, in whatever order the answers arrive,
 * and files reported as damaged are also collected in a list. Once no slot is in progress, the
 * state is consumed: the slots are emptied and checked in a fixed order, and the first problem
 * becomes the reason. The accepted record's snapshot ring generation picks the paths and is also
 * what the contents are checked against.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_workspace_files.hpp"

#include <algorithm>
#include <type_traits>

#include "app/core/model/readiness/stored_file_read_ext.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::reading_workspace_files {

namespace {

constexpr auto workspace_files_log_target =
    "model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files";

using effects::document::files::WorkspaceRekeyTransition;
using effects::storage::files::RingFile;

// The answer of a slot that is no longer in progress.
template <class T>
Result<T, std::string> take(state_machine::readiness::FallibleOperation<T>& slot) {
    using Slot = state_machine::readiness::FallibleOperation<T>;
    return std::move(orvella::get<typename Slot::Done>(slot.value).result);
}

// The order of the checks decides which reason is reported when several files fail: ring, pending,
// in-flight, then re-key. If both the ring and the pending upload are bad, only the ring's message
// is returned.
Result<WarmReadyMaterials, std::string> checked_materials(
    effects::storage::files::accepted::AcceptedWorkspaceRecord accepted,
    Result<RingFile, std::string> ring,
    Result<std::optional<WorkspaceUploadRecord>, std::string> pending,
    Result<std::optional<WorkspaceUploadRecord>, std::string> inflight,
    Result<std::optional<WorkspaceRekeyTransition>, std::string> rekey) {
    // Copied out first, because the record itself is moved into the materials at the end.
    const auto generation = accepted.snapshot_ring_generation;
    if (!ring) {
        return Unexpected(std::move(ring).error());
    }
    // A file can parse and still be in the wrong place: a ring of generation 4 found under the
    // path for generation 5 is rejected here.
    if (ring->generation != generation) {
        return Unexpected(
            std::string("accepted workspace ring does not match its storage location"));
    }
    if (!pending) {
        return Unexpected(std::move(pending).error());
    }
    // An absent record passes this check as an empty optional, so a missing upload does not fail
    // the step.
    auto pending_upload = validate_upload_record(WorkspaceUploadPhase::Pending, generation,
                                                 std::move(pending).value());
    if (!pending_upload) {
        return Unexpected(std::move(pending_upload).error());
    }
    if (!inflight) {
        return Unexpected(std::move(inflight).error());
    }
    auto inflight_upload = validate_upload_record(WorkspaceUploadPhase::Inflight, generation,
                                                  std::move(inflight).value());
    if (!inflight_upload) {
        return Unexpected(std::move(inflight_upload).error());
    }
    // The re-key file gets no generation check; its path does not depend on the generation either.
    if (!rekey) {
        return Unexpected(std::move(rekey).error());
    }
    return WarmReadyMaterials{std::move(accepted),
                              std::move(ring).value(),
                              std::move(pending_upload).value(),
                              std::move(inflight_upload).value(),
                              std::move(rekey).value(),
                              {}};
}

}  // namespace

ReadingWorkspaceFilesState::Started ReadingWorkspaceFilesState::start(
    effects::storage::files::accepted::AcceptedWorkspaceRecord accepted,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Must be read before the record is moved into the state below.
    const auto generation = accepted.snapshot_ring_generation;
    // The snapshot and manifest generations are separate fields, so both are logged; only the
    // snapshot one selects the files to read.
    ORVELLA_LOG_INFO(workspace_files_log_target, "reading accepted workspace ring and outbox",
                     {{"snapshot_ring_generation", generation.value()},
                      {"manifest_ring_generation", accepted.manifest.ring_generation.value()}});
    using Event = ReadingWorkspaceFilesStateEvent;
    // All four reads go out in one command, and the state begins with all four slots in progress,
    // so each needs its answer before the step can finish.
    auto command = runtime::Command<ActiveModelBootstrapEvent>::all(
        read_into<Event::Ring>(directory.ring_file(generation)),
        read_into<Event::Pending>(directory.pending_upload(generation)),
        read_into<Event::Inflight>(directory.inflight_upload(generation)),
        read_into<Event::Rekey>(directory.rekey()));
    // The directory is kept so that later answers can rebuild the path of a damaged file.
    return {ReadingWorkspaceFilesState(std::move(accepted), directory), std::move(command)};
}

// Stores one answer in its slot, then returns arm 0 while any slot is open and arm 1 after the
// last. With ring and pending answered, for example, the state is still returned to wait for the
// other two.
ReadingWorkspaceFilesState::Updated ReadingWorkspaceFilesState::update(
    ReadingWorkspaceFilesState state, ReadingWorkspaceFilesStateEvent event) {
    using Event = ReadingWorkspaceFilesStateEvent;
    orvella::visit(
        [&state](auto& answer) {
            using Case = std::remove_cvref_t<decltype(answer)>;
            auto response = std::move(answer.response);
            const auto generation = state.ring_generation();
            const auto& directory = state.directory_;
            if constexpr (std::is_same_v<Case, Event::Ring>) {
                // A true return marks the file as damaged. The ring slot has no empty value,
                // unlike the three optional ones, so the required form of the read is used.
                if (readiness::resolve_storage_read_required<RingFile>(
                        state.ring_, "accepted workspace ring", std::move(response))) {
                    state.note_damaged(directory.ring_file(generation), true);
                }
            } else if constexpr (std::is_same_v<Case, Event::Pending>) {
                if (readiness::resolve_storage_read_optional<WorkspaceUploadRecord>(
                        state.pending_, "pending workspace upload", std::move(response))) {
                    // A damaged upload is noted alone: false leaves the accepted workspace out of
                    // the list. The in-flight upload is treated the same way.
                    state.note_damaged(directory.pending_upload(generation), false);
                }
            } else if constexpr (std::is_same_v<Case, Event::Inflight>) {
                if (readiness::resolve_storage_read_optional<WorkspaceUploadRecord>(
                        state.inflight_, "inflight workspace upload", std::move(response))) {
                    state.note_damaged(directory.inflight_upload(generation), false);
                }
            } else if (readiness::resolve_storage_read_optional<WorkspaceRekeyTransition>(
                           state.rekey_, "workspace rekey transition", std::move(response))) {
                state.note_damaged(directory.rekey(), true);
            }
        },
        event.value);
    if (state.is_pending()) {
        return Updated(std::in_place_index<0>, std::move(state));
    }
    return Updated(std::in_place_index<1>, std::move(state).finish());
}

void ReadingWorkspaceFilesState::note_damaged(effects::storage::path::StorageFilePath file,
                                              bool takes_accepted) {
    // The damaged file goes in ahead of the accepted workspace. The search below keeps the latter
    // from being listed twice: a bad ring and then a bad re-key file give ring, accepted, re-key.
    damaged_.push_back(std::move(file));
    const effects::storage::path::StorageFilePath accepted = directory_.accepted_workspace();
    if (takes_accepted && std::ranges::find(damaged_, accepted) == damaged_.end()) {
        damaged_.push_back(accepted);
    }
}

// A failed read also closes its slot, so one failure does not end the step early and the damaged
// list covers all four answers.
bool ReadingWorkspaceFilesState::is_pending() const {
    return ring_.is_in_progress() || pending_.is_in_progress() || inflight_.is_in_progress() ||
           rekey_.is_in_progress();
}

ReadingWorkspaceFilesTransition ReadingWorkspaceFilesState::finish() && {
    // The record and slots are used up here, while the damaged list stays in the state for the
    // failure below.
    auto materials = checked_materials(std::move(accepted_), take(ring_), take(pending_),
                                       take(inflight_), take(rekey_));
    if (!materials) {
        ORVELLA_LOG_WARN(workspace_files_log_target, "failing accepted workspace file recovery",
                         {{"reason", materials.error()}});
        // The reason names the first failed check, whereas the list holds each damaged file noted,
        // so the two need not speak of the same file.
        return {ReadingWorkspaceFilesTransition::Failed{std::move(materials).error(),
                                                        std::move(damaged_)}};
    }
    ORVELLA_LOG_INFO(
        workspace_files_log_target, "resolved accepted workspace files",
        {{"snapshot_ring_generation", materials->accepted.snapshot_ring_generation.value()},
         {"manifest_ring_generation", materials->accepted.manifest.ring_generation.value()},
         {"has_pending", materials->pending_upload.has_value()},
         {"has_inflight", materials->inflight_upload.has_value()},
         {"has_rekey", materials->rekey_transition.has_value()}});
    return {ReadingWorkspaceFilesTransition::Ready{std::move(materials).value()}};
}

Result<std::optional<WorkspaceUpload>, std::string> validate_upload_record(
    WorkspaceUploadPhase phase, api::ring::RingGeneration generation,
    std::optional<WorkspaceUploadRecord> record) {
    if (!record) {
        return std::optional<WorkspaceUpload>();
    }
    const auto& metadata = record->upload.metadata;
    // Both the phase and the generation must agree with the path the record was read from. An
    // in-flight record under the pending path fails, and so does a pending one based on generation
    // 4 when 5 is expected.
    if (metadata.phase != phase || metadata.basis.ring_generation != generation) {
        return Unexpected(std::string(effects::document::to_string(phase)) +
                          " workspace upload does not match its storage location");
    }
    return std::optional<WorkspaceUpload>(std::move(record->upload));
}

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::reading_workspace_files
   // reading_stored_workspace_files::reading_workspace_files
