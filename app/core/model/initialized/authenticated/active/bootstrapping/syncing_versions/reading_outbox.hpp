// The cold start's first step: the pending and in-flight uploads this device stored for the ring
// generation it downloads, read together so the download carries the changes the server has not
// accepted instead of leaving them to be overwritten by the next save.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions {

class ReadingOutboxState {
  public:
    using Started = std::pair<ReadingOutboxState, runtime::Command<ActiveModelBootstrapEvent>>;
    // The uploads to carry, or why the start stops: a damaged upload names its file to be set
    // aside.
    using Read =
        Result<workspace_sync::workspace_versions_download::StoredUploads, failed::FailureReason>;
    // Still waiting, or both answered.
    using Updated = Variant<ReadingOutboxState, Read>;

    static Started start(const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
                         api::ring::RingGeneration generation);
    // Takes the answers to its two reads; the ring and re-key answers are not its own.
    static Updated update(
        ReadingOutboxState state,
        reading_stored_workspace_files::reading_workspace_files::ReadingWorkspaceFilesStateEvent
            event);

    api::ring::RingGeneration ring_generation() const { return generation_; }

  private:
    using Slot = state_machine::readiness::FallibleOperation<
        std::optional<effects::storage::files::upload::WorkspaceUploadRecord>>;

    ReadingOutboxState(effects::storage::files::layout::WorkspaceDirectoryPath directory,
                       api::ring::RingGeneration generation)
        : directory_(std::move(directory)), generation_(generation) {}

    Read finish() &&;

    effects::storage::files::layout::WorkspaceDirectoryPath directory_;
    api::ring::RingGeneration generation_;
    Slot pending_ = Slot::in_progress();
    Slot inflight_ = Slot::in_progress();
    std::vector<effects::storage::path::StorageFilePath> damaged_;
};

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions
