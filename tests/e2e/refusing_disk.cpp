/*
 * Scripts a device's storage so that chosen writes fail with a given disk's words and failure
 * kind, and runs two devices until one such write has failed. The table of disks pairs each
 * failure with the status a test expects in the sidebar. The installed script and the caller share
 * one switch and one counter: a test installs the script, waits for the count to leave zero, then
 * turns the switch off to let writes through.
 */
#include "tests/e2e/refusing_disk.hpp"

#include <chrono>
#include <utility>

#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/storage/response.hpp"
#include "tests/e2e/device_progress.hpp"
#include "tests/e2e/devices.hpp"

namespace orvella::e2e {

using effects::storage::StorageFailureKind;
using Status = WorkspaceConductorSyncStatusViewModel;

const std::vector<RefusingDisk>& refusing_disks() {
    static const std::vector<RefusingDisk> cases{
        {"full disk", "No space left on device", StorageFailureKind::DiskFull, Status::DiskFull},
        {"full quota", "Disk quota exceeded", StorageFailureKind::DiskFull, Status::DiskFull},
        {"read-only folder", "Read-only file system", StorageFailureKind::NotWritable,
         Status::CannotSave},
        {"folder without permission", "Permission denied", StorageFailureKind::NotWritable,
         Status::CannotSave},
        {"full disk in the locale's words", "Auf dem Gerät ist kein Speicherplatz mehr verfügbar",
         StorageFailureKind::DiskFull, Status::DiskFull},
    };
    return cases;
}

// Picks by position, so the table's order matters: a row inserted before the third would change
// which disks the tests run against.
std::vector<RefusingDisk> full_and_read_only() {
    return {refusing_disks()[0], refusing_disks()[2]};
}

std::optional<Status> sync_status(ScriptedShell& shell) {
    const auto view = shell.view();
    const auto* workspace = workspace_of(view);
    return workspace == nullptr ? std::nullopt : workspace->sidebar.status.sync_status;
}

RefusedWrites refuse_writes(ScriptedShell& shell, const RefusingDisk& disk,
                            std::function<bool(const std::string&)> refused, RefusedWrites writes) {
    using effects::storage::response::StorageResponse;
    // The script copies the shared pointers, not their values, so clearing the switch later still
    // reaches it, and two devices given the same writes add to one count.
    shell.script_storage(
        [writes, refused = std::move(refused), words = disk.words, kind = disk.kind](
            const effects::storage::StorageRequest& request) -> std::optional<StorageResponse> {
            const auto* write =
                orvella::get_if<effects::storage::StorageRequest::Write>(&request.value);
            // The switch is read first: once it is off, the path predicate is no longer called.
            // Reads and other requests are neither refused nor counted.
            if (!*writes.refusing || write == nullptr || !refused(write->path.value)) {
                return std::nullopt;
            }
            ++*writes.count;
            return StorageResponse{StorageResponse::Error{words, kind}};
        });
    return writes;
}

bool comes_to_refuse(ScriptedShell& first, ScriptedShell& second, const RefusedWrites& writes) {
    using namespace std::chrono_literals;
    constexpr auto step = 100ms;
    DeviceProgress progress(first, second, 10s, 30s);
    // The first check reports no time moved, each later one the 100ms just advanced. A count
    // already above zero returns true without moving either clock, so a repeated wait needs fresh
    // writes.
    for (auto moved = 0ms; *writes.count == 0; moved = step) {
        if (progress.stalled(moved)) {
            return false;
        }
        first.advance(step);
        second.advance(step);
    }
    return true;
}

}  // namespace orvella::e2e
