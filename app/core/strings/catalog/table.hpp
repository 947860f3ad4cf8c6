// The hash tables a module is built into: open addressing over views into constant data, so a
// probe hashes its key once and compares a few views, and a key's hash can be reused across the
// tables of a fallback chain.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella::strings::catalog {

// A fast hash of short texts, eight bytes at a time.
inline std::uint64_t hash_text(std::string_view text) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = text.size() * multiplier;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = std::rotl((hash ^ word) * multiplier, 29);
    }
    if (at < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, text.size() - at);
        hash = std::rotl((hash ^ word) * multiplier, 29);
    }
    return (hash ^ (hash >> 32)) * multiplier;
}

template <class Value>
class FlatMap {
  public:
    // Room for `expected` entries; an empty map holds no storage.
    explicit FlatMap(std::size_t expected = 0)
        : slots_(expected == 0 ? 0 : capacity_for(expected)) {}

    // A key inserted again keeps the later value.
    void insert(std::string_view key, Value value) {
        if ((size_ + 1) * 2 > slots_.size()) {
            grow();
        }
        place(key, hash_text(key), std::move(value));
    }

    const Value* find(std::string_view key, std::uint64_t hash) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.hash == hash && slot.key == key) {
                return &slot.value;
            }
        }
    }
    const Value* find(std::string_view key) const { return find(key, hash_text(key)); }

    std::size_t size() const { return size_; }

  private:
    struct Slot {
        std::string_view key;
        std::uint64_t hash = 0;
        bool used = false;
        Value value{};
    };

    // At most half full, so every probe ends at a free slot.
    static std::size_t capacity_for(std::size_t entries) { return std::bit_ceil(entries * 2 + 1); }

    void place(std::string_view key, std::uint64_t hash, Value value) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (!slot.used) {
                slot = Slot{key, hash, true, std::move(value)};
                ++size_;
                return;
            }
            if (slot.hash == hash && slot.key == key) {
                slot.value = std::move(value);
                return;
            }
        }
    }

    void grow() {
        std::vector<Slot> old(capacity_for(std::max(size_ + 1, slots_.size())));
        old.swap(slots_);
        size_ = 0;
        for (Slot& slot : old) {
            if (slot.used) {
                place(slot.key, slot.hash, std::move(slot.value));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

// One locale's table of a module: key to text.
using Table = FlatMap<std::string_view>;

}  // namespace orvella::strings::catalog
