/*
 * Hands released heap blocks out again by exact size, under one mutex, and frees those left at the
 * end.
 */
#include "lib/crdt/src/kept_heap_blocks.hpp"

#include <algorithm>
#include <new>

namespace orvella::crdt::detail {

KeptHeapBlocks::~KeptHeapBlocks() {
    for (const Block& block : blocks_) {
        ::operator delete(block.start);
    }
}

void* KeptHeapBlocks::take(std::size_t bytes) noexcept {
    const std::lock_guard lock(mutex_);
    const auto found = std::find_if(blocks_.begin(), blocks_.end(),
                                    [bytes](const Block& block) { return block.size == bytes; });
    if (found == blocks_.end()) {
        return nullptr;
    }
    void* const block = found->start;
    *found = blocks_.back();
    // Order does not matter, so the last entry fills the gap and nothing shifts.
    blocks_.pop_back();
    kept_ -= bytes;
    return block;
}

bool KeptHeapBlocks::keep(void* block, std::size_t bytes) noexcept {
    const std::lock_guard lock(mutex_);
    // `kept_` never exceeds `capacity_`, so this subtraction cannot wrap, whereas a sum with
    // `bytes` could.
    if (bytes > capacity_ - kept_) {
        return false;
    }
    try {
        blocks_.push_back(Block{block, bytes});
    } catch (...) {
        return false;
    }
    kept_ += bytes;
    return true;
}

}  // namespace orvella::crdt::detail
