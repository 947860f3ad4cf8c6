// Stable storage for the texts a change owns: appended into blocks, never moved, so views into it
// stay valid for the change's whole life. Blocks start small and grow, so the many changes that
// hold a text or two stay small.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace orvella::crdt::detail {

class TextArena {
  public:
    std::string_view append(std::string_view text);
    // Makes the first block exactly this large, when the texts to come are known.
    void reserve(std::size_t size);

  private:
    static constexpr std::size_t first_block_size = 256;
    static constexpr std::size_t max_block_size = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t capacity_ = 0;  // of the last block
    std::size_t used_ = 0;      // of the last block
};

}  // namespace orvella::crdt::detail
