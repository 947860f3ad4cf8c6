#include "lib/sha256/src/blocks.hpp"
#include "lib/sha256/src/rounds.hpp"

#if defined(__x86_64__)
#include <immintrin.h>

namespace orvella::sha256::detail {

namespace {

[[gnu::target("avx2,bmi2")]] inline __m128i rotate_right(__m128i words, int bits) {
    return _mm_or_si128(_mm_srli_epi32(words, bits), _mm_slli_epi32(words, 32 - bits));
}

[[gnu::target("avx2,bmi2")]] inline __m128i small_sigma(__m128i words, int first, int second,
                                                        int shift) {
    return _mm_xor_si128(_mm_xor_si128(rotate_right(words, first), rotate_right(words, second)),
                         _mm_srli_epi32(words, shift));
}

// Message words t..t+3 from the sixteen before them, oldest first. Words t and t+1 are needed
// for the last term of words t+2 and t+3, so that term is added in two halves.
[[gnu::target("avx2,bmi2")]] inline __m128i next_words(__m128i back16, __m128i back12,
                                                       __m128i back8, __m128i back4) {
    const __m128i sum = _mm_add_epi32(_mm_add_epi32(back16, _mm_alignr_epi8(back4, back8, 4)),
                                      small_sigma(_mm_alignr_epi8(back12, back16, 4), 7, 18, 3));
    const __m128i low_half = _mm_set_epi32(0, 0, -1, -1);
    const __m128i first_two = _mm_add_epi32(
        sum, _mm_and_si128(small_sigma(_mm_shuffle_epi32(back4, 0xFE), 17, 19, 10), low_half));
    return _mm_add_epi32(
        first_two,
        _mm_andnot_si128(low_half, small_sigma(_mm_shuffle_epi32(first_two, 0x40), 17, 19, 10)));
}

}  // namespace

bool has_vector_schedule() {
    // A hash may run before the constructors that would otherwise read the processor's features.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
}

[[gnu::target("avx2,bmi2")]] void compress_with_vector_schedule(State& state,
                                                                const std::uint8_t* blocks,
                                                                std::size_t count) {
    const __m128i byte_swap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // Each message word with its round constant added.
    alignas(16) std::array<std::uint32_t, 64> scheduled{};
    // A copy the block loads cannot alias, so it stays in registers from one block to the next.
    State working = state;
    for (std::size_t block = 0; block < count; ++block, blocks += 64) {
        __m128i words[4];  // NOLINT(*-avoid-c-arrays): std::array drops the vector attributes
#pragma GCC unroll 16
        for (int group = 0; group < 16; ++group) {
            __m128i& current = words[group % 4];
            current = group < 4 ? _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                       blocks + 16 * group)),
                                                   byte_swap)
                                : next_words(current, words[(group + 1) % 4],
                                             words[(group + 2) % 4], words[(group + 3) % 4]);
            const auto at = static_cast<std::size_t>(4 * group);
            _mm_store_si128(reinterpret_cast<__m128i*>(&scheduled[at]),
                            _mm_add_epi32(current, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                                       &round_constants[at]))));
        }
        run_rounds(working, scheduled);
    }
    state = working;
}

}  // namespace orvella::sha256::detail

#endif
