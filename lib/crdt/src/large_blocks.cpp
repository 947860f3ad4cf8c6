#include "lib/crdt/src/large_blocks.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include "lib/crdt/src/block_cache.hpp"
#include "lib/crdt/src/kept_heap_blocks.hpp"

namespace orvella::crdt::detail {

namespace {

// Smaller containers are many and come and go: the heap serves them better.
constexpr std::size_t min_mapped_block = std::size_t{1} << 20;
// Below this, the heap reuses what it frees without returning it to the kernel.
constexpr std::size_t min_kept_heap_block = std::size_t{64} << 10;
// Smaller blocks freed while a fresh load is in progress hold less than a few pages whole.
constexpr std::size_t min_given_back_block = std::size_t{16} << 10;

// What closed documents released, for the next load. Bounded by the memory of a large
// workspace: enough for loading it again, little for a process that keeps it open.
constexpr std::size_t cached_bytes = std::size_t{256} << 20;
constexpr std::size_t kept_heap_bytes = std::size_t{64} << 20;

bool mapped(std::size_t bytes, std::size_t alignment) {
    return maps_blocks && bytes >= min_mapped_block && alignment <= huge_page_size;
}

// Not in sanitized builds either: a kept block would hide a use after its release.
bool kept_on_heap(std::size_t bytes, std::size_t alignment) {
    return maps_blocks && bytes >= min_kept_heap_block && bytes < min_mapped_block &&
           alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
}

std::atomic<int> loads_in_progress{0};
// Bytes loads in progress took from the released blocks, mapped or on the heap. They keep as much
// of what they outgrow for the next load instead of freeing it: the blocks kept never exceed what
// was kept when they began, and a warm load finds its intermediate sizes again instead of
// faulting fresh pages in.
std::atomic<std::size_t> lent_to_loads{0};

// Kept blocks taken by loads in progress, ever: whether any served a load.
std::atomic<std::size_t> lendings{0};

// Loads in progress that give the heap's free pages back as they end (see `LoadInProgress`).
std::atomic<int> loads_giving_back{0};

// Whether a block of `bytes` freed to the heap now gives its pages back at once: while a load
// that gives the heap back at its end is in progress and no kept block served it, freed from
// the containers it outgrew. The heap reuses little of such a block before the load ends, and held
// it at the load's peak until then: 0.35 MiB of the 18 the people took to open at four times the
// workspace, 0.85 of one change's 27.7; those of 16 to 64 KiB 0.1 MiB more of the people's 11 at
// twice the workspace.
bool gives_back_now(std::size_t bytes) {
    return bytes >= min_given_back_block && loads_giving_back.load(std::memory_order_relaxed) > 0 &&
           lent_to_loads.load(std::memory_order_relaxed) == 0;
}

void lend(std::size_t bytes) {
    if (loads_in_progress.load(std::memory_order_relaxed) > 0) {
        lent_to_loads.fetch_add(bytes, std::memory_order_relaxed);
        lendings.fetch_add(1, std::memory_order_relaxed);
    }
}

// Whether a block of `bytes` released now may be kept: always when no load is in progress, else
// as far as loads took kept blocks.
bool may_keep(std::size_t bytes) {
    if (loads_in_progress.load(std::memory_order_relaxed) == 0) {
        return true;
    }
    std::size_t lent = lent_to_loads.load(std::memory_order_relaxed);
    while (lent >= bytes &&
           !lent_to_loads.compare_exchange_weak(lent, lent - bytes, std::memory_order_relaxed)) {
    }
    return lent >= bytes;
}

// Never destroyed: documents may release blocks while the process exits.
BlockCache& released_blocks() {
    static auto* const cache = new BlockCache(cached_bytes);
    return *cache;
}

KeptHeapBlocks& released_heap_blocks() {
    static auto* const cache = new KeptHeapBlocks(kept_heap_bytes);
    return *cache;
}

}  // namespace

std::size_t whole_huge_pages(std::size_t bytes) noexcept {
    return (bytes + huge_page_size - 1) / huge_page_size * huge_page_size;
}

void* map_block(std::size_t bytes, std::size_t huge_paged) {
    // Mapped one huge page larger, then trimmed, so the block starts on a huge page.
    const std::size_t size = whole_huge_pages(bytes);
    if (void* const kept = released_blocks().take(size)) {
        lend(size);
        return kept;
    }
    void* const mapping = mmap(nullptr, size + huge_page_size, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t start = (address + huge_page_size - 1) / huge_page_size * huge_page_size;
    if (start > address) {
        munmap(mapping, start - address);
    }
    munmap(reinterpret_cast<void*>(start + size), huge_page_size - (start - address));
    // Only a hint: without huge pages the block works the same, page by page.
    madvise(reinterpret_cast<void*>(start),
            std::min(huge_paged, size) / huge_page_size * huge_page_size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void unmap_block(void* block, std::size_t bytes) noexcept {
    const std::size_t size = whole_huge_pages(bytes);
    if (may_keep(size)) {
        released_blocks().keep(block, size);
    } else {
        munmap(block, size);
    }
}

LoadInProgress::LoadInProgress(FreedHeap freed) noexcept
    : freed_(freed), lendings_before_(lendings.load(std::memory_order_relaxed)) {
    loads_in_progress.fetch_add(1, std::memory_order_relaxed);
    if (freed_ == FreedHeap::given_back_when_fresh) {
        loads_giving_back.fetch_add(1, std::memory_order_relaxed);
    }
}

LoadInProgress::~LoadInProgress() {
    if (loads_in_progress.fetch_sub(1, std::memory_order_relaxed) == 1) {
        lent_to_loads.store(0, std::memory_order_relaxed);
    }
    if (freed_ == FreedHeap::given_back_when_fresh) {
        loads_giving_back.fetch_sub(1, std::memory_order_relaxed);
    }
    if (freed_ == FreedHeap::given_back_when_fresh &&
        lendings.load(std::memory_order_relaxed) == lendings_before_) {
        malloc_trim(0);
    }
}

void give_back_pages(std::span<std::uint8_t> room) noexcept {
    if (!maps_blocks) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(room.data()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(room.data()) + room.size()) / page * page;
    if (begin < end) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}

void* allocate_block(std::size_t bytes, std::size_t alignment) {
    if (mapped(bytes, alignment)) {
        // Only the first half: a container that grew into the block fills that much at once, while
        // the rest may stay mostly untouched (at twice the workspace, the tails of the blocks took
        // 9 MiB of a fresh load's 120 MiB).
        return map_block(bytes, whole_huge_pages(bytes) / 2);
    }
    if (kept_on_heap(bytes, alignment)) {
        if (void* const kept = released_heap_blocks().take(bytes)) {
            lend(bytes);
            return kept;
        }
    }
    return alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__
               ? ::operator new (bytes, std::align_val_t{alignment})
               : ::operator new(bytes);
}

void free_block(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (mapped(bytes, alignment)) {
        unmap_block(block, bytes);
        return;
    }
    if (kept_on_heap(bytes, alignment) && may_keep(bytes) &&
        released_heap_blocks().keep(block, bytes)) {
        return;
    }
    if (gives_back_now(bytes)) {
        give_back_pages({static_cast<std::uint8_t*>(block), bytes});
    }
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        // Unsized: clang does not declare the sized forms unless asked to.
        ::operator delete (block, std::align_val_t{alignment});
    } else {
        ::operator delete(block);
    }
}

namespace {

class LargeBlockResource : public std::pmr::memory_resource {
  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        return allocate_block(bytes, alignment);
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        free_block(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return dynamic_cast<const LargeBlockResource*>(&other) != nullptr;
    }
};

}  // namespace

std::pmr::memory_resource* large_block_resource() noexcept {
    static LargeBlockResource resource;
    return &resource;
}

}  // namespace orvella::crdt::detail
