/*
 * Fills the sidebar footer's record from the connection status and an optional sync status. The
 * connection label comes from the session's own labelling, the sync label from a catalog key
 * chosen by sync_label_key. A reported sync state brings its cursor along even when its label is
 * held back.
 */
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_status.hpp"

#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

// There is no default case, so a compiler that checks enum switches can point out a status added
// later. Failed leaves the switch and shares the closing return, which also catches a value
// outside the enumerators.
std::string_view sync_label_key(WorkspaceConductorSyncStatusViewModel status) {
    switch (status) {
        case WorkspaceConductorSyncStatusViewModel::Synced:
            return "active.sidebar.sync.synced";
        case WorkspaceConductorSyncStatusViewModel::Saving:
            return "active.sidebar.sync.saving";
        case WorkspaceConductorSyncStatusViewModel::Syncing:
            return "active.sidebar.sync.syncing";
        case WorkspaceConductorSyncStatusViewModel::Rekeying:
            return "active.sidebar.sync.rekeying";
        case WorkspaceConductorSyncStatusViewModel::WaitingForRingRefresh:
            return "active.sidebar.sync.waiting_for_ring_refresh";
        case WorkspaceConductorSyncStatusViewModel::DiskFull:
            return "active.sidebar.sync.disk_full";
        case WorkspaceConductorSyncStatusViewModel::CannotSave:
            return "active.sidebar.sync.cannot_save";
        case WorkspaceConductorSyncStatusViewModel::Unreadable:
            return "active.sidebar.sync.unreadable";
        case WorkspaceConductorSyncStatusViewModel::ServerDisagrees:
            return "active.sidebar.sync.server_disagrees";
        case WorkspaceConductorSyncStatusViewModel::Failed:
            break;
    }
    return "active.sidebar.sync.failed";
}

}  // namespace

SidebarStatusViewModel sidebar_status_view_model(
    cloud_session::ConnectionStatusViewModel connection,
    std::optional<WorkspaceConductorSyncStatusViewModel> sync, std::uint32_t cursor,
    localization::Locale locale) {
    // Filled by position in the struct's field order; label and cursor of the sync start absent
    // and stay so when no sync is reported.
    SidebarStatusViewModel status{connection,
                                  session_label(localization::as_ref(locale), connection), sync,
                                  std::nullopt, std::nullopt};
    if (sync) {
        status.sync_cursor = cursor;
        // "Synced" is what the server last confirmed; without a connection the device cannot
        // know it still holds, so the connection's own label speaks alone.
        if (*sync == WorkspaceConductorSyncStatusViewModel::Synced &&
            connection != cloud_session::ConnectionStatusViewModel::Online) {
            // With Synced, Connecting and cursor 7, the record holds the status and the 7 but no
            // sync_label. Saving while Connecting does get its label.
            return status;
        }
        status.sync_label = components::catalog_text(sync_label_key(*sync), locale);
    }
    return status;
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
