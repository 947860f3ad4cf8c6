// A list that grows a block at a time and never moves what it holds. A vector doubling its room
// held its old room and its new one at once while it copied: the change log's lists grew that
// way once their history passed a power of two, and those moments were a load's peak memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvella::crdt::detail {

template <class T>
class BlockVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

    // About 64 KiB a block, a power of two of items: below the heap's threshold for mapping fresh
    // pages, and few enough blocks that their list stays in cache.
    static constexpr std::size_t block_bits = [] {
        std::size_t bits = 0;
        while ((std::size_t{2} << bits) * sizeof(T) <= 64 * 1024) {
            ++bits;
        }
        return bits;
    }();

  public:
    // Items of each block but a first one still growing.
    static constexpr std::size_t block_size = std::size_t{1} << block_bits;

  private:
    // The first block grows from this by doubling: a document has a list per actor, most of them
    // short.
    static constexpr std::size_t first_room = 4;

    using Block = std::unique_ptr<T[]>;

  public:
    BlockVector() = default;
    BlockVector(const BlockVector& other) : size_(other.size_), first_room_(other.first_room_) {
        blocks_.reserve(other.blocks_.size());
        for (std::size_t block = 0; block < other.blocks_.size(); ++block) {
            blocks_.push_back(
                std::make_unique_for_overwrite<T[]>(block == 0 ? first_room_ : block_size));
            const std::size_t used = std::min(block_size, size_ - (block << block_bits));
            std::copy_n(other.blocks_[block].get(), used, blocks_.back().get());
        }
    }
    BlockVector& operator=(const BlockVector& other) {
        BlockVector copy(other);
        *this = std::move(copy);
        return *this;
    }
    BlockVector(BlockVector&& other) noexcept
        : blocks_(std::move(other.blocks_)),
          size_(std::exchange(other.size_, 0)),
          first_room_(std::exchange(other.first_room_, 0)) {
        other.blocks_.clear();
    }
    BlockVector& operator=(BlockVector&& other) noexcept {
        BlockVector moved(std::move(other));
        std::swap(blocks_, moved.blocks_);
        std::swap(size_, moved.size_);
        std::swap(first_room_, moved.first_room_);
        return *this;
    }
    ~BlockVector() = default;

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    T& operator[](std::size_t index) noexcept {
        return blocks_[index >> block_bits][index & (block_size - 1)];
    }
    const T& operator[](std::size_t index) const noexcept {
        return blocks_[index >> block_bits][index & (block_size - 1)];
    }
    T& back() noexcept { return (*this)[size_ - 1]; }
    const T& back() const noexcept { return (*this)[size_ - 1]; }

    // Takes a whole block for the first items of an empty list, so no item ever moves: another
    // thread may read an item through its address while this one adds more.
    void reserve_whole_first_block() {
        if (blocks_.empty()) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(block_size));
            first_room_ = block_size;
        }
    }

    // Keeps the room, for the next item: a block emptied this way is filled again, not doubled.
    void pop_back() noexcept { --size_; }

    void push_back(const T& item) {
        if (size_ == first_room_ && size_ < block_size) {
            grow_first();
        } else if (size_ >= block_size && (size_ >> block_bits) == blocks_.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(block_size));
        }
        (*this)[size_++] = item;
    }

  private:
    void grow_first() {
        const std::size_t room = size_ == 0 ? first_room : std::min(block_size, size_ * 2);
        auto grown = std::make_unique_for_overwrite<T[]>(room);
        if (size_ > 0) {
            std::copy_n(blocks_.front().get(), size_, grown.get());
            blocks_.front() = std::move(grown);
        } else {
            blocks_.push_back(std::move(grown));
        }
        first_room_ = room;
    }

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    std::size_t first_room_ = 0;  // of the first block, until it is a whole block
};

}  // namespace orvella::crdt::detail
