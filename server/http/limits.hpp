// What one connection and one request may take; server/README.md explains each. Tests shorten
// them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace orvella::devserver::http {

struct Limits {
    // For the head and body of one request together, from its first byte.
    std::chrono::milliseconds request_deadline{30'000};
    // Silence before a request, between requests or within one.
    std::chrono::milliseconds silence{5'000};
    std::size_t most_connections = 768;
    // For a peer that can be told apart (one process).
    std::size_t connections_per_peer = 256;
    std::size_t most_head_bytes = 64 << 10;
    std::uint64_t most_body_bytes = 32ull << 20;
};

}  // namespace orvella::devserver::http
