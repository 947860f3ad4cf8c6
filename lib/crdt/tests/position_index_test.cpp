// The index keeps only part of each key's hash: keys whose kept hashes collide must still be
// told apart by the keys themselves, across growth.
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

}  // namespace
}  // namespace orvella::crdt::detail
