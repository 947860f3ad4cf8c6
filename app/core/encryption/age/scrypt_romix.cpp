#include "app/core/encryption/age/scrypt_romix.hpp"

#include <immintrin.h>

#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace orvella::encryption::age {

namespace {

// Each 64-byte Salsa20 block is kept in the scratch with its words along the state's diagonals,
// (x0 x5 x10 x15) (x4 x9 x14 x3) (x8 x13 x2 x7) (x12 x1 x6 x11), so a column round is four
// vector steps and a row round the same steps after rotating three vectors' lanes. x0 stays
// first, which is the word ROMix reads to pick its next block.
constexpr std::array<std::size_t, 16> diagonal_order = {0, 5,  10, 15, 4,  9, 14, 3,
                                                        8, 13, 2,  7,  12, 1, 6,  11};
constexpr std::size_t salsa_words = 16;
constexpr std::size_t salsa_vectors = 4;

template <int Shift>
[[gnu::always_inline]] inline __m128i mix(__m128i target, __m128i first, __m128i second) {
    const __m128i sum = _mm_add_epi32(first, second);
    return _mm_xor_si128(_mm_xor_si128(target, _mm_slli_epi32(sum, Shift)),
                         _mm_srli_epi32(sum, 32 - Shift));
}

[[gnu::always_inline]] inline void salsa20_8(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
    const __m128i a0 = a, b0 = b, c0 = c, d0 = d;
    for (int round = 0; round < 4; ++round) {
        b = mix<7>(b, a, d);
        c = mix<9>(c, b, a);
        d = mix<13>(d, c, b);
        a = mix<18>(a, d, c);
        // The rows: b now holds (x3 x4 x9 x14) and d (x1 x6 x11 x12).
        b = _mm_shuffle_epi32(b, 0x93);
        c = _mm_shuffle_epi32(c, 0x4e);
        d = _mm_shuffle_epi32(d, 0x39);
        d = mix<7>(d, a, b);
        c = mix<9>(c, d, a);
        b = mix<13>(b, c, d);
        a = mix<18>(a, b, c);
        b = _mm_shuffle_epi32(b, 0x39);
        c = _mm_shuffle_epi32(c, 0x4e);
        d = _mm_shuffle_epi32(d, 0x93);
    }
    a = _mm_add_epi32(a, a0);
    b = _mm_add_epi32(b, b0);
    c = _mm_add_epi32(c, c0);
    d = _mm_add_epi32(d, d0);
}

// BlockMix of `in` (2r Salsa blocks), xored first with `other` when there is one, into `out`
// (even blocks in its first half, odd ones in its second). Returns the low word of the last
// block, ROMix's next index.
template <bool WithOther>
[[gnu::always_inline]] inline std::uint32_t block_mix(const __m128i* in, const __m128i* other,
                                                      __m128i* out, std::size_t r) {
    const std::size_t last = (2 * r - 1) * salsa_vectors;
    __m128i a = in[last], b = in[last + 1], c = in[last + 2], d = in[last + 3];
    if constexpr (WithOther) {
        a = _mm_xor_si128(a, other[last]);
        b = _mm_xor_si128(b, other[last + 1]);
        c = _mm_xor_si128(c, other[last + 2]);
        d = _mm_xor_si128(d, other[last + 3]);
    }
    for (std::size_t i = 0; i < 2 * r; ++i) {
        const __m128i* source = in + i * salsa_vectors;
        a = _mm_xor_si128(a, source[0]);
        b = _mm_xor_si128(b, source[1]);
        c = _mm_xor_si128(c, source[2]);
        d = _mm_xor_si128(d, source[3]);
        if constexpr (WithOther) {
            const __m128i* mixed = other + i * salsa_vectors;
            a = _mm_xor_si128(a, mixed[0]);
            b = _mm_xor_si128(b, mixed[1]);
            c = _mm_xor_si128(c, mixed[2]);
            d = _mm_xor_si128(d, mixed[3]);
        }
        salsa20_8(a, b, c, d);
        __m128i* target = out + (i / 2 + (i % 2) * r) * salsa_vectors;
        target[0] = a;
        target[1] = b;
        target[2] = c;
        target[3] = d;
    }
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(a));
}

