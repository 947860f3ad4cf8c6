/*
 * Picks a compression for the processor and runs the streaming hash on top of it. update()
 * compresses whole blocks straight from the input and keeps the remainder in the buffer, whose
 * fill level is derived from the total size; finish() pads that remainder and writes the state out
 * as bytes.
 */
#include "lib/sha256/sha256.hpp"

#include <algorithm>
#include <cstring>

#include "lib/sha256/src/blocks.hpp"

namespace orvella::sha256::detail {

namespace {

#if defined(__x86_64__)
constexpr std::array<Blocks, 3> all_blocks = {{
    {"sha instructions", has_sha_instructions, compress_with_sha_instructions},
    {"vector schedule", has_vector_schedule, compress_with_vector_schedule},
    {"portable", has_portable_code, compress_portably},
}};
#else
constexpr std::array<Blocks, 1> all_blocks = {{
    {"portable", has_portable_code, compress_portably},
}};
#endif

const Blocks& first_available() {
    // The array order decides the choice, so a faster entry must stand before a slower one.
    for (const Blocks& blocks : all_blocks) {
        if (blocks.available()) {
            return blocks;
        }
    }
    return all_blocks.back();
}

}  // namespace

std::span<const Blocks> block_functions() {
    return all_blocks;
}

const Blocks& fastest_blocks() {
    // The processor is probed on the first call and the choice is kept; the reference stays valid
    // because the array is static.
    static const Blocks& fastest = first_available();
    return fastest;
}

}  // namespace orvella::sha256::detail

namespace orvella::sha256 {

Hasher::Hasher() : Hasher(detail::fastest_blocks()) {}

Hasher::Hasher(const detail::Blocks& blocks)
    : blocks_(&blocks), state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

Hasher::~Hasher() {
    // explicit_bzero is not optimised away, as a plain memset on a dying object could be.
    explicit_bzero(state_.data(), sizeof state_);
    explicit_bzero(buffer_.data(), sizeof buffer_);
}

void Hasher::update(std::span<const std::uint8_t> bytes) {
    // An empty span may hold a null pointer, which must not reach memcpy.
    if (bytes.empty()) {
        return;
    }
    const std::size_t buffered = size_ % 64;
    size_ += bytes.size();
    if (buffered > 0) {
        // With 60 bytes buffered and 10 given, 4 complete the block and the other 6 end up at the
        // start of the buffer.
        const std::size_t take = std::min(64 - buffered, bytes.size());
        std::memcpy(buffer_.data() + buffered, bytes.data(), take);
        if (buffered + take < 64) {
            return;
        }
        blocks_->compress(state_, buffer_.data(), 1);
        bytes = bytes.subspan(take);
    }
    const std::size_t whole = bytes.size() / 64;
    if (whole > 0) {
        blocks_->compress(state_, bytes.data(), whole);
    }
    const auto rest = bytes.subspan(whole * 64);
    if (!rest.empty()) {
        std::memcpy(buffer_.data(), rest.data(), rest.size());
    }
}

Digest Hasher::finish() {
    // The rest, the 0x80 marker, zeros and the length in bits: one block or two.
    const std::size_t buffered = size_ % 64;
    buffer_[buffered] = 0x80;
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(buffered) + 1, buffer_.end(), 0);
    // The length needs the last 8 bytes. With 55 buffered, the marker takes byte 55 and the length
    // still fits; with 56 it does not, so a second block carries it.
    if (buffered >= 56) {
        blocks_->compress(state_, buffer_.data(), 1);
        buffer_.fill(0);
    }
    const std::uint64_t bits = size_ * 8;
    for (std::size_t index = 0; index < 8; ++index) {
        // Stores the length big-endian, its lowest byte at index 63.
        buffer_[63 - index] = static_cast<std::uint8_t>(bits >> (8 * index));
    }
    blocks_->compress(state_, buffer_.data(), 1);

    Digest digest{};
    for (std::size_t word = 0; word < state_.size(); ++word) {
        for (std::size_t index = 0; index < 4; ++index) {
            digest[4 * word + index] = static_cast<std::uint8_t>(state_[word] >> (24 - 8 * index));
        }
    }
    return digest;
}

Digest digest(std::span<const std::uint8_t> bytes) {
    Hasher hasher;
    hasher.update(bytes);
    return hasher.finish();
}

}  // namespace orvella::sha256
