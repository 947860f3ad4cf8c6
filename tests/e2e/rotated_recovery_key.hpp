// The recovery key rotated on a device as a person rotates it: the steps up to confirming the
// replacement, and how the rotation is seen to complete once both devices follow the new ring.
#pragma once

#include <functional>
#include <string>

#include "app/core/view/wire.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/server_fault_table.hpp"

namespace orvella::e2e {

// Rotates the recovery key on `shell` up to confirming the replacement, proving `current`: the
// replacement.
std::string rotate_recovery_key(ScriptedShell& shell, LocalServer& server,
                                const std::string& current);

// Answers the next `times` pushes of a re-keyed snapshot with the fault; every other request
// reaches the server.
ScriptedShell::HttpScript faulty_snapshot_push(Fault fault, int times);
// A push of a re-keyed snapshot hangs on the shell.
bool holds_hung_snapshot_push(const ScriptedShell& shell);

// The rotation's workflow shows that it completed.
bool rotation_completed(const view::ViewModel& view);

// Waits until the rotation on `rotating` completes and `done` holds with both devices synced,
// then acknowledges the rotation: true once the rotating device shows its workspace alone again.
bool completes_rotation(ScriptedShell& rotating, ScriptedShell& other,
                        const std::function<bool()>& done);

}  // namespace orvella::e2e
