#include "app/core/encryption/age/scratch_memory.hpp"

#include <sodium.h>
#include <sys/mman.h>

#include <limits>

namespace orvella::encryption::age {

namespace {
// Transparent huge pages back only whole, aligned 2 MiB ranges.
constexpr std::size_t huge_page = std::size_t{2} << 20;
}  // namespace

std::optional<ScratchMemory> ScratchMemory::map(std::size_t size) {
    if (size == 0 || size > std::numeric_limits<std::size_t>::max() - huge_page) {
        return std::nullopt;
    }
    // Rounded up to whole huge pages, plus one to align the start.
    const std::size_t usable = (size + huge_page - 1) / huge_page * huge_page;
    const std::size_t mapped = usable + huge_page;
    void* mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return std::nullopt;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    auto* start =
        reinterpret_cast<std::uint8_t*>((address + huge_page - 1) / huge_page * huge_page);
    // Both are hints: without huge pages the scratch is only slower to touch.
    (void)madvise(start, usable, MADV_HUGEPAGE);
    (void)madvise(mapping, mapped, MADV_DONTDUMP);
    return ScratchMemory(mapping, mapped, start, size);
}

ScratchMemory::ScratchMemory(ScratchMemory&& other) noexcept
    : mapping_(other.mapping_), mapped_(other.mapped_), start_(other.start_), size_(other.size_) {
    other.mapping_ = nullptr;
}

ScratchMemory::~ScratchMemory() {
    if (mapping_ != nullptr) {
        sodium_memzero(start_, size_);
        munmap(mapping_, mapped_);
    }
}

}  // namespace orvella::encryption::age
