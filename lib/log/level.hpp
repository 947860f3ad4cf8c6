// Record levels, from most to least verbose.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::log {

enum class Level { trace, debug, info, warn, error };

// "trace", "debug", "info", "warn", "error".
std::string_view level_name(Level level);

// Reads a level name, ignoring ASCII case; nothing for any other text.
std::optional<Level> parse_level(std::string_view text);

}  // namespace orvella::log
