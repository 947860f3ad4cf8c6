// The 64 rounds of one block, shared by every compression that schedules its message words itself.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "lib/sha256/src/blocks.hpp"

namespace orvella::sha256::detail {

// One round; the caller renames the eight words instead of moving them. Choose and majority are
// written so that each takes one operation fewer on its critical path.
[[gnu::always_inline]] inline void round(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                         std::uint32_t& d, std::uint32_t e, std::uint32_t f,
                                         std::uint32_t g, std::uint32_t& h,
                                         std::uint32_t scheduled) {
    const std::uint32_t first = h + scheduled + (g ^ (e & (f ^ g))) +
                                (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25));
    d += first;
    h = first + (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + (b ^ ((a ^ b) & (b ^ c)));
}

// Adds one block to the state from its message words, each with its round constant added. Always
// inlined, so the rounds are compiled for the caller's instructions (BMI2's rotations, say).
[[gnu::always_inline]] inline void run_rounds(State& state,
                                              const std::array<std::uint32_t, 64>& scheduled) {
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t t = 0; t < scheduled.size(); t += 8) {
        round(a, b, c, d, e, f, g, h, scheduled[t]);
        round(h, a, b, c, d, e, f, g, scheduled[t + 1]);
        round(g, h, a, b, c, d, e, f, scheduled[t + 2]);
        round(f, g, h, a, b, c, d, e, scheduled[t + 3]);
        round(e, f, g, h, a, b, c, d, scheduled[t + 4]);
        round(d, e, f, g, h, a, b, c, scheduled[t + 5]);
        round(c, d, e, f, g, h, a, b, scheduled[t + 6]);
        round(b, c, d, e, f, g, h, a, scheduled[t + 7]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d,
             state[4] + e, state[5] + f, state[6] + g, state[7] + h};
}

}  // namespace orvella::sha256::detail
