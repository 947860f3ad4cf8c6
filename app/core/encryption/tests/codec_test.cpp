#include <gtest/gtest.h>

#include <optional>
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
    std::optional<std::string_view> decoded;
};

TEST(Base64, AcceptsOnlyCanonicalUnpaddedText) {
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
    };
    for (const auto& c : cases) {
        const auto decoded = decode_base64(c.text, c.alphabet);
        ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << c.text;
        if (c.decoded) {
            EXPECT_EQ(*decoded, bytes_of(*c.decoded)) << c.text;
            EXPECT_EQ(encode_base64(*decoded, c.alphabet), c.text);
        }
    }
}

TEST(Base64, RefusalsSayWhatWasWrong) {
    EXPECT_EQ(decode_base64("Zg==", Base64Alphabet::UrlSafe).error(),
              "unexpected padding at offset 2");
    EXPECT_EQ(decode_base64("Zm*v", Base64Alphabet::UrlSafe).error(),
              "invalid base64 character at offset 2");
    EXPECT_EQ(decode_base64("Zh", Base64Alphabet::UrlSafe).error(),
              "non-zero trailing bits in base64");
    EXPECT_EQ(decode_base64("Zm9vY", Base64Alphabet::UrlSafe).error(), "invalid base64 length");
}

TEST(Hex, ReadsEitherCaseAndWritesLowerCase) {
    const auto decoded = decode_hex("00aBFf");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::vector<std::uint8_t>{0x00, 0xab, 0xff}));
    EXPECT_EQ(encode_hex(*decoded), "00abff");
    EXPECT_EQ(decode_hex("abc").error(), "odd number of digits");
    EXPECT_EQ(decode_hex("0g").error(), "invalid hexadecimal character at position 1");
}

TEST(Bech32, ReadsValidTextsAndWritesThemBack) {
    for (const std::string_view text :
         {"a12uel5l", "A12UEL5L", "abcdef1qpzry9x8gf2tvdw0s3jn54khce6mua7lmqqqxw"}) {
        const auto decoded = decode_bech32(text);
        ASSERT_TRUE(decoded) << text << ": " << decoded.error();
        std::string lower(text);
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(encode_bech32(decoded->human_readable_part, decoded->data.span()), lower);
    }
}

TEST(Bech32, RefusesMalformedTexts) {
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
    EXPECT_EQ(find_invalid_utf8("plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), std::nullopt);
    EXPECT_EQ(find_invalid_utf8("ab\xff"), 2U);
    EXPECT_EQ(find_invalid_utf8("a\xc0\xaf"), 1U);          // overlong
    EXPECT_EQ(find_invalid_utf8("a\xed\xa0\x80"), 1U);      // surrogate
    EXPECT_EQ(find_invalid_utf8("a\xe2\x82"), 1U);          // cut short
    EXPECT_EQ(find_invalid_utf8("a\xf4\x90\x80\x80"), 1U);  // beyond U+10FFFF
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnBothEnds) {
    EXPECT_EQ(trim_unicode_whitespace(" \t\r\n key \n"), "key");
    // No-break space, ideographic space and the line separator count as white space.
    EXPECT_EQ(trim_unicode_whitespace("\xc2\xa0\xe3\x80\x80key\xe2\x80\xa8"), "key");
    EXPECT_EQ(trim_unicode_whitespace("  "), "");
    EXPECT_EQ(trim_unicode_whitespace("a b"), "a b");
    // A stray continuation byte is content, not white space.
    EXPECT_EQ(trim_unicode_whitespace("key\x80 "), "key\x80");
}

}  // namespace
}  // namespace orvella::encryption::codec
