// Every compression the processor offers gives the digests the standard's examples and libsodium
// give: a change or a durable record hashed on one machine must carry the same digest on every
// other, whichever instructions each has.
#include "lib/sha256/sha256.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/sha256/src/blocks.hpp"
#include "lib/sha256/tests/available_blocks.hpp"
#include "lib/sha256/tests/random_bytes.hpp"

namespace orvella::sha256::detail {
namespace {

struct NamedHash {
    std::string_view name;
    std::function<Digest(std::span<const std::uint8_t>)> hash;
};

// The dispatching digest, then each compression this processor has.
std::vector<NamedHash> available_hashes() {
    std::vector<NamedHash> hashes = {{"digest", sha256::digest}};
    for (const Blocks* blocks : available_blocks()) {
        hashes.push_back({blocks->name, [blocks](std::span<const std::uint8_t> input) {
                              Hasher hasher(*blocks);
                              hasher.update(input);
                              return hasher.finish();
                          }});
    }
    return hashes;
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string hex(const Digest& digest) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

Digest libsodium_digest(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    return digest;
}

// The standard's examples, and runs of "a" whose padding ends just inside the last block (55),
// just spills into another (56), or meets a block's end (63, 64, 65).
TEST(Sha256, GivesTheStandardDigests) {
    struct Case {
        std::string input;
        std::string_view expected;
    };
    const std::array<Case, 10> cases = {{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "m"
         "nopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    }};
    for (const auto& [name, hash] : available_hashes()) {
        for (const Case& example : cases) {
            EXPECT_EQ(hex(hash(bytes_of(example.input))), example.expected)
                << name << ", " << example.input.size() << " bytes";
        }
    }
}

// Every length around the block and padding boundaries, and large inputs up to the size of a
// durable record's body, each starting at a different alignment.
TEST(Sha256, MatchesLibsodiumAtEveryLength) {
    ASSERT_GE(sodium_init(), 0);
    const std::vector<std::uint8_t> bytes = random_bytes(3'000'000, 11);
    for (const auto& [name, hash] : available_hashes()) {
        for (std::size_t size = 0; size <= 300; ++size) {
            const auto input = std::span(bytes).first(size);
            ASSERT_EQ(hash(input), libsodium_digest(input)) << name << ", " << size;
        }
        for (const std::size_t size : {1023U, 4096U, 65'537U, 70'000U, 2'999'999U}) {
            const auto input = std::span(bytes).subspan(bytes.size() - size);
            ASSERT_EQ(hash(input), libsodium_digest(input)) << name << ", " << size;
        }
    }
}

// Bytes given in parts hash as the whole, whatever the parts: two parts split at every offset of
// every length up to three blocks and a half, a middle part that fills, meets or spills over a
// block, and one byte at a time.
TEST(Sha256, HashesBytesGivenInPartsAsTheWhole) {
    ASSERT_GE(sodium_init(), 0);
    const std::vector<std::uint8_t> bytes = random_bytes(230, 13);
    const auto hash_parts = [](const Blocks& blocks,
                               const std::vector<std::span<const std::uint8_t>>& parts) {
        Hasher hasher(blocks);
        for (const auto part : parts) {
            hasher.update(part);
        }
        return hasher.finish();
    };
    for (const Blocks* blocks : available_blocks()) {
        for (std::size_t size = 0; size <= bytes.size(); ++size) {
            const auto whole = std::span<const std::uint8_t>(bytes).first(size);
            const Digest expected = libsodium_digest(whole);
            for (std::size_t split = 0; split <= size; ++split) {
                ASSERT_EQ(hash_parts(*blocks, {whole.first(split), whole.subspan(split)}), expected)
                    << blocks->name << ", " << size << " split at " << split;
                for (const std::size_t middle : {1U, 8U, 63U, 64U, 65U, 128U}) {
                    if (split + middle <= size) {
                        ASSERT_EQ(
                            hash_parts(*blocks, {whole.first(split), whole.subspan(split, middle),
                                                 whole.subspan(split + middle)}),
                            expected)
                            << blocks->name << ", " << size << " split at " << split << " and "
                            << split + middle;
                    }
                }
            }
            std::vector<std::span<const std::uint8_t>> single_bytes;
            for (std::size_t index = 0; index < size; ++index) {
                single_bytes.push_back(whole.subspan(index, 1));
            }
            ASSERT_EQ(hash_parts(*blocks, single_bytes), expected)
                << blocks->name << ", " << size << " a byte at a time";
        }
    }
}

}  // namespace
}  // namespace orvella::sha256::detail
