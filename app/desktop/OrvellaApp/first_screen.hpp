// Quits the application once the sign-in window has drawn its first screen that takes input (the
// e-mail entry, or the workspace of a stored session): what the launch benchmark times.
#pragma once

namespace orvella::app {

// Installs the watch on the running Qt application; call once, before the event loop starts.
// Without such a screen within ten seconds the application exits with status 1.
void quit_after_first_screen();

}  // namespace orvella::app
