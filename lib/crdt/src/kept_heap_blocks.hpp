// Heap blocks a document released, kept by size for the next one. Freed to the heap, the blocks of
// a closed document leave the top of the heap free, the heap hands that back to the kernel, and
// loading the workspace again faulted the same pages in anew, one by one: at 26,000 records, in a
// process that loads and closes the workspace over and over, that was a third of each load.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace orvella::crdt::detail {

class KeptHeapBlocks {
  public:
    // At most `capacity` bytes are kept.
    explicit KeptHeapBlocks(std::size_t capacity) noexcept : capacity_(capacity) {}
    KeptHeapBlocks(const KeptHeapBlocks&) = delete;
    KeptHeapBlocks& operator=(const KeptHeapBlocks&) = delete;
    ~KeptHeapBlocks();

    // A kept block of exactly `bytes`, or null. Containers grow by doubling from the same first
    // sizes, so loading a document again asks for the very sizes its predecessor released.
    void* take(std::size_t bytes) noexcept;
    // Keeps a block of `bytes` from `::operator new`; false when it does not fit, and the caller
    // frees it.
    bool keep(void* block, std::size_t bytes) noexcept;

  private:
    struct Block {
        void* start = nullptr;
        std::size_t size = 0;
    };

    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::size_t kept_ = 0;
};

}  // namespace orvella::crdt::detail
