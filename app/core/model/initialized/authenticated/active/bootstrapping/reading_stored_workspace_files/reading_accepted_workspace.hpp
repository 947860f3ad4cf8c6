// The first step of reading the stored workspace files: the accepted workspace record decides
// between a warm start (found), a cold one (not found) and a failed bootstrap (unreadable).
#pragma once

#include <string>
#include <utility>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::reading_accepted_workspace {

using effects::storage::files::accepted::AcceptedWorkspaceRecord;

struct ReadingAcceptedWorkspaceTransition {
    struct Found {
        AcceptedWorkspaceRecord record;
        friend bool operator==(const Found&, const Found&) = default;
    };
    struct NotFound {
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };
    struct Unreadable {
        std::string reason;
        // The bytes were read but do not decode: reading again cannot help.
        bool damaged = false;
        friend bool operator==(const Unreadable&, const Unreadable&) = default;
    };
    Variant<Found, NotFound, Unreadable> value;
    friend bool operator==(const ReadingAcceptedWorkspaceTransition&,
                           const ReadingAcceptedWorkspaceTransition&) = default;
};

class ReadingAcceptedWorkspaceState {
  public:
    using Started =
        std::pair<ReadingAcceptedWorkspaceState, runtime::Command<ActiveModelBootstrapEvent>>;

    // Asks for one read of "accepted.workspace".
    static Started start(const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // One request, one answer: always completes.
    static ReadingAcceptedWorkspaceTransition update(
        ReadingAcceptedWorkspaceState state,
        effects::storage::response::StorageReadResponse response);

    // The record's path, which prefixes the failure text.
    const std::string& path_text() const { return path_text_; }

  private:
    explicit ReadingAcceptedWorkspaceState(std::string path_text)
        : path_text_(std::move(path_text)) {}

    std::string path_text_;
};

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::reading_accepted_workspace
   // reading_stored_workspace_files::reading_accepted_workspace
