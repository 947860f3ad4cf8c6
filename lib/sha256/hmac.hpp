// HMAC-SHA-256 (RFC 2104), on the same compression as the digest: the age format derives and
// checks every file's keys with it.
#pragma once

#include <span>

#include "lib/sha256/sha256.hpp"

namespace orvella::sha256 {

// The MAC of a message given in parts. Keying hashes the padded key once; a copy of a keyed MAC
// authenticates another message under the same key without hashing it again. Wiped when
// destroyed.
class Hmac {
  public:
    explicit Hmac(std::span<const std::uint8_t> key);
    // On `blocks`, which the processor must have; the tests run every compression this way.
    Hmac(std::span<const std::uint8_t> key, const detail::Blocks& blocks);

    void update(std::span<const std::uint8_t> bytes) { inner_.update(bytes); }
    // The MAC of everything given; the MAC is spent afterwards.
    Digest finish();

  private:
    Hasher inner_;
    Hasher outer_;
};

Digest hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

}  // namespace orvella::sha256
