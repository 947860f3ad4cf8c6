// Only the lower-case hyphenated form of an identifier travels as its 16 bytes: any other text,
// however close, travels as written, so each text has one encoding in a change.
#include "lib/crdt/src/uuid_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orvella::crdt::detail {
namespace {

TEST(UuidText, ACanonicalIdentifierIsReadAsItsBytesAndSpelledBackTheSame) {
    for (const std::string_view text :
         {"00000000-0000-0000-0000-000000000000", "ffffffff-ffff-ffff-ffff-ffffffffffff",
          "0123abcd-4567-89ef-fedc-ba9876543210"}) {
        const auto bytes = canonical_uuid(text);
        ASSERT_TRUE(bytes.has_value()) << text;
        const UuidText spelled = uuid_text(*bytes);
        EXPECT_EQ(std::string_view(spelled.data(), spelled.size()), text);
    }
    EXPECT_EQ(canonical_uuid("0123abcd-4567-89ef-fedc-ba9876543210"),
              (UuidBytes{0x01, 0x23, 0xab, 0xcd, 0x45, 0x67, 0x89, 0xef, 0xfe, 0xdc, 0xba, 0x98,
                         0x76, 0x54, 0x32, 0x10}));
}

TEST(UuidText, AnyOtherTextIsNotAnIdentifier) {
    const std::string canonical = "0123abcd-4567-89ef-fedc-ba9876543210";
    // Each position in turn: a hyphen moved onto a digit, an upper-case digit, a letter past f,
    // and the characters either side of the digits' ranges.
    for (std::size_t at = 0; at < canonical.size(); ++at) {
        const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
        for (const char replacement :
             hyphen ? std::string_view("0a_") : std::string_view("-AFg/:`")) {
            std::string text = canonical;
            text[at] = replacement;
            EXPECT_FALSE(canonical_uuid(text).has_value()) << text;
        }
    }
    for (const std::string_view text :
         {"", "0123abcd-4567-89ef-fedc-ba987654321", "0123abcd-4567-89ef-fedc-ba98765432100",
          "0123abcd45678-9ef-fedc-ba9876543210"}) {
        EXPECT_FALSE(canonical_uuid(text).has_value()) << text;
    }
    EXPECT_FALSE(canonical_uuid(std::string_view("0123abcd-4567-89ef-fedc-ba987654321\0", 36)));
}

}  // namespace
}  // namespace orvella::crdt::detail
