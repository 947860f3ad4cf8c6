// Each compression the processor offers names every change exactly as the portable hash: any
// difference would give one change two names.
#include "lib/crdt/src/sha256.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/crdt/src/sha256_blocks.hpp"
#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {
namespace {

// Digest from libsodium, the independent result that the length test compares with. The library is
// made ready on each call, so no test has to do it first.
std::array<std::uint8_t, 32> reference(std::span<const std::uint8_t> bytes) {
    ensure_sodium();
    std::array<std::uint8_t, 32> digest{};
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    return digest;
}

// The expected bytes are written out here, so this check does not rest on libsodium.
TEST(Sha256, KnownDigest) {
    constexpr std::string_view text = "abc";
    const auto digest =
        sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const std::array<std::uint8_t, 32> expected = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea,
                                                   0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23,
                                                   0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c,
                                                   0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    EXPECT_EQ(digest, expected);
}

// Every length around the block and padding boundaries, and a few large inputs, through the hash
// and through each compression this processor has.
TEST(Sha256, MatchesThePortableHashAtEveryLength) {
    // A fixed seed gives the same bytes on each run, so a failing name and length can be tried
    // again.
    std::mt19937 random(11);
    // As long as the largest size below; a longer one would reach past the end of the buffer.
    std::vector<std::uint8_t> bytes(70'000);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    std::vector<std::pair<std::string_view, std::function<std::array<std::uint8_t, 32>(
                                                std::span<const std::uint8_t>)>>>
        hashes = {{"sha256", sha256}};
    // Each lambda keeps a reference to its table entry and runs only in the later loop, so the
    // entries must outlive this one. An entry the processor lacks is skipped without failing.
    for (const Sha256Blocks& blocks : sha256_block_functions()) {
        if (blocks.available()) {
            hashes.emplace_back(blocks.name, [&blocks](std::span<const std::uint8_t> input) {
                return sha256_with(blocks, input);
            });
        }
    }
    for (const auto& [name, hash] : hashes) {
        // Padding adds at least 9 bytes to a 64-byte block: 55 bytes still fit one block, 56 need
        // a second.
        for (std::size_t size = 0; size <= 300; ++size) {
            const auto input = std::span(bytes).first(size);
            ASSERT_EQ(hash(input), reference(input)) << name << ", " << size;
        }
        for (const std::size_t size : {1023U, 4096U, 65'537U, 70'000U}) {
            // Taken from the end, so the starts differ too: 1023 bytes begin at offset 68'977, an
            // odd one, and 65'537 at 4463.
            const auto input = std::span(bytes).subspan(bytes.size() - size);
            ASSERT_EQ(hash(input), reference(input)) << name << ", " << size;
        }
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
