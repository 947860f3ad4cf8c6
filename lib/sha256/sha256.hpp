// SHA-256, which names every change of a document, checks every durable record and keys the age
// format's HMACs. A load hashes every change it reads and a pull hashes the whole accepted
// workspace record, so the hash runs on the processor's SHA instructions where it has them
// (several times faster than portable code), else on AVX2 and BMI2 (a fifth faster, and 40% fewer
// instructions: the rounds are one chain that vectors cannot split).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvella::sha256 {

namespace detail {
struct Blocks;
}  // namespace detail

using Digest = std::array<std::uint8_t, 32>;

Digest digest(std::span<const std::uint8_t> bytes);

// The digest of bytes given in parts. Its state is wiped when destroyed, since HMAC keys pass
// through it; a copy carries on from the same point, so a keyed prefix is hashed once.
class Hasher {
  public:
    Hasher();
    // On `blocks`, which the processor must have; the tests run every compression this way.
    explicit Hasher(const detail::Blocks& blocks);
    Hasher(const Hasher&) = default;
    Hasher& operator=(const Hasher&) = default;
    ~Hasher();

    void update(std::span<const std::uint8_t> bytes);
    // The digest of everything given; the hasher is spent afterwards.
    Digest finish();

  private:
    const detail::Blocks* blocks_;
    std::array<std::uint32_t, 8> state_;
    // The bytes given beyond the last whole block.
    std::array<std::uint8_t, 64> buffer_{};
    std::uint64_t size_ = 0;
};

}  // namespace orvella::sha256
