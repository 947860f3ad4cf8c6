// scrypt's memory-hard mix (ROMix over Salsa20/8 BlockMix, RFC 7914), vectorised: an SSE2 kernel
// every x86-64 processor runs, and the same kernel compiled for AVX2, chosen at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvella::encryption::age {

enum class RomixKernel : std::uint8_t { Sse2, Avx2 };

// The kernel measured fastest on this kind of processor.
RomixKernel preferred_romix_kernel();
bool romix_kernel_supported(RomixKernel kernel);

// The scratch bytes ROMix needs for block size r and cost n; nothing when that does not fit.
std::optional<std::size_t> romix_scratch_size(std::uint32_t block_size, std::uint64_t cost);

// Mixes one 128·r-byte block in place. `scratch` holds romix_scratch_size bytes, 64-byte aligned;
// `cost` is a power of two below 2^32.
void romix(RomixKernel kernel, std::span<std::uint8_t> block, std::span<std::uint8_t> scratch,
           std::uint32_t block_size, std::uint64_t cost);

}  // namespace orvella::encryption::age
