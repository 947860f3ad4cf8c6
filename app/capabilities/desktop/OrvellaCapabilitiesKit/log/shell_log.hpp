// The shell's log: records go to journald under the application's identifier with the category
// "shell"; each record's target names the component that wrote it, as a module path that
// $ORVELLA_LOG can select (ORVELLA_LOG=info,shell::http=debug).
#pragma once

#include <string_view>

namespace orvella::capabilities::log_category {

inline constexpr const char* live_bridge = "shell::live_bridge";
inline constexpr const char* time = "shell::time";
inline constexpr const char* core = "shell::core";
inline constexpr const char* http = "shell::http";
inline constexpr const char* sse = "shell::sse";
inline constexpr const char* secret = "shell::secret";
inline constexpr const char* device = "shell::device";
inline constexpr const char* clipboard = "shell::clipboard";
inline constexpr const char* storage = "shell::storage";
inline constexpr const char* navigation = "shell::navigation";
inline constexpr const char* window = "shell::window";
inline constexpr const char* badge = "shell::badge";
inline constexpr const char* integration = "shell::integration";

}  // namespace orvella::capabilities::log_category

namespace orvella::capabilities {

// Installs the shell's pipeline once per process (info by default, $ORVELLA_LOG applies).
void install_shell_logging();

// A broken contract between shell and core: one error record, then the process ends.
[[noreturn]] void shell_panic(std::string_view message);

}  // namespace orvella::capabilities
