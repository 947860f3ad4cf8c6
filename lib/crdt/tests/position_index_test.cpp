// The index keeps only part of each key's hash: keys whose kept hashes collide must still be
// told apart by the keys themselves, across growth and removal, in both layouts of its slots.
#include "lib/crdt/src/position_index.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace orvella::crdt::detail {
namespace {

// Every key lands in one home slot with one kept hash: only the keys tell them apart.
struct CollidingHasher {
    std::size_t operator()(std::uint64_t) const noexcept { return 0x5'0000'0007; }
};

// Keys differing only above the kept half of their hash: beside a position, one home and one
// kept hash for all; in a slot of positions in order, one kept part for all.
struct HighBitsHasher {
    std::size_t operator()(std::uint64_t key) const noexcept { return key << 32; }
};

template <class Hasher, SlotLayout layout>
using IndexOf = PositionIndex<std::uint64_t, Hasher, LargeVector, 6, layout>;

// Keys added in order, past several growths; with `count` keys, positions in order leave their
// slots' hash parts fewer bits at each.
template <class Hasher, SlotLayout layout>
void check_index(std::uint64_t count = 300) {
    std::vector<std::uint64_t> keys;
    IndexOf<Hasher, layout> index;
    const auto key_at = [&](std::uint32_t position) { return keys[position]; };
    for (std::uint64_t key = 100; key < 100 + count; ++key) {
        const auto position = static_cast<std::uint32_t>(keys.size());
        ASSERT_EQ(index.insert(key, position, key_at), position);
        keys.push_back(key);
        // Adding a held key again gives back its position and adds nothing.
        ASSERT_EQ(index.insert(100, position + 1, key_at), 0U);
    }
    EXPECT_EQ(index.size(), keys.size());
    for (std::uint32_t position = 0; position < keys.size(); ++position) {
        EXPECT_EQ(index.find(keys[position], key_at), position);
    }
    EXPECT_FALSE(index.find(99, key_at).has_value());
    EXPECT_FALSE(index.find(100 + count, key_at).has_value());
}

// Keys spread as a keyed hash spreads them, many sharing a slot's kept part of the hash.
struct SpreadHasher {
    std::size_t operator()(std::uint64_t key) const noexcept {
        return static_cast<std::size_t>((key + 1) * 0x9E37'79B9'7F4A'7C15U);
    }
};

TEST(PositionIndex, TellsKeysApartWhoseKeptHashesCollide) {
    check_index<CollidingHasher, SlotLayout::hash_beside>();
    check_index<HighBitsHasher, SlotLayout::hash_beside>();
    check_index<CollidingHasher, SlotLayout::positions_in_order>();
    check_index<HighBitsHasher, SlotLayout::positions_in_order>();
    check_index<SpreadHasher, SlotLayout::positions_in_order>(70'000);
}

// Keys whose homes are the last slots of a table of 16, so runs probing past them wrap to the
// first slots.
struct WrappingHasher {
    std::size_t operator()(std::uint64_t key) const noexcept {
        // Each half of the hash: of every 2^32, the part a slot of a table of 16 takes.
        const std::uint64_t home = (13 + key % 3) << 28;
        return static_cast<std::size_t>(home << 32 | home);
    }
};

template <class Hasher>
void check_removal() {
    std::vector<std::uint64_t> keys;
    IndexOf<Hasher, SlotLayout::hash_beside> index;
    const auto key_at = [&](std::uint32_t position) { return keys[position]; };
    for (std::uint64_t key = 0; key < 10; ++key) {
        index.insert(key, static_cast<std::uint32_t>(keys.size()), key_at);
        keys.push_back(key);
    }
    // Every third key, the first and last among them: each removal moves back the keys after it.
    std::vector<bool> removed(keys.size(), false);
    for (std::size_t position = 0; position < keys.size(); position += 3) {
        index.erase(keys[position], key_at);
        removed[position] = true;
        for (std::uint32_t other = 0; other < keys.size(); ++other) {
            EXPECT_EQ(index.find(keys[other], key_at).has_value(), !removed[other])
                << "key " << keys[other] << " after removing " << keys[position];
        }
    }
    EXPECT_EQ(index.size(), 6U);
    // Removing what it does not hold changes nothing; a key removed may be added again.
    index.erase(keys[0], key_at);
    index.erase(99, key_at);
    EXPECT_EQ(index.size(), 6U);
    EXPECT_EQ(index.insert(keys[3], 3, key_at), 3U);
    EXPECT_EQ(index.find(keys[3], key_at), 3U);
    EXPECT_EQ(index.find(keys[4], key_at), 4U);
}

// The index moved from holds nothing, and takes keys from the first position again.
template <SlotLayout layout>
void check_moved_from() {
    std::vector<std::uint64_t> keys;
    IndexOf<SpreadHasher, layout> index;
    const auto key_at = [&](std::uint32_t position) { return keys[position]; };
    for (std::uint64_t key = 0; key < 100; ++key) {
        index.insert(key, static_cast<std::uint32_t>(keys.size()), key_at);
        keys.push_back(key);
    }
    const auto moved = std::move(index);
    EXPECT_EQ(moved.size(), 100U);
    EXPECT_EQ(moved.find(42, key_at), 42U);
    EXPECT_EQ(index.size(), 0U);  // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_FALSE(index.find(42, key_at).has_value());
    // Twenty keys of a list of its own, past a growth: keys left behind would be read from it.
    std::vector<std::uint64_t> fresh;
    const auto fresh_at = [&](std::uint32_t position) { return fresh.at(position); };
    for (std::uint64_t key = 500; key < 520; ++key) {
        EXPECT_EQ(index.insert(key, static_cast<std::uint32_t>(fresh.size()), fresh_at),
                  fresh.size());
        fresh.push_back(key);
    }
    EXPECT_EQ(index.size(), fresh.size());
}

TEST(PositionIndex, MovedFromHoldsNothing) {
    check_moved_from<SlotLayout::hash_beside>();
    check_moved_from<SlotLayout::positions_in_order>();
}

TEST(PositionIndex, FindsKeysWhoseRunsWrapToTheFirstSlots) {
    check_index<WrappingHasher, SlotLayout::hash_beside>();
    check_index<WrappingHasher, SlotLayout::positions_in_order>();
}

TEST(PositionIndex, FindsEveryKeyLeftAfterRemovals) {
    check_removal<CollidingHasher>();
    check_removal<HighBitsHasher>();
    check_removal<WrappingHasher>();
}

}  // namespace
}  // namespace orvella::crdt::detail
