// An open-addressing hash index from keys kept elsewhere, in a list, to their positions in that
// list. A slot holds a position and part of its key's hash, where a slot holding its key would be
// several times larger: a load looks up or adds a change hash per change, almost always in a slot
// not touched recently, and small slots keep far more of the index in cache.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

// What a slot keeps beside its position.
enum class SlotLayout : bool {
    // The low half of the key's hash: 8 bytes a slot, for any positions, and keys may be removed.
    hash_beside,
    // Where the n-th key added is at position n: 4 bytes, the position and as many bits of the
    // hash as the positions leave free (16 in a room of fewer than 65,536 slots). Growing hashes
    // every key again from the list, in order, and needs none of the slots it outgrew, which go
    // first.
    positions_in_order,
};

// `Slots` is the list its slots are kept in; the index grows by half past `full_eighths` eighths
// full (an index looked up rarely against the rest of the work may be denser). Its room is any
// number of slots, a key's home the high bits of the product of its hash and that number: room
// doubling from a power of two held up to twice what its keys needed.
template <class Key, class Hasher, template <class> class Slots = LargeVector,
          std::size_t full_eighths = 6, SlotLayout layout = SlotLayout::hash_beside>
class PositionIndex {
    static constexpr bool hash_beside = layout == SlotLayout::hash_beside;

