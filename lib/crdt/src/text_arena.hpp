// Stable storage for the texts a change owns: appended into large blocks, never moved, so views
// into it stay valid for the change's whole life.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace orvella::crdt::detail {

class TextArena {
  public:
    std::string_view append(std::string_view text);

  private:
    static constexpr std::size_t block_size = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = block_size;  // of the last block
};

}  // namespace orvella::crdt::detail
