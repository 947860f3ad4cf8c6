// The main thread's queue: a posted function runs on a later turn of the Qt event loop, after
// everything posted before it.
#pragma once

#include <functional>

namespace orvella::capabilities {

// Safe from any thread while an application object exists; without one the work is dropped.
// Work still waiting when the application object goes away is dropped with it, never run under
// the next one.
void post_to_main(std::function<void()> work);

}  // namespace orvella::capabilities