// V[0] = X, V[i+1] = BlockMix(V[i]); then N times X = BlockMix(X ^ V[Integerify(X) mod N]).
// The first loop writes each block mix straight into the next entry, so nothing is copied.
[[gnu::always_inline]] inline void romix_body(__m128i* x, __m128i* v, std::size_t r,
                                              std::uint64_t cost) {
    const std::size_t vectors = 8 * r;
    __m128i* y = x + vectors;
    std::memcpy(v, x, vectors * sizeof(__m128i));
    for (std::uint64_t i = 0; i + 1 < cost; ++i) {
        block_mix<false>(v + i * vectors, nullptr, v + (i + 1) * vectors, r);
    }
    std::uint64_t next = block_mix<false>(v + (cost - 1) * vectors, nullptr, x, r) & (cost - 1);
    for (std::uint64_t i = 0; i < cost; ++i) {
        const __m128i* chosen = v + next * vectors;
        // The chosen block is far away in memory; ask for all of it before mixing starts.
        for (std::size_t line = 0; line < 2 * r; ++line) {
            _mm_prefetch(reinterpret_cast<const char*>(chosen + line * salsa_vectors), _MM_HINT_T0);
        }
        next = block_mix<true>(x, chosen, y, r) & (cost - 1);
        std::swap(x, y);
    }
    // An even number of swaps leaves the result where it started.
}

void romix_sse2(__m128i* x, __m128i* v, std::size_t r, std::uint64_t cost) {
    romix_body(x, v, r, cost);
}

// The same kernel in VEX encoding: three-operand instructions drop the register copies the
// SSE2 forms need around every shift.
[[gnu::target("avx2")]] void romix_avx2(__m128i* x, __m128i* v, std::size_t r, std::uint64_t cost) {
    romix_body(x, v, r, cost);
}

void to_diagonal_order(std::span<const std::uint8_t> bytes, std::uint8_t* layout) {
    for (std::size_t block = 0; block < bytes.size(); block += 4 * salsa_words) {
        for (std::size_t word = 0; word < salsa_words; ++word) {
            std::memcpy(layout + block + 4 * word, bytes.data() + block + 4 * diagonal_order[word],
                        4);
        }
    }
}

void from_diagonal_order(const std::uint8_t* layout, std::span<std::uint8_t> bytes) {
    for (std::size_t block = 0; block < bytes.size(); block += 4 * salsa_words) {
        for (std::size_t word = 0; word < salsa_words; ++word) {
            std::memcpy(bytes.data() + block + 4 * diagonal_order[word], layout + block + 4 * word,
                        4);
        }
    }
}

}  // namespace

bool romix_kernel_supported(RomixKernel kernel) {
    return kernel == RomixKernel::Sse2 || __builtin_cpu_supports("avx2");
}

RomixKernel preferred_romix_kernel() {
    // On AMD's cores the legacy encoding of the same kernel measured 7% faster (bench/README.md).
    static const RomixKernel kernel =
        romix_kernel_supported(RomixKernel::Avx2) && !__builtin_cpu_is("amd") ? RomixKernel::Avx2
                                                                              : RomixKernel::Sse2;
    return kernel;
}

std::optional<std::size_t> romix_scratch_size(std::uint32_t block_size, std::uint64_t cost) {
    // V holds `cost` blocks of 128·r bytes, then X and Y one each.
    const std::size_t block_bytes = std::size_t{128} * block_size;
    if (block_size == 0 || cost > std::numeric_limits<std::size_t>::max() / block_bytes - 2) {
        return std::nullopt;
    }
    return (cost + 2) * block_bytes;
}

void romix(RomixKernel kernel, std::span<std::uint8_t> block, std::span<std::uint8_t> scratch,
           std::uint32_t block_size, std::uint64_t cost) {
    // X and Y go after V, so V starts at the scratch's aligned start.
    auto* v = reinterpret_cast<__m128i*>(scratch.data());
    auto* x = v + cost * 8 * block_size;
    to_diagonal_order(block, reinterpret_cast<std::uint8_t*>(x));
    if (kernel == RomixKernel::Avx2) {
        romix_avx2(x, v, block_size, cost);
    } else {
        romix_sse2(x, v, block_size, cost);
    }
    from_diagonal_order(reinterpret_cast<const std::uint8_t*>(x), block);
}

}  // namespace orvella::encryption::age