  public:
    PositionIndex() = default;
    PositionIndex(const PositionIndex&) = default;
    PositionIndex& operator=(const PositionIndex&) = default;
    // An index moved from is empty: one keeping its count of keys without their slots would hash
    // the keys at those positions again as it next grew, from a list moved with it.
    PositionIndex(PositionIndex&& other) noexcept
        : slots_(std::exchange(other.slots_, Slots<Slot>())),
          size_(std::exchange(other.size_, 0)),
          position_bits_(other.position_bits_),
          tag_mask_(other.tag_mask_) {}
    PositionIndex& operator=(PositionIndex&& other) noexcept {
        slots_ = std::exchange(other.slots_, Slots<Slot>());
        size_ = std::exchange(other.size_, 0);
        position_bits_ = other.position_bits_;
        tag_mask_ = other.tag_mask_;
        return *this;
    }
    ~PositionIndex() = default;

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
        return probe(full_hash, [&](std::uint32_t position) { return key_at(position) == key; });
    }

    // Adds the key at `position` unless the index holds it; returns the position it holds. With
    // `positions_in_order`, a key added must be at `size()`.
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, const KeyAt& key_at) {
        return insert(key, position, Hasher{}(key), key_at);
    }
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, std::size_t full_hash,
                         const KeyAt& key_at) {
        if ((size_ + 1) * 8 > slots_.size() * full_eighths) {
            grow(key_at);
        }
        for (std::size_t at = home(full_hash);; at = next(at)) {
            Slot& slot = slots_[at];
            if (is_empty(slot)) {
                slot = slot_of(full_hash, position);
                ++size_;
                return position;
            }
            if (matches(slot, full_hash) && key_at(position_of(slot)) == key) {
                return position_of(slot);
            }
        }
    }

    // Removes the key, when the index holds it; `key_at` must still give it. The slots after it
    // that probed past it move back, so every key stays reachable from its home.
    template <class KeyAt>
    void erase(const Key& key, const KeyAt& key_at) {
        static_assert(hash_beside, "a key's home is known only beside its position");
        if (slots_.empty()) {
            return;
        }
        const std::size_t full_hash = Hasher{}(key);
        std::size_t hole = home(full_hash);
        for (;; hole = next(hole)) {
            const Slot& slot = slots_[hole];
            if (is_empty(slot)) {
                return;
            }
            if (matches(slot, full_hash) && key_at(slot.position) == key) {
                break;
            }
        }
        for (std::size_t at = next(hole); !is_empty(slots_[at]); at = next(at)) {
            // A slot whose home is no nearer than the hole, going forward, may take it.
            if (distance(home(slots_[at].hash), at) >= distance(hole, at)) {
                slots_[hole] = slots_[at];
                hole = at;
            }
        }
        slots_[hole] = Slot{};
        --size_;
    }

    // Asks for the home slot of a key whose `Hasher` hash is known, ahead of its look-up.
    void prefetch(std::size_t full_hash) const noexcept {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[home(full_hash)]);
        }
    }

    // The position of the first slot from a key's home whose hash part matches, without reading
    // the key there: what a look-up would compare first, to be asked for ahead of it. Reads the
    // slots `prefetch` asked for.
    std::optional<std::uint32_t> candidate(std::size_t full_hash) const noexcept {
        return probe(full_hash, [](std::uint32_t) { return true; });
    }

    // Empties the index, keeping its room.
    void clear() noexcept {
        slots_.assign(slots_.size(), Slot{});
        size_ = 0;
    }

    // Moves each key to `new_position(position)` in the list, its slot staying where it is.
    template <class NewPosition>
    void move_positions(const NewPosition& new_position) {
        static_assert(hash_beside, "positions in order stay in order");
        for (Slot& slot : slots_) {
            if (!is_empty(slot)) {
                slot.position = new_position(slot.position);
            }
        }
    }

    std::size_t size() const noexcept { return size_; }

  private:
    static constexpr std::uint32_t no_position = UINT32_MAX;

    struct HashBesideSlot {
        std::uint32_t hash = 0;  // low half of the key's hash: its home and a first comparison
        std::uint32_t position = no_position;
    };
    // 0 while free, else the hash's bits above the position's, and the position plus one.
    using Slot = std::conditional_t<hash_beside, HashBesideSlot, std::uint32_t>;

    // The bits of a key's hash its home is taken from: the kept half beside a position, the half
    // not kept otherwise.
    static std::uint32_t home_bits(std::size_t full_hash) noexcept {
        return static_cast<std::uint32_t>(hash_beside ? full_hash : full_hash >> 32);
    }
    std::size_t home(std::size_t full_hash) const noexcept {
        return static_cast<std::size_t>((std::uint64_t{home_bits(full_hash)} * slots_.size()) >>
                                        32);
    }
    std::size_t next(std::size_t at) const noexcept { return at + 1 == slots_.size() ? 0 : at + 1; }
    // Slots from `from` forward to `to`.
    std::size_t distance(std::size_t from, std::size_t to) const noexcept {
        return to >= from ? to - from : to + slots_.size() - from;
    }

    static bool is_empty(const Slot& slot) noexcept {
        if constexpr (hash_beside) {
            return slot.position == no_position;
        } else {
            return slot == 0;
        }
    }
    std::uint32_t tag_of(std::size_t full_hash) const noexcept {
        return static_cast<std::uint32_t>(full_hash) & tag_mask_;
    }
    Slot slot_of(std::size_t full_hash, std::uint32_t position) const noexcept {
        if constexpr (hash_beside) {
            return Slot{static_cast<std::uint32_t>(full_hash), position};
        } else {
            return static_cast<std::uint32_t>(std::uint64_t{tag_of(full_hash)} << position_bits_) |
                   (position + 1);
        }
    }
    bool matches(const Slot& slot, std::size_t full_hash) const noexcept {
        if constexpr (hash_beside) {
            return slot.hash == static_cast<std::uint32_t>(full_hash);
        } else {
            return (std::uint64_t{slot} >> position_bits_) == tag_of(full_hash);
        }
    }
    std::uint32_t position_of(const Slot& slot) const noexcept {
        if constexpr (hash_beside) {
            return slot.position;
        } else {
            return static_cast<std::uint32_t>((std::uint64_t{slot} & position_mask()) - 1);
        }
    }
    std::uint64_t position_mask() const noexcept {
        return (std::uint64_t{1} << position_bits_) - 1;
    }

    // The position of the first slot from the hash's home whose hash part matches and whose
    // position `accepted` takes; nothing once an empty slot is reached.
    template <class Accepted>
    std::optional<std::uint32_t> probe(std::size_t full_hash, const Accepted& accepted) const {
        if (slots_.empty()) {
            return std::nullopt;
        }
        for (std::size_t at = home(full_hash);; at = next(at)) {
            const Slot& slot = slots_[at];
            if (is_empty(slot)) {
                return std::nullopt;
            }
            if (matches(slot, full_hash) && accepted(position_of(slot))) {
                return position_of(slot);
            }
        }
    }

    // The first free slot from the hash's home.
    std::size_t free_slot(std::size_t full_hash) const noexcept {
        std::size_t at = home(full_hash);
        while (!is_empty(slots_[at])) {
            at = next(at);
        }
        return at;
    }

    // Keys are distinct already: each moves to the first free slot from its home.
    template <class KeyAt>
    void grow(const KeyAt& key_at) {
        const std::size_t room = slots_.empty() ? 16 : slots_.size() + slots_.size() / 2;
        if constexpr (hash_beside) {
            Slots<Slot> old = std::move(slots_);
            slots_.assign(room, Slot{});
            for (const Slot& slot : old) {
                if (!is_empty(slot)) {
                    slots_[free_slot(slot.hash)] = slot;
                }
            }
        } else {
            slots_ = Slots<Slot>();
            slots_.assign(room, Slot{});
            // A position plus one is below the room, so the room's bits hold it.
            position_bits_ = std::min(32, static_cast<int>(std::bit_width(room)));
            tag_mask_ = position_bits_ == 32 ? 0 : (std::uint32_t{1} << (32 - position_bits_)) - 1;
            for (std::uint32_t position = 0; position < size_; ++position) {
                const std::size_t full_hash = Hasher{}(key_at(position));
                slots_[free_slot(full_hash)] = slot_of(full_hash, position);
            }
        }
    }

    Slots<Slot> slots_;
    std::size_t size_ = 0;
    // With `positions_in_order`: the bits of a slot its position takes, and the mask of the hash
    // bits above them.
    int position_bits_ = 0;
    std::uint32_t tag_mask_ = 0;
};

}  // namespace orvella::crdt::detail
