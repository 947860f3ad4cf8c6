// The limits a careful service applies; server/README.md explains each. Tests shorten them.
#pragma once

#include <chrono>
#include <cstdint>

#include "server/http/limits.hpp"

namespace orvella::devserver {

struct Policy {
    std::chrono::seconds code_lifetime{600};
    std::uint32_t code_attempts = 5;
    // The shortest wait between two codes for the same address and purpose.
    std::chrono::seconds code_interval{30};
    std::chrono::seconds registration_token_lifetime{900};
    std::chrono::seconds client_token_lifetime{std::chrono::hours(24 * 90)};
    std::chrono::seconds deletion_token_lifetime{600};
    std::chrono::seconds challenge_lifetime{600};
    std::chrono::milliseconds keepalive_interval{15'000};
    // Encrypted bytes an account may keep in versions and assets together.
    std::uint64_t storage_quota_bytes = 256ull << 20;
    // Connections, request deadlines and sizes; the body cap among them.
    http::Limits http;
    // Changes a ring generation may gather after its latest snapshot before a further change is
    // refused with snapshotRequired and a snapshot on the same ring is taken instead; 0 never
    // asks for one.
    std::uint32_t snapshot_after_changes = 0;
    // Event streams of one account, whatever its clients.
    std::size_t streams_per_account = 16;
    // Wrong codes one peer may send: a bucket of this many, refilled one per interval.
    std::uint32_t wrong_codes_per_peer = 10;
    std::chrono::seconds wrong_code_refill{6};
    // Codes sent to one address and purpose, by whatever peers: a bucket of this many, refilled
    // one per interval.
    std::uint32_t codes_per_address = 5;
    std::chrono::seconds code_refill{30};
};

}  // namespace orvella::devserver
