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

namespace hashing {

inline std::uint64_t load8(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t load4(const char* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    return std::rotl((hash ^ word) * 0x9E3779B97F4A7C15ULL, 29);
}

}  // namespace hashing

// A fast hash of short texts: eight bytes at a time, the last eight read overlapping, so every
// load has a fixed size.
inline std::uint64_t hash_text(std::string_view text) {
    using hashing::load4;
    using hashing::load8;
    using hashing::mix;
    const char* bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = size * 0x9E3779B97F4A7C15ULL;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            hash = mix(hash, load8(bytes + at));
        }
        hash = mix(hash, load8(bytes + size - 8));
    } else if (size >= 4) {
        hash = mix(hash, (load4(bytes) << 32U) | load4(bytes + size - 4));
    } else if (size > 0) {
        const auto byte = [&](std::size_t at) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at]));
        };
        hash = mix(hash, byte(0) | (byte(size / 2) << 8U) | (byte(size - 1) << 16U));
    }
    return (hash ^ (hash >> 32U)) * 0x9E3779B97F4A7C15ULL;
}

template <class Value>
class FlatMap {
  public:
    // Room for `expected` entries; an empty map holds no storage.
    explicit FlatMap(std::size_t expected = 0)
        : slots_(expected == 0 ? 0 : capacity_for(expected)) {}

    // A key inserted again keeps the later value.
    void insert(std::string_view key, Value value) {
        if (capacity_for(size_ + 1) > slots_.size()) {
            grow();
        }
        place(key, hash_text(key), std::move(value));
    }

    const Value* find(std::string_view key, std::uint64_t hash) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t wanted = fragment(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.key == nullptr) {
                return nullptr;
            }
            if (slot.hash == wanted && slot.key_size == key.size() &&
                std::memcmp(slot.key, key.data(), key.size()) == 0) {
                return &slot.value;
            }
        }
    }
    const Value* find(std::string_view key) const { return find(key, hash_text(key)); }

    std::size_t size() const { return size_; }

  private:
    // Small, so a module's tables take little memory to build: the hash's upper half tells most
    // keys apart without comparing them, the lower half chose the slot.
    struct Slot {
        const char* key = nullptr;
        std::uint32_t key_size = 0;
        std::uint32_t hash = 0;
        Value value{};
    };

    static std::uint32_t fragment(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash >> 32);
    }

    // At most two thirds full, so every probe ends at a free slot after a few steps.
    static std::size_t capacity_for(std::size_t entries) {
        return std::bit_ceil(entries + entries / 2 + 1);
    }

    void place(std::string_view key, std::uint64_t full_hash, Value value) {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t hash = fragment(full_hash);
        for (std::size_t at = full_hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.key == nullptr) {
                // A free slot is one without key bytes, so even an empty key needs a place.
                slot = Slot{key.data() == nullptr ? "" : key.data(),
                            static_cast<std::uint32_t>(key.size()), hash, std::move(value)};
                ++size_;
                return;
            }
            if (slot.hash == hash && slot.key_size == key.size() &&
                std::memcmp(slot.key, key.data(), key.size()) == 0) {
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
            if (slot.key != nullptr) {
                const std::string_view key(slot.key, slot.key_size);
                place(key, hash_text(key), std::move(slot.value));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

// One locale's table of a module: key to text.
using Table = FlatMap<std::string_view>;

}  // namespace orvella::strings::catalog
