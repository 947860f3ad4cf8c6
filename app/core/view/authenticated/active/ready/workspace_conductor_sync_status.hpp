// How far the open workspace's sync has come, as the sidebar shows it.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_conductor_sync_status {

enum class WorkspaceConductorSyncStatusViewModel : std::uint32_t {
    Synced,
    Saving,
    Syncing,
    Rekeying,
    WaitingForRingRefresh,
    Failed,
    // What is changed cannot be stored: the disk is full, or the data folder is not writable.
    DiskFull,
    CannotSave,
    // Synced, but changes another device pushed do not open on this one and are kept out.
    Unreadable,
    // The server keeps contradicting what this device accepted; its changes are kept here.
    ServerDisagrees,
};

}  // namespace orvella::view::authenticated::active::ready::workspace_conductor_sync_status

ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::workspace_conductor_sync_status::
                      WorkspaceConductorSyncStatusViewModel,
                  "WorkspaceConductorSyncStatusViewModel", Synced, Saving, Syncing, Rekeying,
                  WaitingForRingRefresh, Failed, DiskFull, CannotSave, Unreadable, ServerDisagrees);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_conductor_sync_status::
                         WorkspaceConductorSyncStatusViewModel);
