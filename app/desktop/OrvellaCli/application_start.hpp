// Brings up the application for a call from the client: when nobody owns its bus name yet, the
// bus starts it through its activation file, and the client waits a bounded time for the name to
// appear rather than saying it is not running.
#pragma once

#include <QDBusConnection>
#include <chrono>
#include <optional>
#include <string>

namespace orvella::cli {

// Long enough for a cold start that opens the workspace; short enough that a start that hangs
// is reported while the person still waits for it.
inline constexpr std::chrono::seconds start_bound{25};

// None once the application owns its name; else what stopped it, in words that say what to do.
std::optional<std::string> start_application(QDBusConnection& bus,
                                             std::chrono::milliseconds bound = start_bound);

}  // namespace orvella::cli
