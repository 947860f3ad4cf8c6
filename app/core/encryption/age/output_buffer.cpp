#include "app/core/encryption/age/output_buffer.hpp"

#include <sys/mman.h>

namespace orvella::encryption::age {

namespace {

constexpr std::size_t huge_page_size = std::size_t{2} << 20;
constexpr std::uintptr_t page_size = 4096;

// Only advice: without transparent huge pages the buffer is simply made of small pages.
void advise_huge_pages(const std::uint8_t* start, std::size_t size) {
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page_size - 1) & ~(page_size - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(page_size - 1);
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

}  // namespace

std::vector<std::uint8_t> allocate_output(std::size_t size) {
    std::vector<std::uint8_t> buffer;
    if (size >= 2 * huge_page_size) {
        // Reserving maps the memory without touching it, so the advice comes before any fault.
        buffer.reserve(size);
        advise_huge_pages(buffer.data(), size);
    }
    buffer.resize(size);
    return buffer;
}

}  // namespace orvella::encryption::age
