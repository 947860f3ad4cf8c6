// The texts a document's tree shows, map keys and string values, copied out of the changes that
// wrote them (or, for a long text a load read, held in the reader's block of it): a loaded change
// then keeps none of its bytes for the tree, and is read again from the save it came from when
// its bytes are needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "lib/crdt/src/shared_long_text.hpp"
#include "lib/crdt/src/text_arena.hpp"

namespace orvella::crdt::detail {

// Each kept text is preceded by its size, so a value needs only the text's address: a map's
// entry then takes 24 bytes where it took 32, a loaded record's fields a quarter less. A size
// below `shared_long_size` is the one byte before the text; a longer one is `long_size` there
// and the four bytes before it, or `shared_long_size` for a text adopted (see `adopt`).
inline constexpr std::uint8_t long_size = 255;

constexpr std::size_t size_prefix(std::size_t size) noexcept {
    return size < shared_long_size ? 1 : 1 + sizeof(std::uint32_t);
}

// The size of a text kept by `TreeTexts::keep` or `adopt`, from its address.
inline std::uint32_t kept_size(const char* text) noexcept {
    const auto short_size = static_cast<std::uint8_t>(text[-1]);
    if (short_size < shared_long_size) {
        return short_size;
    }
    std::uint32_t size = 0;
    std::memcpy(&size, text - size_prefix(long_size), sizeof size);
    return size;
}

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

    // A copy of `text` that lives as long as this store and every copy of it, its size before it
    // (`kept_size`). Texts larger than 4 GiB are never kept: a change's record is smaller.
    std::string_view keep(std::string_view text);
    // The same for the text of `shared`, which this store holds from now on rather than copy it,
    // once for each value that views it.
    std::string_view adopt(SharedLongText& shared);
    // A text kept here that the tree no longer shows, written over: its room is kept for the
    // texts to come while no other store views it. An edit of a field replaces its text, and a
    // device's history of edits kept every text it replaced.
    void release(std::string_view text);

  private:
    // Rooms of released texts, a few of the largest: each edit releases about what the next needs.
    static constexpr std::size_t spare_rooms = 8;

    // Writes the size of `text` and the text into `room`, which has space for both.
    static std::string_view write_into(std::span<char> room, std::string_view text) noexcept;

    // Whether this store alone views its texts, so a released one is seen by nobody.
    bool alone() const noexcept {
        return shared_.empty() && (!own_ || own_.use_count() == 1) &&
               (!adopted_ || adopted_.use_count() == 1);
    }
    std::shared_ptr<TextArena> own_;
    // The texts adopted, let go of when the last store viewing them ends.
    std::shared_ptr<LongTextHolds> adopted_;
    std::vector<std::shared_ptr<const void>> shared_;  // of the stores copied from
    std::array<std::span<char>, spare_rooms> spare_{};
};

}  // namespace orvella::crdt::detail
