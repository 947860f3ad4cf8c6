// The index hash is SipHash, written out here; with the reference's round counts it must give the
// reference's hash for every key and length, or the tables' defence against crafted keys is gone.
#include "lib/crdt/src/keyed_hash.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {
namespace {

std::uint64_t reference(const std::array<std::uint8_t, 16>& key,
                        std::span<const std::uint8_t> bytes) {
    ensure_sodium();
    std::array<std::uint8_t, crypto_shorthash_BYTES> out{};
    crypto_shorthash(out.data(), bytes.data(), bytes.size(), key.data());
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < out.size(); ++index) {
        value |= std::uint64_t{out[index]} << (8 * index);
    }
    return value;
}

SipKey words_of(const std::array<std::uint8_t, 16>& key) {
    SipKey words{};
    for (std::size_t index = 0; index < key.size(); ++index) {
        words[index / 8] |= std::uint64_t{key[index]} << (8 * (index % 8));
    }
    return words;
}

// Every length across three words, under random keys.
TEST(KeyedHash, MatchesTheReferenceSipHashAtEveryLength) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 8; ++trial) {
        std::array<std::uint8_t, 16> key{};
        for (std::uint8_t& byte : key) {
            byte = static_cast<std::uint8_t>(random());
        }
        std::vector<std::uint8_t> bytes(40);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        for (std::size_t size = 0; size <= bytes.size(); ++size) {
            const auto input = std::span(bytes).first(size);
            EXPECT_EQ((siphash<2, 4>(words_of(key), input)), reference(key, input))
                << "length " << size;
        }
    }
}

TEST(KeyedHash, DependsOnEveryByte) {
    std::array<std::uint8_t, 32> id{};
    const std::uint64_t base = keyed_hash(id);
    for (std::size_t index = 0; index < id.size(); ++index) {
        id[index] = 1;
        EXPECT_NE(keyed_hash(id), base) << "byte " << index;
        id[index] = 0;
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
