/*
 * Detects the x86 SHA extensions and compresses blocks with them, interleaving the message
 * schedule with the rounds. The state is rearranged into the layout the instructions expect once
 * before the loop and put back once after it.
 */
#include "lib/sha256/src/blocks.hpp"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>

namespace orvella::sha256::detail {

bool has_sha_instructions() {
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    // Leaf 7 may be queried only if the processor reports it, since __cpuid_count below does not
    // check.
    if (__get_cpuid_max(0, nullptr) < 7 || __get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    // Taken now because the next query overwrites ecx.
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    return sse41 && (ebx & bit_SHA) != 0;
}

// The instructions keep the state as the two halves ABEF and CDGH and do two rounds at a time,
// four message words per group of four rounds.
[[gnu::target("sha,sse4.1")]] void compress_with_sha_instructions(State& state,
                                                                  const std::uint8_t* blocks,
                                                                  std::size_t count) {
    // Reverses the bytes within each 32-bit lane, turning big-endian message words into native
    // ones.
    const __m128i byte_swap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    // The variable names read from the highest lane to the lowest, so state[0], a, comes last in
    // dcba.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (std::size_t block = 0; block < count; ++block, blocks += 64) {
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        __m128i words[4] = {};  // NOLINT(*-avoid-c-arrays): std::array drops the vector attributes
#pragma GCC unroll 16
        for (int group = 0; group < 16; ++group) {
            // The four vectors form a ring holding the latest 16 words; group 5 works in words[1],
            // replacing those of group 1.
            __m128i& current = words[group % 4];
            if (group < 4) {
                current = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)),
                    byte_swap);
            }
            __m128i message =
                _mm_add_epi32(current, _mm_load_si128(reinterpret_cast<const __m128i*>(
                                           &round_constants[static_cast<std::size_t>(4 * group)])));
            // Two rounds turn the old ABEF into the new CDGH, so the result goes into cdgh and the
            // two variables swap roles, then swap back below.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            if (group >= 3 && group < 15) {
                __m128i& next = words[(group + 1) % 4];
                // Adds the words seven places back, which straddle the previous and current
                // vectors.
                next = _mm_add_epi32(next, _mm_alignr_epi8(current, words[(group + 3) % 4], 4));
                next = _mm_sha256msg2_epu32(next, current);
            }
            // The round instruction reads the two low lanes, so the upper two words are moved
            // down.
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
            // Starts the words for three groups ahead, ending with group 15. It must follow the
            // step above, which still needs the previous words unmodified.
            if (group >= 1 && group < 13) {
                __m128i& previous = words[(group + 3) % 4];
                previous = _mm_sha256msg1_epu32(previous, current);
            }
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    // Undoes the rearrangement, so a count of zero leaves the state as it was.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), hgfe);
}

}  // namespace orvella::sha256::detail

#endif
