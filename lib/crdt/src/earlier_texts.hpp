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
    // A place of `kept_`, one per text numbered since the oldest kept: most were dropped by a
    // later version, so each costs what a pointer and a size cost (a string and a view beside
    // it were 1.4 MB of a notes' load at its peak, 24 bytes a place 0.5 MB of a load of records).
    enum class Holding : std::uint8_t { viewed, copy, shared };
    struct Kept {
        const char* data = nullptr;  // null once dropped by a later text beginning alike
        std::uint32_t size = 0;      // a chunk's texts are far below 4 GiB
        std::uint8_t depth = 0;      // at most `max_extension_depth`
        Holding holding = Holding::viewed;
        std::string_view text() const noexcept { return {data, size}; }
    };
    static_assert(sizeof(Kept) == 16);
    Kept& at(std::uint64_t number) { return kept_[static_cast<std::size_t>(number - first_)]; }
    // A number as the index holds it, and back: places span less than `max_earlier_places`.
    static std::uint32_t position_of(std::uint64_t number) noexcept {
        return static_cast<std::uint32_t>(number & (max_earlier_places - 1));
    }
    std::uint64_t number_at(std::uint32_t position) const noexcept {
        return first_ + ((position - first_) & (max_earlier_places - 1));
    }
    // The beginning of the text the index holds at a position, for its look-ups.
    auto beginning_of_position() const {
        return [this](std::uint32_t position) {
            return beginning(kept_[static_cast<std::size_t>(number_at(position) - first_)].text());
        };
    }
    // Out of the index and dropped.
    void forget(Kept& kept) noexcept;
    // Drops its text, giving back a copy's room; its place stays until it reaches the front.
    static void drop(Kept& kept) noexcept;
    // Numbers `text`, kept at `data` as `holding` says.
    void number(std::string_view text, std::uint32_t depth, Holding holding, const char* data);

    // Numbered from `first_` on, oldest first; a text dropped keeps its place until it leaves.
    std::deque<Kept> kept_;
    std::uint64_t first_ = 0;
    // The latest text of each beginning kept, by its number's position: slots of 8 bytes, where
    // a node of a map holding the beginning was 48 and its bucket 8.
    PositionIndex<std::string_view, TextHasher> latest_;
    std::size_t kept_size_ = 0;
    std::uint64_t count_ = 0;  // texts numbered so far
};

}  // namespace orvella::crdt::detail
