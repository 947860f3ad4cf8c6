// The server's notion of now, replaceable so tests can move time instead of waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace orvella::devserver {

using Clock = std::function<std::chrono::system_clock::time_point()>;

inline Clock system_clock() {
    return [] { return std::chrono::system_clock::now(); };
}

inline std::int64_t unix_seconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace orvella::devserver
