#include "lib/crdt/src/load_arena.hpp"

#include <new>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::size_t huge_page = huge_page_size;
// Below this size a save decodes into a few megabytes at most: the heap serves it as well.
constexpr std::size_t min_arena_save = std::size_t{256} << 10;

}  // namespace

std::shared_ptr<LoadArena> LoadArena::for_save(std::size_t save_size) {
#if defined(__SANITIZE_ADDRESS__)
    // Sanitized builds check every allocation, which only the heap's own can.
    (void)save_size;
    return nullptr;
#else
    return save_size >= min_arena_save ? std::make_shared<LoadArena>() : nullptr;
#endif
}

LoadArena::LoadArena() : buffer_(huge_page, &blocks_) {}

LoadArena::~LoadArena() = default;

void* LoadArena::Blocks::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > huge_page) {
        throw std::bad_alloc();
    }
    return map_block(bytes);
}

void LoadArena::Blocks::do_deallocate(void* block, std::size_t bytes, std::size_t) {
    unmap_block(block, bytes);
}

bool LoadArena::Blocks::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}

}  // namespace orvella::crdt::detail
