// An open-addressing hash index from keys kept elsewhere, in a list, to their positions in that
// list. A slot is 8 bytes, the low half of the key's hash and its position, where a slot holding
// its key would be several times larger: a load looks up or adds a change hash per change, almost
// always in a slot not touched recently, and small slots keep far more of the index in cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

// `Slots` is the list its slots are kept in; the index doubles past `full_eighths` eighths full
// (an index looked up rarely against the rest of the work may be denser).
template <class Key, class Hasher, template <class> class Slots = LargeVector,
          std::size_t full_eighths = 6>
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
        return probe(full_hash, [&](std::uint32_t position) { return key_at(position) == key; });
    }

    // Adds the key at `position` unless the index holds it; returns the position it holds.
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, const KeyAt& key_at) {
        return insert(key, position, Hasher{}(key), key_at);
    }
    template <class KeyAt>
    std::uint32_t insert(const Key& key, std::uint32_t position, std::size_t full_hash,
                         const KeyAt& key_at) {
        if ((size_ + 1) * 8 > slots_.size() * full_eighths) {
            grow();
        }
        const auto hash = static_cast<std::uint32_t>(full_hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (slot.position == empty) {
                slot = Slot{hash, position};
                ++size_;
                return position;
            }
            if (slot.hash == hash && key_at(slot.position) == key) {
                return slot.position;
            }
        }
    }

    // Removes the key, when the index holds it; `key_at` must still give it. The slots after it
    // that probed past it move back, so every key stays reachable from its home.
    template <class KeyAt>
    void erase(const Key& key, const KeyAt& key_at) {
        if (slots_.empty()) {
            return;
        }
        const auto hash = static_cast<std::uint32_t>(Hasher{}(key));
        std::size_t hole = hash & mask();
        for (;; hole = (hole + 1) & mask()) {
            const Slot& slot = slots_[hole];
            if (slot.position == empty) {
                return;
            }
            if (slot.hash == hash && key_at(slot.position) == key) {
                break;
            }
        }
        for (std::size_t at = (hole + 1) & mask(); slots_[at].position != empty;
             at = (at + 1) & mask()) {
            // A slot whose home is no nearer than the hole, going forward, may take it.
            const std::size_t home = slots_[at].hash & mask();
            if (((at - home) & mask()) >= ((at - hole) & mask())) {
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
            __builtin_prefetch(&slots_[static_cast<std::uint32_t>(full_hash) & mask()]);
        }
    }

    // The position of the first slot from a key's home whose hash half matches, without reading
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
        for (Slot& slot : slots_) {
            if (slot.position != empty) {
                slot.position = new_position(slot.position);
            }
        }
    }

    std::size_t size() const noexcept { return size_; }

  private:
    static constexpr std::uint32_t empty = UINT32_MAX;

    struct Slot {
        std::uint32_t hash = 0;  // low half of the key's hash: its home and a first comparison
        std::uint32_t position = empty;
    };

    std::size_t mask() const noexcept { return slots_.size() - 1; }

    // The position of the first slot from the hash's home whose hash half matches and whose
    // position `accepted` takes; nothing once an empty slot is reached.
    template <class Accepted>
    std::optional<std::uint32_t> probe(std::size_t full_hash, const Accepted& accepted) const {
        if (slots_.empty()) {
            return std::nullopt;
        }
        const auto hash = static_cast<std::uint32_t>(full_hash);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (slot.position == empty) {
                return std::nullopt;
            }
            if (slot.hash == hash && accepted(slot.position)) {
                return slot.position;
            }
        }
    }

    // Keys are distinct already: each moves to the first free slot from its home.
    void grow() {
        Slots<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& slot : old) {
            if (slot.position != empty) {
                std::size_t at = slot.hash & mask();
                while (slots_[at].position != empty) {
                    at = (at + 1) & mask();
                }
                slots_[at] = slot;
            }
        }
    }

    Slots<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace orvella::crdt::detail
