// Quits the application once it has drawn its first screen that takes input (the e-mail entry, or
// for a stored session its workspace, onboarding or locked screen): what the launch benchmark
// times.
#pragma once

#include <QString>

namespace orvella::app {

// Whether a widget of this identifier is the first element of a screen that takes input.
bool starts_first_screen(const QString& identifier);

// Installs the watch on the running Qt application; call once, before the event loop starts.
// Without such a screen within ten seconds the application exits with status 1.
void quit_after_first_screen();

}  // namespace orvella::app
