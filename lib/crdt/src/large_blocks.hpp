// Storage for the few containers that grow with a whole document: its changes, objects and
// indexes. Past a megabyte, their room is mapped in blocks the kernel may back with huge pages:
// on a fresh process, faulting in such containers page by page, each time they doubled, took a
// large part of a load.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

// The size of a huge page on the machines the application runs on.
inline constexpr std::size_t huge_page_size = std::size_t{2} << 20;

// Whether large storage is mapped in blocks of its own (and loads take an arena): not in builds
// with AddressSanitizer, which checks every allocation only the heap's own can.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool maps_blocks = false;
#else
inline constexpr bool maps_blocks = true;
#endif

// `bytes` rounded up to whole huge pages.
std::size_t whole_huge_pages(std::size_t bytes) noexcept;

// A block of whole huge pages, starting on one, for at least `bytes`, of which the kernel may back
// the first `huge_paged` bytes (rounded down to whole huge pages) with huge pages when the block is
// mapped afresh: a huge page there is resident whole from its first byte touched, so only room
// sure to be filled should have them. A block kept from an earlier release keeps its own.
void* map_block(std::size_t bytes, std::size_t huge_paged);
void unmap_block(void* block, std::size_t bytes) noexcept;

// Gives the whole pages within `room` back to the kernel: they read as zeros when touched again.
// Nothing in builds with a sanitizer, whose blocks come from the heap.
void give_back_pages(std::span<std::uint8_t> room) noexcept;

// Mapped blocks past a megabyte (in builds without a sanitizer), the heap's below.
void* allocate_block(std::size_t bytes, std::size_t alignment);
// `bytes` and `alignment` as allocated.
void free_block(void* block, std::size_t bytes, std::size_t alignment) noexcept;

// While one lives, blocks released are unmapped rather than kept for a later load, but for as many
// bytes as loads took from the kept blocks meanwhile: a load frees the blocks its growing
// containers outgrow, and keeping more would raise its peak memory above what was kept before it
// plus what it holds.
//
// A load frees as it goes (room its containers outgrew, the reading thread's list and index of the
// hashes it read, its batches), and the heap keeps those pages resident. A large load that no kept
// block served, as in a fresh process, gives them back as it ends: nothing would use them soon,
// and the read after an open faulted fresh pages in on top (at 26,000 records, half a megabyte of
// the open's peak). Where kept blocks served it, documents are loaded again, and the next load
// reuses those pages instead of faulting them in (trimming there made a warm load of people at 2x
// a third slower).
class LoadInProgress {
  public:
    enum class FreedHeap { kept, given_back_when_fresh };

    explicit LoadInProgress(FreedHeap freed = FreedHeap::kept) noexcept;
    LoadInProgress(const LoadInProgress&) = delete;
    LoadInProgress& operator=(const LoadInProgress&) = delete;
    ~LoadInProgress();

  private:
    FreedHeap freed_;
    std::size_t lendings_before_;  // kept blocks taken by loads in progress when this one began
};

// The same as a memory resource, for containers that take one.
std::pmr::memory_resource* large_block_resource() noexcept;

template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    explicit(false) LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(allocate_block(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* items, std::size_t count) noexcept {
        free_block(items, count * sizeof(T), alignof(T));
    }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

// A copy keeps the room of the original: a forked document's history, objects and indexes take
// their next entries without first moving every entry they hold to a larger block.
template <class T>
class LargeVector : public std::vector<T, LargeBlockAllocator<T>> {
    using Base = std::vector<T, LargeBlockAllocator<T>>;

  public:
    using Base::Base;
    LargeVector() = default;
    LargeVector(const LargeVector& other) : Base() {
        this->reserve(other.capacity());
        this->insert(this->end(), other.begin(), other.end());
    }
    LargeVector(LargeVector&&) noexcept = default;
    LargeVector& operator=(const LargeVector& other) {
        LargeVector copy(other);
        this->swap(copy);
        return *this;
    }
    LargeVector& operator=(LargeVector&&) noexcept = default;
    ~LargeVector() = default;
};

}  // namespace orvella::crdt::detail
