// The index keeps only part of each key's hash: keys whose kept hashes collide must still be
// told apart by the keys themselves, across growth and removal.
#include "lib/crdt/src/position_index.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvella::crdt::detail {
namespace {

// Every key lands in one home slot with one kept hash: only the keys tell them apart.
struct CollidingHasher {
    std::size_t operator()(std::uint64_t) const noexcept { return 0x5'0000'0007; }
};

// Keys differing only above the kept half of their hash.
struct HighBitsHasher {
    std::size_t operator()(std::uint64_t key) const noexcept { return key << 32; }
};

template <class Hasher>
void check_index() {
    std::vector<std::uint64_t> keys;
    PositionIndex<std::uint64_t, Hasher> index;
    const auto key_at = [&](std::uint32_t position) { return keys[position]; };
    for (std::uint64_t key = 100; key < 400; ++key) {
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
    EXPECT_FALSE(index.find(400, key_at).has_value());
}

TEST(PositionIndex, TellsKeysApartWhoseKeptHashesCollide) {
    check_index<CollidingHasher>();
    check_index<HighBitsHasher>();
}

// Keys whose homes are the last slots of a table of 16, so runs probing past them wrap to the
// first slots.
struct WrappingHasher {
    std::size_t operator()(std::uint64_t key) const noexcept { return 13 + key % 3; }
};

template <class Hasher>
void check_removal() {
    std::vector<std::uint64_t> keys;
    PositionIndex<std::uint64_t, Hasher> index;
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

TEST(PositionIndex, FindsEveryKeyLeftAfterRemovals) {
    check_removal<CollidingHasher>();
    check_removal<HighBitsHasher>();
    check_removal<WrappingHasher>();
}

}  // namespace
}  // namespace orvella::crdt::detail
