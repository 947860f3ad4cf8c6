// The main thread's queue: a posted function runs on a later turn of the Qt event loop, after
// everything posted before it.
#pragma once

#include <functional>

namespace orvella::capabilities {

// Safe from any thread while an application object exists; without one the work is dropped.
// Work still waiting when the application object goes away is dropped with it, never run under
// the next one.
void post_to_main(std::function<void()> work);

// Runs, on the main thread and before it returns, every item waiting and whatever those post, until
// none waits: for a quit, which must not leave behind what the core has handed over. The event
// loop otherwise runs one item a turn.
void run_waiting_work();

}  // namespace orvella::capabilities
