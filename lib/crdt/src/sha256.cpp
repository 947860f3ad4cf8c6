/*
 * Hashes a byte span by running a 64-byte block compression over the whole blocks and then over a
 * padded tail. The compression is the first table entry the processor supports; where there is
 * none, libsodium does the whole hash. That choice is made on the first call to `sha256` and kept
 * for later ones.
 */
#include "lib/crdt/src/sha256.hpp"

#include <sodium.h>

#include <cstring>

#include "lib/crdt/src/sha256_blocks.hpp"
#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {

namespace {

std::array<std::uint8_t, 32> portable_sha256(std::span<const std::uint8_t> bytes) {
    ensure_sodium();
    std::array<std::uint8_t, 32> digest{};
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    return digest;
}

#if defined(__x86_64__)
// Ordered fastest first, since `fastest_blocks` takes the first entry that is available.
constexpr std::array<Sha256Blocks, 2> block_functions = {{
    {"sha instructions", has_sha_instructions, compress_with_sha_instructions},
    {"vector schedule", has_vector_schedule, compress_with_vector_schedule},
}};
#else
constexpr std::array<Sha256Blocks, 0> block_functions = {};
#endif

// The fastest compression the processor has, or none.
const Sha256Blocks* fastest_blocks() {
    for (const Sha256Blocks& blocks : block_functions) {
        if (blocks.available()) {
            return &blocks;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const Sha256Blocks> sha256_block_functions() {
    return block_functions;
}

std::array<std::uint8_t, 32> sha256_with(const Sha256Blocks& blocks,
                                         std::span<const std::uint8_t> bytes) {
    Sha256State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / 64;
    blocks.compress(state, bytes.data(), whole);

    // The rest, the 0x80 marker, zeros and the length in bits: one block or two.
    std::array<std::uint8_t, 128> tail{};
    const std::size_t rest = bytes.size() % 64;
    // An empty span may have a null data pointer, which `memcpy` must not be given even for zero
    // bytes.
    if (rest > 0) {
        std::memcpy(tail.data(), bytes.data() + whole * 64, rest);
    }
    tail[rest] = 0x80;
    // The marker and the length take 9 bytes: a rest of 55 just fills one block, while 56 needs a
    // second.
    const std::size_t tail_size = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t{bytes.size()} * 8;
    for (std::size_t index = 0; index < 8; ++index) {
        // The length is stored big-endian at the tail's end: 3 bytes of input make 24 bits, so the
        // last byte is 24 and the seven before it are 0.
        tail[tail_size - 1 - index] = static_cast<std::uint8_t>(bits >> (8 * index));
    }
    blocks.compress(state, tail.data(), tail_size / 64);

    std::array<std::uint8_t, 32> digest{};
    for (std::size_t word = 0; word < state.size(); ++word) {
        for (std::size_t index = 0; index < 4; ++index) {
            // Each state word is written high byte first, whatever the processor's own byte order.
            digest[4 * word + index] = static_cast<std::uint8_t>(state[word] >> (24 - 8 * index));
        }
    }
    return digest;
}

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes) {
    static const Sha256Blocks* const fastest = fastest_blocks();
    return fastest != nullptr ? sha256_with(*fastest, bytes) : portable_sha256(bytes);
}

}  // namespace orvella::crdt::detail
