// Storage mapped apart from the heap for what the thread reading a save ahead holds only while it
// reads: freed on that thread's own heap, it stays resident there, where the document applied on
// the other thread cannot take it, and counts at the load's peak.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

// Each block of 4 KiB or more mapped on its own and unmapped when freed; the heap's own in
// sanitized builds, which check it.
template <class T>
struct MappedAllocator {
    using value_type = T;
    // Smaller blocks are many while lists grow and gain nothing from a page of their own.
    static constexpr std::size_t min_mapped = std::size_t{4} << 10;

    MappedAllocator() = default;
    template <class U>
    explicit(false) MappedAllocator(const MappedAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (!maps_blocks || count * sizeof(T) < min_mapped) {
            return std::allocator<T>{}.allocate(count);
        }
        void* const mapping = mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(mapping);
    }
    void deallocate(T* items, std::size_t count) noexcept {
        if (!maps_blocks || count * sizeof(T) < min_mapped) {
            std::allocator<T>{}.deallocate(items, count);
        } else {
            munmap(items, count * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const MappedAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using MappedVector = std::vector<T, MappedAllocator<T>>;

}  // namespace orvella::crdt::detail
