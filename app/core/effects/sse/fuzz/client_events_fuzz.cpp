// Reads arbitrary bytes as one chunk of the client's event stream: parsing must never crash, and
// a chunk yields no more pokes than it holds complete events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/effects/sse/client_events.hpp"
#include "app/core/effects/sse/event_parser.hpp"

using namespace orvella::effects::sse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto messages = parse_chunk(bytes);
    const auto events =
        command::client::client_stream_events(SseResponse{SseResponse::Chunk{bytes}});
    const std::size_t complete = messages ? messages->size() : 0;
    if (events.size() > complete) {
        std::abort();
    }
    for (const auto event : events) {
        if (event != command::client::ClientSseEvent::Poked) {
            std::abort();
        }
    }
    static_cast<void>(command::client::read_poke(std::string(bytes.begin(), bytes.end())));
    return 0;
}
