// An open-addressing hash index from keys kept elsewhere, in a list, to their positions in that
// list. A slot is 8 bytes, the low half of the key's hash and its position, where a slot holding
// its key would be several times larger: a load looks up or adds a change hash per change, almost
// always in a slot not touched recently, and small slots keep far more of the index in cache.
// An index living only while a save is read may keep the positions alone, in half the room, and
// compare the keys themselves at each slot its probe passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

// Whether each slot keeps the low half of its key's hash beside the position.
enum class SlotHashes : bool { dropped, kept };

template <class Key, class Hasher, SlotHashes slot_hashes = SlotHashes::kept>
class PositionIndex {
  public:
    // `key_at(position)` is the key at a position the index holds.
    template <class KeyAt>
    std::optional<std::uint32_t> find(const Key& key, const KeyAt& key_at) const {
        return find(key, Hasher{}(key), key_at);
    }
    // The same, for a key whose `Hasher` hash is known: a key looked up and then added is hashed
    // once.
    template <class KeyAt>
    std::optional<std::uint32_t> find(const Key& key, std::size_t full_hash,
                                      const KeyAt& key_at) const {
        if (slots_.empty()) {
            return std::nullopt;
        }
        const auto hash = static_cast<std::uint32_t>(full_hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (slot.position == empty) {
                return std::nullopt;
            }
            if (holds(slot, hash, key, key_at)) {
                return slot.position;
            }
        }
    }

    // Adds the key at `position` unless the index holds it; returns the position it holds.
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, const KeyAt& key_at) {
        return insert(key, position, Hasher{}(key), key_at);
    }
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, std::size_t full_hash,
                         const KeyAt& key_at) {
        if ((size_ + 1) * 4 > slots_.size() * 3) {
            grow(key_at);
        }
        const auto hash = static_cast<std::uint32_t>(full_hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (slot.position == empty) {
                slot = slot_of(hash, position);
                ++size_;
                return position;
            }
            if (holds(slot, hash, key, key_at)) {
                return slot.position;
            }
        }
    }

    std::size_t size() const noexcept { return size_; }

  private:
    static constexpr std::uint32_t empty = UINT32_MAX;

    struct HashedSlot {
        std::uint32_t hash = 0;  // low half of the key's hash: its home and a first comparison
        std::uint32_t position = empty;
    };
    struct BareSlot {
        std::uint32_t position = empty;
    };
    using Slot = std::conditional_t<slot_hashes == SlotHashes::kept, HashedSlot, BareSlot>;

    static std::uint32_t hash_of(const Key& key) {
        return static_cast<std::uint32_t>(Hasher{}(key));
    }
    static Slot slot_of(std::uint32_t hash, std::uint32_t position) {
        if constexpr (slot_hashes == SlotHashes::kept) {
            return Slot{hash, position};
        } else {
            return Slot{position};
        }
    }
    template <class KeyAt>
    static bool holds(const Slot& slot, std::uint32_t hash, const Key& key, const KeyAt& key_at) {
        if constexpr (slot_hashes == SlotHashes::kept) {
            if (slot.hash != hash) {
                return false;
            }
        }
        return key_at(slot.position) == key;
    }
    template <class KeyAt>
    static std::uint32_t home_hash(const Slot& slot, const KeyAt& key_at) {
        if constexpr (slot_hashes == SlotHashes::kept) {
            return slot.hash;
        } else {
            return hash_of(key_at(slot.position));
        }
    }
    std::size_t mask() const noexcept { return slots_.size() - 1; }

    // Keys are distinct already: each moves to the first free slot from its home.
    template <class KeyAt>
    void grow(const KeyAt& key_at) {
        LargeVector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.position != empty) {
                std::size_t at = home_hash(slot, key_at) & mask();
                while (slots_[at].position != empty) {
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
