// The server-sent-events text format: lines ending in CR LF, LF or CR; "field: value" lines; an
// event dispatched at each blank line. Each chunk is parsed on its own, so an event left open at
// the end of a chunk is dropped; the shell cuts its chunks at blank lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::effects::sse {

struct SseMessage {
    // "message" when the event names none.
    std::string event;
    // The data lines joined by line feeds.
    std::string data;
    friend bool operator==(const SseMessage&, const SseMessage&) = default;
};

// The complete events of one chunk, in order; a chunk that is not UTF-8 cannot be read.
Result<std::vector<SseMessage>, std::string> parse_chunk(std::span<const std::uint8_t> chunk);

}  // namespace orvella::effects::sse
