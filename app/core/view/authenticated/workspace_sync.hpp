// The open workspace's sync cursor and status, carried by the signed-in record while it is open.
#pragma once

#include <cstdint>

#include "app/core/view/authenticated/active/ready/workspace_conductor_sync_status.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_conductor_sync_status {

struct WorkspaceSyncViewModel {
    std::uint32_t cursor = 0;
    WorkspaceConductorSyncStatusViewModel status = WorkspaceConductorSyncStatusViewModel::Synced;
    friend bool operator==(const WorkspaceSyncViewModel&, const WorkspaceSyncViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_conductor_sync_status

ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::active::ready::
                            workspace_conductor_sync_status::WorkspaceSyncViewModel);
