// The shell's log: records go to journald under the application's identifier with the category
// "shell"; each record's target names the component that wrote it.
#pragma once

#include <string_view>

namespace orvella::capabilities::log_category {

inline constexpr const char* live_bridge = "live-bridge";
inline constexpr const char* time = "time";
inline constexpr const char* core = "core";
inline constexpr const char* http = "http";
inline constexpr const char* sse = "sse";
inline constexpr const char* secret = "secret";
inline constexpr const char* device = "device";
inline constexpr const char* clipboard = "clipboard";
inline constexpr const char* storage = "storage";
inline constexpr const char* navigation = "navigation";
inline constexpr const char* window = "window";
inline constexpr const char* badge = "badge";

}  // namespace orvella::capabilities::log_category

namespace orvella::capabilities {

// Installs the shell's pipeline once per process (info by default, $ORVELLA_LOG applies).
void install_shell_logging();

// A broken contract between shell and core: one error record, then the process ends.
[[noreturn]] void shell_panic(std::string_view message);

}  // namespace orvella::capabilities
