// The largest line and event of the client's event stream. The server sends comment lines
// (": open", ": keepalive") and pokes ("event: poke", "data: {}"); a line or an event far past
// those is not the server's, and the shell ends the stream at it before reading on.
#pragma once

#include <cstddef>

namespace orvella::effects::sse::bounds {

inline constexpr std::size_t largest_line_bytes = 4096;
inline constexpr std::size_t largest_event_bytes = 16384;

}  // namespace orvella::effects::sse::bounds
