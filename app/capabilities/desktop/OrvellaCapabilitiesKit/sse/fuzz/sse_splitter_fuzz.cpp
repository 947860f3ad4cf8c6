// Whatever the stream's bytes and however they are cut into packets, the splitter yields the same
// events, each ending with a blank line and none beyond the bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_splitter.hpp"

namespace {

using Chunks = std::vector<std::vector<std::uint8_t>>;

// Both bounds are small, so an input of a few dozen bytes can already go past either of them.
constexpr std::size_t bound = 64;
constexpr std::size_t line_bound = 24;

bool ends_with_blank_line(const std::vector<std::uint8_t>& chunk) {
    const auto n = chunk.size();
    return (n >= 2 && chunk[n - 1] == '\n' && chunk[n - 2] == '\n') ||
           (n >= 3 && chunk[n - 1] == '\n' && chunk[n - 2] == '\r' && chunk[n - 3] == '\n');
}

// Feeds `bytes` in packets of `packet` bytes; stops at the first refusal.
Chunks split(std::span<const std::uint8_t> bytes, std::size_t packet, bool& refused) {
    orvella::capabilities::sse::SseSplitter splitter({line_bound, bound});
    Chunks chunks;
    refused = false;
    // The last packet is cut to what is left: 10 bytes in packets of 4 are fed as 4, 4 and 2.
    // Events emitted before a refusal stay in the result.
    for (std::size_t at = 0; at < bytes.size() && !refused; at += packet) {
        refused = !splitter.feed(bytes.subspan(at, std::min(packet, bytes.size() - at)),
                                 [&](std::vector<std::uint8_t> chunk) {
                                     chunks.push_back(std::move(chunk));
                                     return true;
                                 });
    }
    return chunks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks a packet size from 1 to 7 and is not part of the stream: 9 gives 9 % 7
    // + 1 = 3.
    const std::size_t packet = data[0] % 7 + 1;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    bool whole_refused = false;
    bool packets_refused = false;
    // A packet longer than the input puts all of it in one feed.
    const auto whole = split(bytes, bytes.size() + 1, whole_refused);
    const auto packets = split(bytes, packet, packets_refused);
    if (whole != packets || whole_refused != packets_refused) {
        std::abort();
    }
    for (const auto& chunk : whole) {
        // One byte over the bound is allowed because the line feed that completes an event is
        // emitted before the event's size is tested: 64 bytes may be held, and the closing line
        // feed makes 65.
        if (chunk.size() > bound + 1 || !ends_with_blank_line(chunk)) {
            std::abort();
        }
        std::size_t line = 0;
        for (const auto byte : chunk) {
            line = byte == '\n' ? 0 : line + 1;
            // The bound of 24 counts the line feed, so a completed line has at most 23 bytes
            // before it.
            if (line >= line_bound) {
                std::abort();
            }
        }
    }
    return 0;
}
