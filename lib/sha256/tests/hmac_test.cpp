// The age format's keys and header MACs must match every other implementation's, on whichever
// compression the processor runs.
#include "lib/sha256/hmac.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "lib/sha256/tests/available_blocks.hpp"
#include "lib/sha256/tests/random_bytes.hpp"

namespace orvella::sha256::detail {
namespace {

// Copies the characters alone: the length of a string view made from a literal leaves out the
// closing NUL, so "Jefe" becomes a key of four bytes, not five.
std::vector<std::uint8_t> message_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// Consecutive byte values starting at `first`, wrapping past 0xff through the cast. The fourth
// case's counting(0x01, 25) is 0x01 up to 0x19.
std::vector<std::uint8_t> counting(std::uint8_t first, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t index = 0; index < count; ++index) {
        bytes[index] = static_cast<std::uint8_t>(first + index);
    }
    return bytes;
}

std::string hex_of(std::span<const std::uint8_t> bytes) {
    // sodium_bin2hex writes two digits for each byte and then a NUL, and needs room for both. A
    // 32-byte digest takes 65 characters here, and dropping the NUL leaves 64.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

// A fresh Hmac on a chosen compression, given the message in one update; both tests take their
// one-pass result from here.
Digest mac_with(const Blocks& blocks, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> message) {
    Hmac mac(key, blocks);
    mac.update(message);
    return mac.finish();
}

// RFC 4231, test cases 1 to 7; the fifth is compared on the 128 bits it gives.
TEST(Hmac, MatchesTheRfc4231Vectors) {
    struct Case {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> message;
        // Lower-case hex. Its length also decides how much of the computed MAC is compared.
        std::string_view expected;
    };
    const std::vector<Case> cases = {
        {std::vector<std::uint8_t>(20, 0x0b), message_of("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {message_of("Jefe"), message_of("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::vector<std::uint8_t>(20, 0xaa), std::vector<std::uint8_t>(50, 0xdd),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {counting(0x01, 25), std::vector<std::uint8_t>(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {std::vector<std::uint8_t>(20, 0x0c), message_of("Test With Truncation"),
         "a3b6167473100ee06e0c796c2955552b"},
        {std::vector<std::uint8_t>(131, 0xaa),
         message_of("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {std::vector<std::uint8_t>(131, 0xaa),
         message_of(
             "This is a test using a larger than block-size key and a larger than block-size "
             "data. The key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Blocks* blocks : available_blocks()) {
        for (std::size_t index = 0; index < cases.size(); ++index) {
            const Case& example = cases[index];
            const Digest mac = mac_with(*blocks, example.key, example.message);
            // Case five expects 32 digits, so only the first 16 bytes count there; for the
            // 64-digit cases substr keeps the whole text. EXPECT lets the remaining cases and
            // compressions run after a mismatch.
            EXPECT_EQ(hex_of(mac).substr(0, example.expected.size()), example.expected)
                << blocks->name << ", case " << index + 1;
        }
    }
    // The one-call form takes no Blocks, so the loop above does not reach it.
    EXPECT_EQ(hex_of(hmac(cases[0].key, cases[0].message)), cases[0].expected);
}

// Keys of every length up to past two blocks (hashed first beyond one), messages around the block
// and padding boundaries; and a keyed MAC copied for each message gives what a fresh one gives.
TEST(Hmac, MatchesLibsodiumForEveryKeyLength) {
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure, so another
    // test having called it first does no harm.
    ASSERT_GE(sodium_init(), 0);
    // The longest key and message together take 140 + 1000 = 1140 bytes, so each slice below fits
    // in 1200.
    const std::vector<std::uint8_t> bytes = random_bytes(1200, 17);
    const std::span<const std::uint8_t> all(bytes);
    for (const Blocks* blocks : available_blocks()) {
        for (std::size_t key_size = 0; key_size <= 140; ++key_size) {
            const auto key = all.first(key_size);
            // Built once for each key and only copied afterwards. If a copy shared its state, the
            // message sizes after the first would fail.
            const Hmac keyed(key, *blocks);
            // A last block has room for 55 message bytes beside the padding byte and the 8-byte
            // length; 56 needs one more block, and 119 and 120 repeat that a block later.
            for (const std::size_t message_size :
                 {0U, 1U, 31U, 32U, 55U, 56U, 63U, 64U, 65U, 119U, 120U, 128U, 1000U}) {
                const auto message = all.subspan(key_size, message_size);
                crypto_auth_hmacsha256_state state{};
                // The streaming calls accept a key of any length, while libsodium's one-call form
                // takes a fixed 32 bytes.
                crypto_auth_hmacsha256_init(&state, key.data(), key.size());
                crypto_auth_hmacsha256_update(&state, message.data(), message.size());
                Digest expected{};
                crypto_auth_hmacsha256_final(&state, expected.data());

                ASSERT_EQ(mac_with(*blocks, key, message), expected)
                    << blocks->name << ", key " << key_size << ", message " << message_size;
                Hmac copy = keyed;
                // Two updates make the copy join its input across calls: 65 bytes arrive as 32 and
                // 33, and a size of 0 as two empty parts.
                copy.update(message.first(message_size / 2));
                copy.update(message.subspan(message_size / 2));
                ASSERT_EQ(copy.finish(), expected) << blocks->name << ", key " << key_size
                                                   << ", message " << message_size << " on a copy";
            }
        }
    }
}

}  // namespace
}  // namespace orvella::sha256::detail
