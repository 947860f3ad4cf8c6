// A set of hashes in 32 to 64 bits each: a hash added is always found, and one not added about
// once in 60,000 look-ups at 32 bits a hash (once in 3 million at 64). A hash sets a bit in each
// of the eight words of one 64-byte block, so a look-up reads one cache line.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvella::crdt::detail {

class HashFilter {
  public:
    // Whether `hash` may have been added since the filter was last made.
    bool may_hold(std::size_t hash) const noexcept {
        if (blocks_.empty()) {
            return false;
        }
        const Block& block = blocks_[block_of(hash)];
        for (std::size_t word = 0; word < block.size(); ++word) {
            if ((block[word] & bit_of(hash, word)) == 0) {
                return false;
            }
        }
        return true;
    }
    // Whether a hash added now would take less than 32 bits.
    bool full() const noexcept { return added_ >= blocks_.size() * hashes_per_block; }
    void add(std::size_t hash) noexcept {
        Block& block = blocks_[block_of(hash)];
        for (std::size_t word = 0; word < block.size(); ++word) {
            block[word] |= bit_of(hash, word);
        }
        ++added_;
    }
    // Empties it, with room for `count` hashes at 32 to 64 bits each.
    void make(std::size_t count) {
        blocks_.assign(std::bit_ceil(std::max<std::size_t>(
                           (count + hashes_per_block - 1) / hashes_per_block, 1)),
                       Block{});
        added_ = 0;
    }

  private:
    using Block = std::array<std::uint64_t, 8>;
    static constexpr std::size_t hashes_per_block = 512 / 32;
    // The block from the hash's low bits, each word's bit from six of its top 48.
    std::size_t block_of(std::size_t hash) const noexcept {
        return static_cast<std::size_t>(hash & (blocks_.size() - 1));
    }
    static std::uint64_t bit_of(std::size_t hash, std::size_t word) noexcept {
        return std::uint64_t{1} << ((static_cast<std::uint64_t>(hash) >> (16 + 6 * word)) & 63);
    }

    std::vector<Block> blocks_;
    std::size_t added_ = 0;
};

}  // namespace orvella::crdt::detail
