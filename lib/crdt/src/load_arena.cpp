#include "lib/crdt/src/load_arena.hpp"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

namespace {

// Below this size a save decodes into a few megabytes at most: the heap serves it as well.
constexpr std::size_t min_arena_save = std::size_t{256} << 10;
// Blocks double from one huge page up to this size; whole huge pages each, so every page
// touched is used up to its end.
constexpr std::size_t max_block_size = std::size_t{32} << 20;
// A load stores 2.1 to 3.0 times its save here on the workspace's shapes at 1x (the notes 2.1, the
// people 2.7, one change and a device's 2.9, a record a change 3.0); a log of short notes, whose
// texts are most of the save and live apart, 1.1. A huge page past what it stores is resident for
// nothing: the half of the last block advised, past the load's end, held 1.5 MiB of the people's
// 4.9 at twice the workspace, and 1.8 MiB of the log's 18 at the workspace's size, advised as far
// as three times its save. So huge pages end within a quarter more than the save while the load is
// short of it, then within three times the save, as far as the shapes that store more store.
constexpr std::size_t surely_filled(std::size_t save_size) {
    return save_size + save_size / 4;
}
constexpr std::size_t filled_past_that(std::size_t save_size) {
    return save_size * 3;
}

}  // namespace

std::shared_ptr<LoadArena> LoadArena::for_save(std::size_t save_size) {
    if (!maps_blocks || save_size < min_arena_save) {
        return nullptr;
    }
    return {new LoadArena(save_size), [](LoadArena* arena) { arena->release(); }};
}

LoadArena::LoadArena(std::size_t save_size) noexcept
    : surely_filled_(surely_filled(save_size)), filled_past_that_(filled_past_that(save_size)) {}

LoadArena::~LoadArena() {
    for (const std::span<std::byte> block : blocks_) {
        unmap_block(block.data(), block.size());
    }
}

void* LoadArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    const std::lock_guard lock(lock_);
    if (hole_count_ > 0) {
        if (void* const room = from_hole(bytes, alignment)) {
            return room;
        }
    }
    if (void* const room = bumped(bytes, alignment)) {
        return room;
    }
    if (!advised_.empty()) {
        room_ = std::exchange(advised_, {});
        used_ = 0;
        if (void* const room = bumped(bytes, alignment)) {
            return room;
        }
    }
    if (alignment > huge_page_size) {
        throw std::bad_alloc();
    }
    const std::size_t grown =
        blocks_.empty() ? huge_page_size : std::min(blocks_.back().size() * 2, max_block_size);
    const std::size_t size = std::max(grown, whole_huge_pages(bytes));
    blocks_.reserve(blocks_.size() + 1);
    // The first half at most, as the block's first allocation may be all it ever holds, and
    // within what the load surely stores while the block starts there, or what a load past that
    // stores; a load past both stores as much as the shapes that store most, whose blocks fill
    // their first halves.
    const std::size_t filled_at_least = mapped_ < surely_filled_      ? surely_filled_
                                        : mapped_ < filled_past_that_ ? filled_past_that_
                                                                      : mapped_ + size;
    const std::size_t huge_paged =
        std::min(size / 2, filled_at_least - mapped_) / huge_page_size * huge_page_size;
    auto* const block = static_cast<std::byte*>(map_block(size, huge_paged));
    blocks_.emplace_back(block, size);
    mapped_ += size;
    // An allocation larger than the room past the huge pages takes them too, from the start.
    const bool past_them = bytes <= size - huge_paged;
    room_ = past_them ? blocks_.back().subspan(huge_paged) : blocks_.back();
    advised_ = past_them ? blocks_.back().first(huge_paged) : std::span<std::byte>();
    used_ = bytes;
    return room_.data();
}

void* LoadArena::bumped(std::size_t bytes, std::size_t alignment) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(room_.data());
    const std::size_t start = (address + used_ + alignment - 1) / alignment * alignment - address;
    if (room_.empty() || start > room_.size() || bytes > room_.size() - start) {
        return nullptr;
    }
    used_ = start + bytes;
    return room_.data() + start;
}

void* LoadArena::from_hole(std::size_t bytes, std::size_t alignment) noexcept {
    for (Hole& hole : holes_) {
        const auto address = reinterpret_cast<std::uintptr_t>(hole.start);
        const std::size_t skipped = (address + alignment - 1) / alignment * alignment - address;
        if (hole.size == 0 || skipped > hole.size || bytes > hole.size - skipped) {
            continue;
        }
        std::byte* const room = hole.start + skipped;
        const std::size_t left = hole.size - skipped - bytes;
        if (left >= min_hole) {
            hole = Hole{room + bytes, left};
        } else {
            hole = Hole{};
            --hole_count_;
        }
        return room;
    }
    return nullptr;
}

void LoadArena::do_deallocate(void* block, std::size_t bytes, std::size_t) {
    // Smaller rooms are not worth a look; the rest is freed with the arena.
    if (bytes < min_hole) {
        return;
    }
    const std::lock_guard lock(lock_);
    // Joined with the holes beside it, which it replaces.
    Hole freed{static_cast<std::byte*>(block), bytes};
    for (Hole& hole : holes_) {
        if (hole.size == 0) {
            continue;
        }
        if (hole.start + hole.size == freed.start) {
            freed = Hole{hole.start, hole.size + freed.size};
        } else if (freed.start + freed.size == hole.start) {
            freed.size += hole.size;
        } else {
            continue;
        }
        hole = Hole{};
        --hole_count_;
    }
    Hole& replaced = holes_[next_hole_];
    hole_count_ += replaced.size == 0 ? 1 : 0;
    replaced = freed;
    next_hole_ = (next_hole_ + 1) % holes_.size();
}

bool LoadArena::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
    return this == &other;
}

}  // namespace orvella::crdt::detail
