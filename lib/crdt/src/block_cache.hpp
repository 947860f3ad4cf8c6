// Mapped blocks a document released, kept for the next one: loading the same workspace again (a
// reopened document, a snapshot swapped in) then reuses memory already backed by pages in place
// of faulting fresh pages in, and closing a document does not return its pages one by one.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace orvella::crdt::detail {

class BlockCache {
  public:
    // At most `capacity` bytes are kept; what would exceed it is unmapped at once.
    explicit BlockCache(std::size_t capacity) noexcept : capacity_(capacity) {}
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache();

    // A kept block of `bytes` (whole huge pages, starting on one), or null when none is large
    // enough. The rest of a larger block stays kept.
    void* take(std::size_t bytes) noexcept;
    // Keeps a released block of whole huge pages, or unmaps what does not fit.
    void keep(void* block, std::size_t bytes) noexcept;

  private:
    struct Range {
        std::byte* start = nullptr;
        std::size_t size = 0;
    };

    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Range> ranges_;  // disjoint, never adjacent
    std::size_t kept_ = 0;
};

}  // namespace orvella::crdt::detail
