#include "lib/crdt/src/block_cache.hpp"

#include <sys/mman.h>

#include <algorithm>

namespace orvella::crdt::detail {

BlockCache::~BlockCache() {
    for (const Range& range : ranges_) {
        munmap(range.start, range.size);
    }
}

void* BlockCache::take(std::size_t bytes) noexcept {
    const std::lock_guard lock(mutex_);
    // The smallest range that holds the block, so large ranges stay whole for large blocks.
    auto best = ranges_.end();
    for (auto range = ranges_.begin(); range != ranges_.end(); ++range) {
        if (range->size >= bytes && (best == ranges_.end() || range->size < best->size)) {
            best = range;
        }
    }
    if (best == ranges_.end()) {
        return nullptr;
    }
    std::byte* const block = best->start;
    best->start += bytes;
    best->size -= bytes;
    if (best->size == 0) {
        ranges_.erase(best);
    }
    kept_ -= bytes;
    return block;
}

void BlockCache::keep(void* block, std::size_t bytes) noexcept {
    auto* const start = static_cast<std::byte*>(block);
    const std::lock_guard lock(mutex_);
    const std::size_t kept = std::min(bytes, capacity_ - kept_);
    if (kept < bytes) {
        munmap(start + kept, bytes - kept);
    }
    if (kept == 0) {
        return;
    }
    kept_ += kept;
    // Joined with the ranges it touches: blocks mapped one after another come back as one range,
    // which serves a larger block later.
    Range joined{start, kept};
    std::erase_if(ranges_, [&joined](const Range& range) {
        if (range.start + range.size == joined.start) {
            joined = {range.start, range.size + joined.size};
            return true;
        }
        if (joined.start + joined.size == range.start) {
            joined.size += range.size;
            return true;
        }
        return false;
    });
    try {
        ranges_.push_back(joined);
    } catch (...) {
        kept_ -= joined.size;
        munmap(joined.start, joined.size);
    }
}

}  // namespace orvella::crdt::detail
