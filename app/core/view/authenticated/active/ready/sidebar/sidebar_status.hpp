// The foot of the sidebar: the connection to the server and what the workspace sync is doing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_conductor_sync_status.hpp"
#include "app/core/view/authenticated/cloud_session.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

using workspace_conductor_sync_status::WorkspaceConductorSyncStatusViewModel;

struct SidebarStatusViewModel {
    cloud_session::ConnectionStatusViewModel connection_status =
        cloud_session::ConnectionStatusViewModel::Connecting;
    // Absent while online.
    std::optional<std::string> connection_label;
    // Absent when no sync state is reported; the cursor is present exactly when it is.
    std::optional<WorkspaceConductorSyncStatusViewModel> sync_status;
    // The sync state's label; none for `synced` while the connection is not online.
    std::optional<std::string> sync_label;
    std::optional<std::uint32_t> sync_cursor;
    friend bool operator==(const SidebarStatusViewModel&, const SidebarStatusViewModel&) = default;
};

// The connection's label as the session shows it; the sync's label and `cursor` only when `sync`
// is reported, and "Synced" only while online.
SidebarStatusViewModel sidebar_status_view_model(
    cloud_session::ConnectionStatusViewModel connection,
    std::optional<WorkspaceConductorSyncStatusViewModel> sync, std::uint32_t cursor,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::sidebar

ORVELLA_WIRE_DEBUG_SAFE(
    orvella::view::authenticated::active::ready::sidebar::SidebarStatusViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarStatusViewModel);
