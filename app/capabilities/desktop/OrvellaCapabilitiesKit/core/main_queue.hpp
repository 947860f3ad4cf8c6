// The main thread's queue: a posted function runs on a later turn of the Qt event loop, after
// everything posted before it.
#pragma once

#include <functional>

namespace orvella::capabilities {

// Safe from any thread once the application object exists.
void post_to_main(std::function<void()> work);

}  // namespace orvella::capabilities
