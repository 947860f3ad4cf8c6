// Quitting must not lose what the person just did: the open workspace writes each change to the
// device's disk through several turns of the core and its executors, so the application lets
// those turns run before it ends.
#pragma once

#include <chrono>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core_bridge.hpp"
#include "app/core/view/view_model.hpp"

namespace orvella::app {

// Whether the open workspace has a change not yet on the device's disk.
bool workspace_saving(const view::ViewModel& view);

// Runs the event loop until the core's workspace has saved everything or `limit` has passed.
// Reads the core's current view model, not the last one drawn: a save starts without asking for a
// render.
void finish_pending_saves(capabilities::CoreBridge& bridge, std::chrono::milliseconds limit);

}  // namespace orvella::app
