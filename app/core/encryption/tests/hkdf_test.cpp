/*
 * Checks hkdf_sha256 against published vectors and against its rule for a missing salt. Inputs are
 * built as bytes, while the expected output is kept as hex whose decoded length also sets how much
 * output is asked for.
 */
#include "app/core/encryption/age/hkdf.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/core/encryption/codec/hex.hpp"

namespace orvella::encryption::age {
namespace {

// Dereferences the result unchecked, so it is meant for valid hex literals only.
std::vector<std::uint8_t> from_hex(std::string_view text) {
    return *codec::decode_hex(text);
}

// Counts up from first: counting(0xb0, 80) ends exactly at 0xff, and a longer run would wrap to
// 0x00.
std::vector<std::uint8_t> counting(std::uint8_t first, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

struct RfcCase {
    std::string name;
    std::vector<std::uint8_t> input_key;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> info;
    std::string expected;
};

// RFC 5869, appendix A, test cases 1 to 3 (SHA-256).
TEST(Hkdf, MatchesTheRfc5869Vectors) {
    const std::vector<RfcCase> cases = {
        {"basic", std::vector<std::uint8_t>(22, 0x0b), counting(0x00, 13), counting(0xf0, 10),
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
        {"long inputs", counting(0x00, 80), counting(0x60, 80), counting(0xb0, 80),
         "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c59045a99cac7827271cb"
         "41c65e590e09da3275600c2f09b8367793a9aca3db71cc30c58179ec3e87c14c01d5c1f3434f1d87"},
        {"empty salt and info",
         std::vector<std::uint8_t>(22, 0x0b),
         {},
         {},
         "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
    };
    for (const auto& c : cases) {
        // The info goes in as text, so its bytes are copied one to one, those above 0x7f included.
        const std::string info(c.info.begin(), c.info.end());
        const SecretBytes output =
            hkdf_sha256(c.input_key, c.salt, info, from_hex(c.expected).size());
        // Outputs of 42 and 82 bytes need two and three SHA-256 blocks, so the chaining from block
        // to block is checked too.
        EXPECT_EQ(codec::encode_hex(output.span()), c.expected) << c.name;
    }
}

TEST(Hkdf, EmptySaltIsTheAllZeroKey) {
    const std::vector<std::uint8_t> key(32, 7);
    EXPECT_EQ(hkdf_sha256(key, {}, "header", 32).span().size(), 32U);
    // HMAC pads a short key with zeros up to its block size, so no salt and 32 zero bytes have to
    // give the same output.
    const std::vector<std::uint8_t> zeros(32, 0);
    EXPECT_TRUE(std::ranges::equal(hkdf_sha256(key, {}, "header", 32).span(),
                                   hkdf_sha256(key, zeros, "header", 32).span()));
}

}  // namespace
}  // namespace orvella::encryption::age
