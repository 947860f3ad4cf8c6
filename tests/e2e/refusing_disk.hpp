// A disk that refuses writes as a full disk or an unwritable folder does, in the shell's words,
// and what the window says of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/view/authenticated/active/ready/workspace_conductor_sync_status.hpp"
#include "tests/e2e/scenario.hpp"

namespace orvella::e2e {

using view::authenticated::active::ready::workspace_conductor_sync_status::
    WorkspaceConductorSyncStatusViewModel;

struct RefusingDisk {
    std::string name;
    // The shell's words for the failure, in its locale, and the kind it tells beside them.
    std::string words;
    effects::storage::StorageFailureKind kind;
    WorkspaceConductorSyncStatusViewModel status;
};

// Full disks and quotas, read-only folders and folders without permission, one in German.
const std::vector<RefusingDisk>& refusing_disks();
// The first full disk and the first read-only folder.
std::vector<RefusingDisk> full_and_read_only();

// What the sidebar says of saving and syncing; none while no workspace is open.
std::optional<WorkspaceConductorSyncStatusViewModel> sync_status(ScriptedShell& shell);

// The writes a disk refuses, while `refusing` holds, counted.
struct RefusedWrites {
    std::shared_ptr<bool> refusing = std::make_shared<bool>(true);
    std::shared_ptr<int> count = std::make_shared<int>(0);
};

// The device's disk refuses, as `disk`, the writes whose path `refused` picks; `writes` shares
// the switch and the count with another device's.
RefusedWrites refuse_writes(ScriptedShell& shell, const RefusingDisk& disk,
                            std::function<bool(const std::string&)> refused,
                            RefusedWrites writes = {});

// Lets both devices' time run until the disk refused one of the writes; false once neither
// device's view changed for ten seconds of their clocks and half a minute of real time.
bool comes_to_refuse(ScriptedShell& first, ScriptedShell& second, const RefusedWrites& writes);

}  // namespace orvella::e2e
