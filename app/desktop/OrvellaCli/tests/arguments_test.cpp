// Command-line words are strict UTF-8: anything else is refused naming the word, never sent with
// replacement characters.
#include "app/desktop/OrvellaCli/arguments.hpp"

#include <gtest/gtest.h>

#include <array>

namespace orvella::cli {
namespace {

// Each refusal points at the word by its option when there is one, otherwise by its position
// counted from 1, so the bad word after "contacts" is argument 2.
TEST(Arguments, WordsThatAreNotUtf8AreRefusedByName) {
    // The words break UTF-8 in different ways: bytes that can never occur (0xFF, 0xFE), an
    // overlong form (0xC0 0xAF) and an encoded surrogate (0xED 0xA0 0x80).
    const struct {
        std::vector<const char*> words;
        const char* message;
    } cases[] = {
        {{"add-contact", "--first-name", "Ad\xff", "--group", "align"},
         "the value of --first-name is not valid UTF-8"},
        {{"add-contact", "--context=met\xc0\xaf"}, "--context is not valid UTF-8"},
        {{"contacts", "\xed\xa0\x80"}, "argument 2 is not valid UTF-8"},
        {{"\xfe"}, "argument 1 is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        const auto decoded = decoded_arguments(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(decoded)) << c.message;
        EXPECT_EQ(std::get<UsageError>(decoded).message, c.message);
    }
    // Valid multi-byte text must come through whole: 0xC3 0xAB decodes to the single character
    // U+00EB.
    const std::array<const char*, 3> good{"add-contact", "--first-name", "Zo\xc3\xab"};
    const auto decoded = decoded_arguments(good);
    ASSERT_TRUE(std::holds_alternative<QStringList>(decoded));
    EXPECT_EQ(std::get<QStringList>(decoded).at(2), QStringLiteral("Zo\u00EB"));
    EXPECT_FALSE(strict_utf8("\x80").has_value());
    EXPECT_EQ(strict_utf8("Ada").value(), QStringLiteral("Ada"));
}

}  // namespace
}  // namespace orvella::cli
