// The long texts a save wrote or read so far, which a later text may extend. A text grown by
// appends is written whole by each change, and its version before lies a round of changes back,
// in another chunk far past deflate's window, so every version deflated from scratch. A row names
// such an earlier text by how many long texts back it is, and spells only what follows it. The
// writer and the reader keep the same texts, so whatever the writer names, the reader holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "lib/crdt/src/hash_filter.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/position_index.hpp"
#include "lib/crdt/src/shared_long_text.hpp"

namespace orvella::crdt::detail {

// Texts longer than this are numbered and kept; a shorter one gains little from a reference.
inline constexpr std::size_t long_text_size = 64;
// The bytes of texts kept: a round of notes of twelve thousand people fits, four MiB did not.
inline constexpr std::size_t earlier_texts_window = std::size_t{8} << 20;
// How many texts a text may extend one through the other; past it, it is written whole again.
inline constexpr std::uint32_t max_extension_depth = 32;
// The places kept at most, the oldest leaving past it: a number then fits an index's 31 bits. A
// save reaches it only with more than 137 GB of long texts.
inline constexpr std::uint64_t max_earlier_places = std::uint64_t{1} << 31;

class EarlierTexts {
  public:
    struct Earlier {
        std::string_view text;
        std::uint32_t depth = 0;  // texts it extends, one through the other
    };

    EarlierTexts() = default;
    EarlierTexts(const EarlierTexts&) = delete;
    EarlierTexts& operator=(const EarlierTexts&) = delete;
    ~EarlierTexts();

    // Whether a text added is copied, or outlives the texts kept (the writer's, in the changes
    // it encodes): a copy of every long text was a sixth of a first save.
    enum class Lifetime : bool { copied, outlives };

    struct Extension {
        std::uint64_t distance = 0;
        std::size_t prefix_size = 0;
        std::uint32_t depth = 0;  // of the text extending it
    };

    static bool numbered(std::string_view text) noexcept { return text.size() > long_text_size; }

    // The text `distance` numbered texts back (1: the last), while kept.
    std::optional<Earlier> back(std::uint64_t distance) const;
    // The writer's choice: the kept text `text` begins with, when it is the latest kept one that
    // begins alike and its chain is not as deep as allowed.
    std::optional<Extension> extension_of(std::string_view text) const;
    // Notes a numbered text. Only the latest of the texts that begin alike is kept (a version
    // extends the one just before), and the oldest leave once the kept ones pass the window.
    void add(std::string_view text, std::uint32_t depth, Lifetime lifetime);
    // The same for the reader's texts, each held by the tree that shows it too: held here while
    // kept.
    void add(SharedLongText& text, std::uint32_t depth);

  private:
    // A version of a growing text begins as the one before: its first bytes find it.
    static constexpr std::size_t lookup_size = 32;
    static std::string_view beginning(std::string_view text) { return text.substr(0, lookup_size); }
    enum class Holding : std::uint8_t { viewed, copy, shared };
    // A text kept, with its number. A text dropped by a later one beginning alike leaves a hole
    // until the holes pass an eighth of the texts kept: most numbered texts are dropped so (a place
    // for each, kept until it reached the front, was 0.8 MB of a load of growing notes).
    struct Kept {
        const char* data = nullptr;   // null once dropped by a later text beginning alike
        std::uint32_t size : 24 = 0;  // a text kept is no longer than the window
        std::uint32_t depth : 6 = 0;  // at most `max_extension_depth`
        Holding holding : 2 = Holding::viewed;
        std::uint32_t number = 0;  // as `position_of` holds it
        std::string_view text() const noexcept { return {data, size}; }
    };
    static_assert(sizeof(Kept) == 16);
    static_assert(earlier_texts_window < (std::size_t{1} << 24) && max_extension_depth < 64);
    // A number or a place of `kept_` as the index holds it, and back: numbers span less than
    // `max_earlier_places`, and places are fewer.
    static std::uint32_t position_of(std::uint64_t number) noexcept {
        return static_cast<std::uint32_t>(number & (max_earlier_places - 1));
    }
    std::uint64_t number_of(const Kept& kept) const noexcept {
        return first_ + ((kept.number - first_) & (max_earlier_places - 1));
    }
    std::size_t index_at(std::uint32_t position) const noexcept {
        return static_cast<std::size_t>((position - front_place_) & (max_earlier_places - 1));
    }
    // The beginning of the text the index holds at a position, for its look-ups.
    auto beginning_of_position() const {
        return
            [this](std::uint32_t position) { return beginning(kept_[index_at(position)].text()); };
    }
    // The place in `kept_` of the kept text that begins as `text` does, whose beginning hashes
    // to `hash`, if any.
    std::optional<std::size_t> kept_beginning_as(std::string_view text, std::size_t hash) const;
    // Indexes the beginning of every text kept, from now on.
    void index_kept();
    // Adds the beginning of the text kept last to `distinct_`, made again larger once full.
    void tell_apart(std::size_t hash);
    // Out of the index and dropped, leaving a hole.
    void forget(Kept& kept) noexcept;
    // Drops its text, giving back a copy's room.
    static void drop(Kept& kept) noexcept;
    // Numbers a text longer than the window, which would push out every text kept and then
    // itself, when `text` is one: nothing is kept then.
    bool numbered_past_window(std::string_view text) noexcept;
    // Numbers `text`, kept at `data` as `holding` says.
    void number(std::string_view text, std::uint32_t depth, Holding holding, const char* data);
    // Removes the holes, the index following the texts to their new places.
    void close_holes();
    // Holes are closed once there is more than one for each this many texts kept: a closing
    // moves every text, and a hole costs what a text's place does.
    static constexpr std::size_t texts_per_hole = 8;

    // The texts kept and their holes, by number ascending, oldest first.
    std::deque<Kept> kept_;
    std::size_t holes_ = 0;
    std::uint64_t front_place_ = 0;  // the place of `kept_.front()`, counted as the index does
    // The numbers from here on may be kept: that of the oldest text kept, `count_` with none.
    std::uint64_t first_ = 0;
    // The latest text of each beginning kept, by its place: slots of 8 bytes, where a node of a
    // map holding the beginning was 48 and its bucket 8. It is looked up a few times a long text,
    // so up to seven eighths full: three quarters left it 40% full for each size of a load of
    // notes, twice the room at 13,000 texts.
    PositionIndex<std::string_view, TextHasher, LargeVector, 7> latest_;
    // Until finding the texts dropped takes too long, the kept ones' beginnings are told apart by
    // a filter rather than indexed, and the text a new one begins as is found by comparing the
    // kept ones from the latest back: a load whose texts each begin their own way but for a few
    // (a log of notes) then takes 4 to 8 bytes a text for them, where the index took 9 to 18 (half
    // a megabyte at 31,000 texts); one of texts that extend earlier ones (notes grown by appends)
    // indexes them after its first few.
    bool indexed_ = false;
    HashFilter distinct_;
    mutable std::uint64_t compared_ = 0;  // kept texts compared to find one beginning alike
    // Compared for each text numbered at most, before the index takes over.
    static constexpr std::uint64_t compared_per_text = 8;
    std::size_t kept_size_ = 0;
    std::uint64_t count_ = 0;  // texts numbered so far
};

}  // namespace orvella::crdt::detail
