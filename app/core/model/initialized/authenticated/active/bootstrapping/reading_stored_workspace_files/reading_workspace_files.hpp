// The second step of reading the stored workspace files: the ring file, the pending and in-flight
// workspace uploads of the accepted ring generation and the re-key transition, read together and
// checked once all four have answered.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/warm_ready_materials.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::reading_workspace_files {

using effects::document::WorkspaceUpload;
using effects::document::WorkspaceUploadPhase;
using effects::storage::files::upload::WorkspaceUploadRecord;

struct ReadingWorkspaceFilesTransition {
    struct Ready {
        WarmReadyMaterials materials;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    struct Failed {
        std::string reason;
        // The files that were read but do not parse, with the files that cannot be used without
        // them, in the order they are to be set aside.
        std::vector<effects::storage::path::StorageFilePath> damaged = {};
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Ready, Failed> value;
    friend bool operator==(const ReadingWorkspaceFilesTransition&,
                           const ReadingWorkspaceFilesTransition&) = default;
};

class ReadingWorkspaceFilesState {
  public:
    using Started =
        std::pair<ReadingWorkspaceFilesState, runtime::Command<ActiveModelBootstrapEvent>>;
    // Still waiting (with an empty command), or finished.
    using Updated = Variant<ReadingWorkspaceFilesState, ReadingWorkspaceFilesTransition>;

    // Issues the four reads at once, all for the record's snapshot ring generation.
    static Started start(effects::storage::files::accepted::AcceptedWorkspaceRecord accepted,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Updated update(ReadingWorkspaceFilesState state, ReadingWorkspaceFilesStateEvent event);

    api::ring::RingGeneration ring_generation() const { return accepted_.snapshot_ring_generation; }

  private:
    template <class T>
    using Slot = state_machine::readiness::FallibleOperation<T>;

    ReadingWorkspaceFilesState(effects::storage::files::accepted::AcceptedWorkspaceRecord accepted,
                               effects::storage::files::layout::WorkspaceDirectoryPath directory)
        : accepted_(std::move(accepted)), directory_(std::move(directory)) {}

    // Notes a damaged file; a damaged ring or re-key file takes the accepted workspace with it,
    // which is then downloaded again.
    void note_damaged(effects::storage::path::StorageFilePath file, bool takes_accepted);
    bool is_pending() const;
    ReadingWorkspaceFilesTransition finish() &&;

    effects::storage::files::accepted::AcceptedWorkspaceRecord accepted_;
    effects::storage::files::layout::WorkspaceDirectoryPath directory_;
    std::vector<effects::storage::path::StorageFilePath> damaged_;
    Slot<effects::storage::files::RingFile> ring_ =
        Slot<effects::storage::files::RingFile>::in_progress();
    Slot<std::optional<WorkspaceUploadRecord>> pending_ =
        Slot<std::optional<WorkspaceUploadRecord>>::in_progress();
    Slot<std::optional<WorkspaceUploadRecord>> inflight_ =
        Slot<std::optional<WorkspaceUploadRecord>>::in_progress();
    Slot<std::optional<effects::document::files::WorkspaceRekeyTransition>> rekey_ =
        Slot<std::optional<effects::document::files::WorkspaceRekeyTransition>>::in_progress();
};

// Reads one of the files; the answer comes back as the event of its case.
template <class Case>
runtime::Command<ActiveModelBootstrapEvent> read_into(
    const effects::storage::path::StorageFilePath& path) {
    return effects::storage::command::read<ActiveModelBootstrapEvent>(
        path, [](effects::storage::response::StorageReadResponse response) {
            return ActiveModelBootstrapEvent{
                ActiveModelBootstrapEvent::ReadingWorkspaceFiles{{Case{std::move(response)}}}};
        });
}

// No record: no upload. A record of the expected phase whose basis is the expected generation:
// its upload. Anything else: "<phase> workspace upload does not match its storage location".
Result<std::optional<WorkspaceUpload>, std::string> validate_upload_record(
    WorkspaceUploadPhase phase, api::ring::RingGeneration generation,
    std::optional<WorkspaceUploadRecord> record);

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::reading_workspace_files
   // reading_stored_workspace_files::reading_workspace_files
