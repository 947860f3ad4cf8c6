/*
 * Compresses blocks without special instructions: it expands 16 big-endian words to 64, adds the
 * round constants and hands them to run_rounds, which folds the block into the working state.
 */
#include <bit>

#include "lib/sha256/src/blocks.hpp"
#include "lib/sha256/src/rounds.hpp"

namespace orvella::sha256::detail {

namespace {

std::uint32_t big_endian_word(const std::uint8_t* bytes) {
    // Widening before the shift matters: a byte of 0x80 or more promoted to int would reach the
    // sign bit.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

}  // namespace

bool has_portable_code() {
    return true;
}

void compress_portably(State& state, const std::uint8_t* blocks, std::size_t count) {
    std::array<std::uint32_t, 64> words{};
    std::array<std::uint32_t, 64> scheduled{};
    // A copy the block loads cannot alias, so it stays in registers from one block to the next.
    State working = state;
    for (std::size_t block = 0; block < count; ++block, blocks += 64) {
        for (std::size_t t = 0; t < words.size(); ++t) {
            if (t < 16) {
                words[t] = big_endian_word(blocks + 4 * t);
            } else {
                const std::uint32_t back15 = words[t - 15];
                const std::uint32_t back2 = words[t - 2];
                // Reads words back to t - 16, so t must ascend; the unsigned sums wrap modulo
                // 2^32, as SHA-256 requires.
                words[t] = words[t - 16] + words[t - 7] +
                           (std::rotr(back15, 7) ^ std::rotr(back15, 18) ^ (back15 >> 3)) +
                           (std::rotr(back2, 17) ^ std::rotr(back2, 19) ^ (back2 >> 10));
            }
            scheduled[t] = words[t] + round_constants[t];
        }
        run_rounds(working, scheduled);
    }
    state = working;
}

}  // namespace orvella::sha256::detail
