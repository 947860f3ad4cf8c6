// The short string values a tree took last, by hash: a value met again is one a field repeats
// (a kind, a reaction, a city), which the tree then keeps once and shares.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace orvella::crdt::detail {

class RepeatedTexts {
  public:
    RepeatedTexts() = default;
    // Only a hint: a copy starts empty, so copying a tree costs nothing for it.
    RepeatedTexts(const RepeatedTexts&) noexcept {}
    RepeatedTexts& operator=(const RepeatedTexts&) noexcept {
        seen_.reset();
        return *this;
    }
    RepeatedTexts(RepeatedTexts&&) noexcept = default;
    RepeatedTexts& operator=(RepeatedTexts&&) noexcept = default;
    ~RepeatedTexts() = default;

    struct Noted {
        std::string_view text;
        bool shared = false;  // a key's text, which every value equal to it shares
    };

    // The text noted last at the place of `text`, when it is `text`. A text not shared may have
    // been written over since: only its content counts.
    const Noted* find(std::string_view text) const {
        const Noted* const noted = seen_ ? &(*seen_)[place_of(text)] : nullptr;
        return noted != nullptr && noted->text == text ? noted : nullptr;
    }
    // Notes `kept`, the tree's copy of a text.
    void note(std::string_view kept, bool shared) {
        if (!seen_) {
            seen_ = std::make_unique<Seen>();
        }
        (*seen_)[place_of(kept)] = Noted{kept, shared};
    }

  private:
    // Enough that the few values of each field stay noted between their repeats, while unique
    // ones (identifiers of records no key names) pass through.
    static constexpr int place_bits = 10;
    static constexpr std::size_t places = std::size_t{1} << place_bits;
    using Seen = std::array<Noted, places>;

    // From the text's first and last eight bytes and its length: a load asks for every short
    // value, and a keyed hash of each made it a tenth slower. Texts crafted to meet at one place
    // only push one another out.
    static std::size_t place_of(std::string_view text) noexcept {
        const std::size_t part = std::min<std::size_t>(text.size(), 8);
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        std::memcpy(&first, text.data(), part);
        std::memcpy(&last, text.data() + text.size() - part, part);
        const std::uint64_t mixed =
            (first * 0x9E3779B97F4A7C15U) ^ ((last + text.size()) * 0xC2B2AE3D27D4EB4FU);
        return static_cast<std::size_t>(mixed >> (64 - place_bits));
    }

    std::unique_ptr<Seen> seen_;
};

}  // namespace orvella::crdt::detail
