#include "lib/heap/large_blocks.hpp"

#include <malloc.h>

#include <cstddef>

namespace orvella::heap {

namespace {
constexpr std::size_t mebibyte = std::size_t{1} << 20U;
// Larger blocks (a 256 MiB key derivation's scratch memory) are still mapped, and given back
// when freed.
constexpr std::size_t largest_heap_block = 128 * mebibyte;
constexpr std::size_t kept_free_memory = 256 * mebibyte;
}  // namespace

void keep_large_blocks_for_reuse() {
    // Setting either also stops glibc moving the threshold on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largest_heap_block));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kept_free_memory));
}

}  // namespace orvella::heap
