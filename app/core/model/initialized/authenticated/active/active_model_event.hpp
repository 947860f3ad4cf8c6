// The active model's event: the workspace bootstrap's steps, or the ready model's event.
#pragma once

#include <memory>

#include "app/core/effects/storage/response.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/events.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_sync::workspace_versions_download {
struct WorkspaceVersionsDownloadEvent;
}  // namespace orvella::workspace_sync::workspace_versions_download

namespace orvella::model::initialized::authenticated::active {

namespace bootstrapping {

namespace hydrating {
struct HydratingStateEvent;
}  // namespace hydrating

// The steps of the workspace bootstrap. Only the first crosses the bridge, and the core makes
// it itself from the storage answer.
struct ActiveModelBootstrapEvent {
    struct AcceptedWorkspaceRead {
        effects::storage::response::StorageReadResponse response;
        friend bool operator==(const AcceptedWorkspaceRead&,
                               const AcceptedWorkspaceRead&) = default;
    };
    struct ReadingWorkspaceFiles {
        reading_stored_workspace_files::reading_workspace_files::ReadingWorkspaceFilesStateEvent
            event;
        friend bool operator==(const ReadingWorkspaceFiles&,
                               const ReadingWorkspaceFiles&) = default;
    };
    struct DiscoveringAssets {
        reading_stored_workspace_files::discovering_assets::DiscoveringAssetsStateEvent event;
        friend bool operator==(const DiscoveringAssets&, const DiscoveringAssets&) = default;
    };
    // The document worker's answer to the warm hydrate, behind a pointer so this header does not
    // compile the workspace document.
    struct Hydrating {
        std::shared_ptr<const hydrating::HydratingStateEvent> event;
        friend bool operator==(const Hydrating&, const Hydrating&) = default;
    };
    // An answer of the cold start's versions download, behind a pointer for the same reason.
    struct WorkspaceVersionsDownload {
        std::shared_ptr<
            const workspace_sync::workspace_versions_download::WorkspaceVersionsDownloadEvent>
            event;
        friend bool operator==(const WorkspaceVersionsDownload&,
                               const WorkspaceVersionsDownload&) = default;
    };
    Variant<AcceptedWorkspaceRead, ReadingWorkspaceFiles, DiscoveringAssets, Hydrating,
            WorkspaceVersionsDownload>
        value;
    friend bool operator==(const ActiveModelBootstrapEvent&,
                           const ActiveModelBootstrapEvent&) = default;
};

}  // namespace bootstrapping

// The event of the open workspace, routed by the active model's state.
struct ActiveModelEvent {
    struct Bootstrap {
        bootstrapping::ActiveModelBootstrapEvent event;
        friend bool operator==(const Bootstrap&, const Bootstrap&) = default;
    };
    struct Ready {
        wire::Boxed<ready::ReadyActiveModelEvent> event;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    Variant<Bootstrap, Ready> value;
    friend bool operator==(const ActiveModelEvent&, const ActiveModelEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticated::active

ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::active::bootstrapping::ActiveModelBootstrapEvent,
    "ActiveModelBootstrapEvent", 1, acceptedWorkspaceRead, ReadingWorkspaceFiles, DiscoveringAssets,
    Hydrating, WorkspaceVersionsDownload);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ActiveModelEvent,
                     "ActiveModelEvent", 2, bootstrap, ready);
