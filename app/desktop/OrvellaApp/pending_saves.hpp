// Quitting must not lose what the person just did: the open workspace writes each change to the
// device's disk through several turns of the core and its executors, so the application lets
// those turns run before it ends.
#pragma once

#include <chrono>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/core/view/view_model.hpp"

namespace orvella::app {

// Whether the open workspace has a change not yet on the device's disk.
bool workspace_saving(const view::ViewModel& view);

// Runs the event loop until the core's workspace has saved everything or `limit` has passed,
// reading the view model the core last rendered: every change of the sync status renders.
void finish_pending_saves(const capabilities::Core& core, std::chrono::milliseconds limit);

}  // namespace orvella::app
