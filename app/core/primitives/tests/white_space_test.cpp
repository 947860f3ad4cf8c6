#include "app/core/primitives/white_space.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace orvella::primitives::text {
namespace {

struct Trim {
    std::string_view input;
    std::string_view both;
    std::string_view trailing;

    // Test names stay printable: bytes outside ASCII are written in hexadecimal.
    friend void PrintTo(const Trim& trim, std::ostream* out) {
        if (trim.input.empty()) {
            *out << "empty";
        }
        for (const char c : trim.input) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte > 0x20 && byte < 0x7F) {
                *out << c;
            } else {
                *out << "<" << std::hex << static_cast<int>(byte) << std::dec << ">";
            }
        }
    }
};

class WhiteSpaceTrim : public ::testing::TestWithParam<Trim> {};

TEST_P(WhiteSpaceTrim, RemovesUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(trim_white_space(GetParam().input), GetParam().both);
    EXPECT_EQ(trim_trailing_white_space(GetParam().input), GetParam().trailing);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WhiteSpaceTrim,
    ::testing::Values(Trim{"", "", ""}, Trim{" \t\n\r\v\f", "", ""},
                      Trim{"  a b  ", "a b", "  a b"},
                      // no-break space, ideographic space, next line, line separator
                      Trim{"\u00A0\u3000x\u0085\u2028", "x", "\u00A0\u3000x"},
                      // zero-width space has no White_Space property
                      Trim{"\u200Bx\u200B", "\u200Bx\u200B", "\u200Bx\u200B"},
                      // a broken UTF-8 sequence is content
                      Trim{" \xC3 ", "\xC3", " \xC3"}));

}  // namespace
}  // namespace orvella::primitives::text
