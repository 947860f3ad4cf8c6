// An open-addressing hash index from small keys to 32-bit positions. Plain vectors inside, so
// copying a document (fork) copies it with a few allocations instead of one per entry. Each slot
// keeps the low 31 bits of its key's hash, with the top bit marking the slot used: growing hashes
// no key again, a probe compares keys only when those bits match, and a slot of a 16-byte key
// takes 24 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

template <class Key, class Hasher>
class FlatIndex {
  public:
    std::optional<std::uint32_t> find(const Key& key) const { return find(key, hash_of(key)); }
    // The same, for a key whose `hash_of` is known: a key looked up and then added is hashed once.
    std::optional<std::uint32_t> find(const Key& key, std::size_t hash) const {
        if (slots_.empty()) {
            return std::nullopt;
        }
        const std::uint32_t tag = tag_of(hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (slot.tag == 0) {
                return std::nullopt;
            }
            if (slot.tag == tag && slot.key == key) {
                return slot.value;
            }
        }
    }

    std::size_t size() const noexcept { return size_; }

    static std::size_t hash_of(const Key& key) { return Hasher{}(key); }

    // Adds the key unless present; returns the position stored for it.
    std::uint32_t insert(const Key& key, std::uint32_t value) {
        return insert(key, value, hash_of(key));
    }
    std::uint32_t insert(const Key& key, std::uint32_t value, std::size_t hash) {
        if ((size_ + 1) * 4 > slots_.size() * 3) {
            grow();
        }
        const std::uint32_t tag = tag_of(hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (slot.tag == 0) {
                slot = Slot{key, tag, value};
                ++size_;
                return value;
            }
            if (slot.tag == tag && slot.key == key) {
                return slot.value;
            }
        }
    }

  private:
    struct Slot {
        Key key{};
        std::uint32_t tag = 0;  // 0 while free
        std::uint32_t value = 0;
    };

    static constexpr std::uint32_t used_bit = 0x8000'0000U;

    static std::uint32_t tag_of(std::size_t hash) noexcept {
        return static_cast<std::uint32_t>(hash) | used_bit;
    }

    // A slot's home from its tag is its key's home from the full hash while the mask fits in the
    // tag's 31 bits of hash: 2^31 slots would take 48 GiB, far past any document's size.
    std::size_t mask() const noexcept { return slots_.size() - 1; }

    // Keys are distinct already: each moves to the first free slot from its home.
    void grow() {
        LargeVector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.tag != 0) {
                std::size_t at = slot.tag & mask();
                while (slots_[at].tag != 0) {
                    at = (at + 1) & mask();
                }
                slots_[at] = slot;
            }
        }
    }

    LargeVector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace orvella::crdt::detail
