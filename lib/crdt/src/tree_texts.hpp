// The texts a document's tree shows, map keys and string values, copied out of the changes that
// wrote them: a loaded change then keeps none of its bytes for the tree, and is read again from
// the save it came from when its bytes are needed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "lib/crdt/src/text_arena.hpp"

namespace orvella::crdt::detail {

class TreeTexts {
  public:
    TreeTexts() = default;
    // A copy views the texts stored so far, which it keeps alive, and stores new ones in an arena
    // of its own: two trees never append to one arena, whichever threads they live on.
    TreeTexts(const TreeTexts& other);
    TreeTexts& operator=(const TreeTexts& other);
    TreeTexts(TreeTexts&&) noexcept = default;
    TreeTexts& operator=(TreeTexts&&) noexcept = default;
    ~TreeTexts() = default;

    // A copy of `text` that lives as long as this store and every copy of it.
    std::string_view keep(std::string_view text);

  private:
    std::shared_ptr<TextArena> own_;
    std::vector<std::shared_ptr<const TextArena>> shared_;  // of the stores copied from
};

}  // namespace orvella::crdt::detail
