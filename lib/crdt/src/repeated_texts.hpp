// The short string values a tree took last, by hash: a value met again is one a field repeats
// (a kind, a reaction, a city), which the tree then keeps once and shares.
#pragma once

#include <array>
#include <cstddef>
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

    // Whether `text`, of hash `hash`, is the text noted last at its place. A noted text may have
    // been written over since: only its content counts.
    bool repeats(std::string_view text, std::size_t hash) const {
        return seen_ && (*seen_)[hash % places] == text;
    }
    // Notes `kept`, the tree's copy of a text of hash `hash`.
    void note(std::string_view kept, std::size_t hash) {
        if (!seen_) {
            seen_ = std::make_unique<Seen>();
        }
        (*seen_)[hash % places] = kept;
    }

  private:
    // Enough that the few values of each field stay noted between their repeats, while unique
    // ones (identifiers of records no key names) pass through.
    static constexpr std::size_t places = 1024;
    using Seen = std::array<std::string_view, places>;

    std::unique_ptr<Seen> seen_;
};

}  // namespace orvella::crdt::detail
