// The texts a document's tree shows, map keys and string values, copied out of the changes that
// wrote them: a loaded change then keeps none of its bytes for the tree, and is read again from
// the save it came from when its bytes are needed.
#pragma once

#include <array>
#include <memory>
#include <span>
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
    // A text kept here that the tree no longer shows, written over: its room is kept for the
    // texts to come while no other store views it. An edit of a field replaces its text, and a
    // device's history of edits kept every text it replaced.
    void release(std::string_view text);

  private:
    // Rooms of released texts, a few of the largest: each edit releases about what the next needs.
    static constexpr std::size_t spare_rooms = 8;

    // Whether this store alone views its texts, so a released one is seen by nobody.
    bool alone() const noexcept { return shared_.empty() && own_ && own_.use_count() == 1; }

    std::shared_ptr<TextArena> own_;
    std::vector<std::shared_ptr<const TextArena>> shared_;  // of the stores copied from
    std::array<std::span<char>, spare_rooms> spare_{};
};

}  // namespace orvella::crdt::detail
