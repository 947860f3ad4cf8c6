// Quitting must not lose what the person just did: the open workspace writes each change to the
// device's disk through several turns of the core and its executors, so the application lets
// those turns run before it ends. Text typed into a journal entry in the last second is not a
// change yet (the core saves it a second after the last keystroke), so it is handed over first.
#pragma once

#include <chrono>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::app {

// Whether the open workspace has a change not yet on the device's disk.
bool workspace_saving(const view::ViewModel& view);

// The events that have the journal entry form the tasks screen shows save its texts at once; none
// while no such form is shown.
std::vector<Event> pending_text_flushes(const view::ViewModel& view);

// Runs the event loop until the core's workspace has saved everything or `limit` has passed,
// reading the view model the core last rendered: every change of the sync status renders.
void finish_pending_saves(const capabilities::Core& core, std::chrono::milliseconds limit);

}  // namespace orvella::app
