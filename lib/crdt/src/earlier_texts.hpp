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
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvella::crdt::detail {

// Texts longer than this are numbered and kept; a shorter one gains little from a reference.
inline constexpr std::size_t long_text_size = 64;
// The bytes of texts kept: a round of notes of twelve thousand people fits, four MiB did not.
inline constexpr std::size_t earlier_texts_window = std::size_t{8} << 20;
// How many texts a text may extend one through the other; past it, it is written whole again.
inline constexpr std::uint32_t max_extension_depth = 32;

class EarlierTexts {
  public:
    struct Kept {
        std::string text;
        std::uint32_t depth = 0;  // texts it extends, one through the other
    };

    static bool numbered(std::string_view text) noexcept { return text.size() > long_text_size; }

    // The text `distance` numbered texts back (1: the last), while kept.
    const Kept* back(std::uint64_t distance) const noexcept {
        return distance == 0 || distance > kept_.size() ? nullptr : &kept_[kept_.size() - distance];
    }
    // Notes a numbered text; the oldest leave once the kept ones pass the window.
    void add(std::string_view text, std::uint32_t depth);
    std::uint64_t count() const noexcept { return count_; }

  private:
    std::deque<Kept> kept_;
    std::size_t kept_size_ = 0;
    std::uint64_t count_ = 0;  // numbered so far, of which the last `kept_.size()` are kept
};

// The writer's side: which kept text a text extends, the latest one that starts alike.
class ExtendableTexts {
  public:
    struct Extension {
        std::uint64_t distance = 0;
        std::size_t prefix_size = 0;
        std::uint32_t depth = 0;  // of the text extending it
    };

    // Nothing for a text no kept one begins, or whose chain is as deep as allowed.
    std::optional<Extension> find(std::string_view text) const;
    // Notes a numbered text as written, `depth` texts deep (0: whole).
    void add(std::string_view text, std::uint32_t depth);

  private:
    // A version of a growing text begins as the one before: its first bytes find it.
    static constexpr std::size_t lookup_size = 32;
    static std::uint64_t lookup_key(std::string_view text);

    EarlierTexts texts_;
    // The number of the latest text by a hash of its first bytes; a text sharing a hash with
    // another is told apart by comparing them.
    std::unordered_map<std::uint64_t, std::uint64_t> latest_;
};

}  // namespace orvella::crdt::detail
