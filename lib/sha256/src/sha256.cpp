#include "lib/sha256/sha256.hpp"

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

const Blocks& fastest_blocks() {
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

Digest digest_with(const Blocks& blocks, std::span<const std::uint8_t> bytes) {
    State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / 64;
    blocks.compress(state, bytes.data(), whole);

    // The rest, the 0x80 marker, zeros and the length in bits: one block or two.
    std::array<std::uint8_t, 128> tail{};
    const std::size_t rest = bytes.size() % 64;
    if (rest > 0) {
        std::memcpy(tail.data(), bytes.data() + whole * 64, rest);
    }
    tail[rest] = 0x80;
    const std::size_t tail_size = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t{bytes.size()} * 8;
    for (std::size_t index = 0; index < 8; ++index) {
        tail[tail_size - 1 - index] = static_cast<std::uint8_t>(bits >> (8 * index));
    }
    blocks.compress(state, tail.data(), tail_size / 64);

    Digest digest{};
    for (std::size_t word = 0; word < state.size(); ++word) {
        for (std::size_t index = 0; index < 4; ++index) {
            digest[4 * word + index] = static_cast<std::uint8_t>(state[word] >> (24 - 8 * index));
        }
    }
    return digest;
}

}  // namespace orvella::sha256::detail

namespace orvella::sha256 {

Digest digest(std::span<const std::uint8_t> bytes) {
    static const detail::Blocks& fastest = detail::fastest_blocks();
    return detail::digest_with(fastest, bytes);
}

}  // namespace orvella::sha256
