/*
 * Tests the text codecs for Base64, hexadecimal, Bech32 and UTF-8, covering accepted input, exact
 * refusal messages and offsets. Most tests walk a table of literal cases, and accepted Base64 and
 * Bech32 texts are also encoded again to show that decoding loses nothing. The Base64 decoder is
 * further compared with libsodium on generated and corrupted texts; the generator has a fixed
 * seed, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/core/encryption/codec/base64.hpp"
#include "app/core/encryption/codec/bech32.hpp"
#include "app/core/encryption/codec/hex.hpp"
#include "app/core/encryption/codec/utf8.hpp"

namespace orvella::encryption::codec {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Base64Case {
    std::string_view text;
    Base64Alphabet alphabet;
    // The expected bytes written as text; nullopt means the text must be refused.
    std::optional<std::string_view> decoded;
};

TEST(Base64, AcceptsOnlyCanonicalUnpaddedText) {
    // The digits + and / stand for 62 and 63, written - and _ in the URL-safe alphabet. With 8
    // standing for 60, +/8 is 111110 111111 111100, which gives 0xfb, 0xff and two spare zero
    // bits.
    const std::vector<Base64Case> cases = {
        {"", Base64Alphabet::Standard, ""},
        {"Zg", Base64Alphabet::Standard, "f"},
        {"Zm8", Base64Alphabet::Standard, "fo"},
        {"Zm9v", Base64Alphabet::Standard, "foo"},
        {"Zg==", Base64Alphabet::Standard, std::nullopt},    // padding
        {"Zh", Base64Alphabet::Standard, std::nullopt},      // bits set beyond the data
        {"Zm9", Base64Alphabet::Standard, std::nullopt},     // bits set beyond the data
        {"Z", Base64Alphabet::Standard, std::nullopt},       // impossible length
        {"Zm9v\n", Base64Alphabet::Standard, std::nullopt},  // line feed
        {"Zm9v ", Base64Alphabet::Standard, std::nullopt},
        {"+/8", Base64Alphabet::Standard, "\xfb\xff"},
        {"-_8", Base64Alphabet::Standard, std::nullopt},
        {"-_8", Base64Alphabet::UrlSafe, "\xfb\xff"},
        {"+/8", Base64Alphabet::UrlSafe, std::nullopt},
        {"Zm\xff", Base64Alphabet::Standard, std::nullopt},  // beyond ASCII
        {"Zm\xff", Base64Alphabet::UrlSafe, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto decoded = decode_base64(c.text, c.alphabet);
        // Stops the test on a mismatch, so the decoded value is read below only when there is one.
        ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << c.text;
        if (c.decoded) {
            EXPECT_EQ(*decoded, bytes_of(*c.decoded)) << c.text;
            // Getting the same text back shows that the accepted spelling is the one the encoder
            // writes.
            EXPECT_EQ(encode_base64(*decoded, c.alphabet), c.text);
        }
    }
}

TEST(Base64, RefusalsSayWhatWasWrong) {
    // Offsets count from zero and name the first offending character, here the first of the two
    // padding signs.
    EXPECT_EQ(decode_base64("Zg==", Base64Alphabet::UrlSafe).error(),
              "unexpected padding at offset 2");
    EXPECT_EQ(decode_base64("Zm*v", Base64Alphabet::UrlSafe).error(),
              "invalid base64 character at offset 2");
    // The digit h is 33, or 100001; one byte takes only its top two bits, and the 0001 left over
    // must be zero.
    EXPECT_EQ(decode_base64("Zh", Base64Alphabet::UrlSafe).error(),
              "non-zero trailing bits in base64");
    // A fifth digit starts a new group with only six bits, too few for a byte.
    EXPECT_EQ(decode_base64("Zm9vY", Base64Alphabet::UrlSafe).error(), "invalid base64 length");
}

std::optional<std::vector<std::uint8_t>> libsodium_decoded(std::string_view text,
                                                           Base64Alphabet alphabet) {
    // Room for three bytes per full group of four digits and up to two from a partial one: 7
    // digits give 4 / 4 * 3 + 2 = 5 bytes.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 2);
    std::size_t length = 0;
    const int variant = alphabet == Base64Alphabet::Standard
                            ? sodium_base64_VARIANT_ORIGINAL_NO_PADDING
                            : sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The null ignore list lets no character be skipped, and the null end pointer makes libsodium
    // fail unless it has read the whole text.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                          nullptr, variant) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// Texts of every length up to past two of the decoder's rounds of 256 digits, and a few far
// longer, each as encoded and corrupted: any byte at the start, middle or end (padding, white
// space, the other alphabet's digits, bytes above 0x7f), a digit more or fewer, set bits beyond
// the data. The decoder accepts and refuses what libsodium does, and decodes the same bytes.
TEST(Base64, DecodesAndRefusesAsLibsodiumDoes) {
    ASSERT_GE(sodium_init(), 0);
    std::mt19937 random(23);
    const auto check = [](const std::string& text, Base64Alphabet alphabet) {
        const auto decoded = decode_base64(text, alphabet);
        // libsodium 1.0.18 reads every byte above 0x7f as the last digit; they are no digits.
        const auto beyond_ascii =
            std::ranges::find_if(text, [](char c) { return static_cast<unsigned char>(c) > 0x7f; });
        if (beyond_ascii != text.end()) {
            // Each corrupted text differs from a valid one in a single character, so this byte is
            // also the first thing wrong with it.
            ASSERT_FALSE(decoded) << text;
            EXPECT_EQ(decoded.error(), "invalid base64 character at offset " +
                                           std::to_string(beyond_ascii - text.begin()))
                << text;
            return;
        }
        const auto expected = libsodium_decoded(text, alphabet);
        ASSERT_EQ(decoded.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(*decoded, *expected) << text;
        }
    };
    std::vector<std::size_t> sizes;
    // 400 bytes encode to 133 full groups and two more digits, 534 in all.
    for (std::size_t size = 0; size <= 400; ++size) {
        sizes.push_back(size);
    }
    // 4095 is a multiple of three, so 4095, 4096 and 4097 end with no partial group, one spare
    // byte and two spare bytes.
    sizes.insert(sizes.end(), {1000, 4095, 4096, 4097, 70'000});
    for (const Base64Alphabet alphabet : {Base64Alphabet::Standard, Base64Alphabet::UrlSafe}) {
        for (const std::size_t size : sizes) {
            std::vector<std::uint8_t> bytes(size);
            for (std::uint8_t& byte : bytes) {
                byte = static_cast<std::uint8_t>(random());
            }
            const std::string text = encode_base64(bytes, alphabet);
            ASSERT_EQ(decode_base64(text, alphabet).value(), bytes) << size;
            // The digit A is zero, so the longer text can still be valid: Zg becomes ZgA, which
            // decodes to f and a zero byte. After a full group the extra digit makes an impossible
            // length.
            check(text + "A", alphabet);
            if (!text.empty()) {
                // Cutting Zg leaves a single digit, and cutting Zm9v leaves Zm9 with bits set
                // beyond the data. The check for an empty text above keeps the size from wrapping
                // below zero.
                check(text.substr(0, text.size() - 1), alphabet);
                for (const std::size_t position :
                     {std::size_t{0}, text.size() / 2, text.size() - 1}) {
                    std::string corrupted = text;
                    // The random byte may be a digit or even the original character, so the
                    // outcome is left to the comparison with libsodium.
                    corrupted[position] = static_cast<char>(random());
                    check(corrupted, alphabet);
                }
                std::string beyond = text;
                // This flips the lowest bit of the character, not of the digit's value. Zm8
                // becomes Zm9 and must be refused, while Zm9v becomes Zm9w, which is valid but
                // decodes to other bytes.
                beyond.back() = static_cast<char>(beyond.back() ^ 1);
                check(beyond, alphabet);
            }
        }
        for (int byte = 0; byte < 256; ++byte) {
            // These have 8, 6 and 7 digits, so each byte value is tried with a full last group and
            // with both partial endings.
            for (const std::string_view text : {"Zm9vYmFy", "Zm9vYg", "Zm9vYmE"}) {
                for (const std::size_t position :
                     {std::size_t{0}, std::size_t{3}, text.size() - 1}) {
                    std::string corrupted(text);
                    corrupted[position] = static_cast<char>(byte);
                    check(corrupted, alphabet);
                }
            }
        }
    }
}

TEST(Hex, ReadsEitherCaseAndWritesLowerCase) {
    const auto decoded = decode_hex("00aBFf");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::vector<std::uint8_t>{0x00, 0xab, 0xff}));
    EXPECT_EQ(encode_hex(*decoded), "00abff");
    EXPECT_EQ(decode_hex("abc").error(), "odd number of digits");
    // Positions count characters from zero, not digit pairs.
    EXPECT_EQ(decode_hex("0g").error(), "invalid hexadecimal character at position 1");
}

TEST(Bech32, ReadsValidTextsAndWritesThemBack) {
    for (const std::string_view text :
         {"a12uel5l", "A12UEL5L", "abcdef1qpzry9x8gf2tvdw0s3jn54khce6mua7lmqqqxw"}) {
        const auto decoded = decode_bech32(text);
        ASSERT_TRUE(decoded) << text << ": " << decoded.error();
        // An all upper-case text is accepted but written back in lower case, so the comparison
        // uses a lowered copy.
        std::string lower(text);
        for (char& c : lower) {
            // The cast to unsigned char matters because tolower is undefined for negative values
            // other than EOF.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(encode_bech32(decoded->human_readable_part, decoded->data.span()), lower);
    }
}

TEST(Bech32, RefusesMalformedTexts) {
    // The three separator cases have no separator, nothing before it, and only five characters
    // after it where the checksum needs six. The trailing space shows that nothing is trimmed. The
    // last literal is split in two because its hexadecimal escape would otherwise take in the
    // following 1a.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"A12uEL5L", "mixed case"},
        {"pzry9x8gf2tvdw0s3jn54khce6mua7l", "separator '1' at invalid position"},
        {"1pzry9x8gf2tvdw0s3jn54khce6mua7l", "separator '1' at invalid position"},
        {"li1dgmt3", "separator '1' at invalid position"},
        {"x1b4n0q5v", "invalid character in data part"},
        {"a12uel5m", "invalid checksum"},
        {"a12uel5l ", "invalid character in data part"},
        {"\x7f"
         "1axkwrx",
         "invalid character in human-readable part"},
    };
    for (const auto& [text, message] : cases) {
        const auto decoded = decode_bech32(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.error(), message) << text;
    }
}

TEST(Utf8, FindsTheFirstInvalidSequence) {
    // Sequences of two, three and four bytes follow the plain ASCII.
    EXPECT_EQ(find_invalid_utf8("plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), std::nullopt);
    EXPECT_EQ(find_invalid_utf8("ab\xff"), 2U);
    // The offset is that of the sequence's first byte, even when a later byte is at fault. Decoded
    // blindly, C0 AF would be 0x2F, which fits in one byte, ED A0 80 would be U+D800, and F4 90 80
    // 80 would be U+110000, one past the last code point.
    EXPECT_EQ(find_invalid_utf8("a\xc0\xaf"), 1U);          // overlong
    EXPECT_EQ(find_invalid_utf8("a\xed\xa0\x80"), 1U);      // surrogate
    EXPECT_EQ(find_invalid_utf8("a\xe2\x82"), 1U);          // cut short
    EXPECT_EQ(find_invalid_utf8("a\xf4\x90\x80\x80"), 1U);  // beyond U+10FFFF
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnBothEnds) {
    EXPECT_EQ(trim_unicode_whitespace(" \t\r\n key \n"), "key");
    // No-break space, ideographic space and the line separator count as white space.
    EXPECT_EQ(trim_unicode_whitespace("\xc2\xa0\xe3\x80\x80key\xe2\x80\xa8"), "key");
    // Text made only of white space trims to nothing, with neither end running past the other.
    EXPECT_EQ(trim_unicode_whitespace("  "), "");
    // White space between other characters is kept.
    EXPECT_EQ(trim_unicode_whitespace("a b"), "a b");
    // A stray continuation byte is content, not white space.
    EXPECT_EQ(trim_unicode_whitespace("key\x80 "), "key\x80");
}

}  // namespace
}  // namespace orvella::encryption::codec
