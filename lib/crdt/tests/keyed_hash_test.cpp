// The index hash is SipHash, written out here; with the reference's round counts it must give the
// reference's hash for every key and length, or the tables' defence against crafted keys is gone.
// Digests hash by multiply-add-shift, which must spread digests alike but in a few bytes.
#include "lib/crdt/src/keyed_hash.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <utility>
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

struct Digest {
    std::array<std::uint8_t, 32> bytes{};
};

// 65,536 digests alike but in one byte of each of the words hashed, or in two bytes of one word:
// no home of 65,536 (the hash's high bits) and no kept part of 16 bits (its low bits) may take
// many, as a hash adding or mixing the words without a key would.
TEST(KeyedHash, SpreadsDigestsAlikeButInTwoBytes) {
    const std::pair<std::size_t, std::size_t> varied[] = {{6, 9}, {0, 1}, {14, 15}, {7, 8}};
    for (const auto& [one, other] : varied) {
        std::vector<std::uint32_t> homes(1 << 16);
        std::vector<std::uint32_t> kept(1 << 16);
        Digest digest;
        digest.bytes.fill(0xA5);
        for (std::uint32_t value = 0; value < (1U << 16); ++value) {
            digest.bytes[one] = static_cast<std::uint8_t>(value);
            digest.bytes[other] = static_cast<std::uint8_t>(value >> 8);
            const std::uint64_t hash = DigestHasher<Digest>{}(digest);
            ++homes[hash >> 48];
            ++kept[hash & 0xFFFF];
        }
        EXPECT_LE(*std::ranges::max_element(homes), 16U) << "bytes " << one << " and " << other;
        EXPECT_LE(*std::ranges::max_element(kept), 16U) << "bytes " << one << " and " << other;
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
