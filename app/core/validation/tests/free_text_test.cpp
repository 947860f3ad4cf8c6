/*
 * Feeds texts to the free text check and compares the reason it gives, then checks how a string
 * rule applies the same check. The table covers both sides of each length limit, the characters a
 * line refuses but prose accepts, and malformed UTF-8. The last test shows that trimming comes
 * before the shape check and that a rule without a shape skips it.
 */
#include "app/core/validation/free_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/core/validation/string_rule.hpp"

namespace orvella::validation {
namespace {

struct TextCase {
    const char* label;
    std::string text;
    TextShape shape;
    std::optional<TextRefusal> refusal;  // none: accepted

    // GoogleTest picks this up to print the parameter, so a failure shows the label instead of the
    // raw struct.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }
};

// The string constructor can repeat only a single `char`; this repeats characters of several
// bytes.
std::string repeated(std::string_view unit, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += unit;
    }
    return text;
}

class HostileText : public ::testing::TestWithParam<TextCase> {};

// Compares optionals, so an accepted text must give exactly no refusal.
TEST_P(HostileText, IsRefusedWithItsReason) {
    EXPECT_EQ(text_refusal(GetParam().text, GetParam().shape), GetParam().refusal);
}

using enum TextShape;
using enum TextRefusal;

// Too long is found in two ways. 301 letters pass the byte bound of 300 * 4 = 1200 and are refused
// by the count after decoding, while 301 four-byte characters are 1204 bytes and, like the ten
// megabytes, are refused by size alone. The NUL texts state their length of 5, since a string made
// from the bare literal would end before the NUL. Where a text holds several refused characters,
// the first one decides.
INSTANTIATE_TEST_SUITE_P(
    FreeText, HostileText,
    ::testing::Values(
        TextCase{"line at limit", std::string(kMaxLineCharacters, 'a'), Line, std::nullopt},
        TextCase{"line over by one", std::string(kMaxLineCharacters + 1, 'a'), Line, TooLong},
        // Characters, not bytes: four-byte characters up to the limit pass.
        TextCase{"line at limit of four-byte characters",
                 repeated("\U0001F600", kMaxLineCharacters), Line, std::nullopt},
        TextCase{"line over by one four-byte character",
                 repeated("\U0001F600", kMaxLineCharacters + 1), Line, TooLong},
        TextCase{"prose at limit", std::string(kMaxProseCharacters, 'a'), Prose, std::nullopt},
        TextCase{"prose over by one", std::string(kMaxProseCharacters + 1, 'a'), Prose, TooLong},
        TextCase{"ten megabytes", std::string(10 << 20, 'a'), Prose, TooLong},
        TextCase{"NUL", std::string("Ann\0e", 5), Line, Nul},
        TextCase{"NUL in prose", std::string("Ann\0e", 5), Prose, Nul},
        TextCase{"ESC", "Ann\x1b[31mRed", Line, ControlCharacter},
        TextCase{"OSC retitling", "\x1b]0;owned\x07", Prose, ControlCharacter},
        TextCase{"C1 control", "Ann\u009b", Line, ControlCharacter},
        TextCase{"DEL", "Ann\x7f", Line, ControlCharacter},
        TextCase{"tab in a line", "Ann\tMarie", Line, ControlCharacter},
        TextCase{"newline in a line", "Ann\nMarie", Line, LineBreak},
        TextCase{"line separator in a line", "Ann\u2028Marie", Line, LineBreak},
        TextCase{"newlines in prose", "First.\nSecond.\r\nThird.", Prose, std::nullopt},
        // Pasted notes align with tabs, as they break lines.
        TextCase{"tab in prose", "Met at cafe:\tgood talk", Prose, std::nullopt},
        TextCase{"vertical tab in prose", "Met at cafe:\vgood talk", Prose, ControlCharacter},
        TextCase{"right-to-left override in a line", "Ann\u202Egpj.exe", Line, DirectionOverride},
        TextCase{"isolate in a line", "Ann\u2066x\u2069", Line, DirectionOverride},
        TextCase{"right-to-left script in a line", "\u05E9\u05DC\u05D5\u05DD", Line, std::nullopt},
        TextCase{"invalid UTF-8", "Ann\xff", Line, InvalidUtf8},
        TextCase{"overlong encoding", "\xc0\xaf", Prose, InvalidUtf8},
        TextCase{"encoded surrogate", "\xed\xa0\x80", Prose, InvalidUtf8}));

TEST(FreeTextRule, StringRuleChecksTheShapeOfTheTrimmedText) {
    const StringRule name{Presence::Required, Normalization::Trimmed, StringValueDescriptor::Any,
                          TextShape::Line};
    // The white space around the text is not the text: a typed trailing line break is fine.
    EXPECT_TRUE(name.validate("  Ann \n").has_value());
    // 303 bytes as typed, 300 once trimmed, which is just within the limit.
    EXPECT_TRUE(name.validate(std::string(kMaxLineCharacters, 'a') + "   ").has_value());
    // Trimming leaves a break inside the text alone, so the shape still sees it.
    EXPECT_EQ(name.validate("Ann\nMarie").error(), StringValidationError::LineBreak);
    EXPECT_EQ(name.validate("\x1b[2J").error(), StringValidationError::ControlCharacter);
    // Trimmed to nothing, the text fails on presence before its shape is looked at.
    EXPECT_EQ(name.validate("   ").error(), StringValidationError::Required);
    EXPECT_EQ(to_string(name), "required trimmed any line");
    // The wording comes from the free text reasons, by way of error 4 becoming refusal 1.
    EXPECT_EQ(to_string(StringValidationError::TooLong), "too long");
    // Rules without a shape (passphrases) take any text as before.
    const StringRule exact{Presence::Required, Normalization::Exact, StringValueDescriptor::Any};
    // The same escape character that the name rule refuses above passes here.
    EXPECT_TRUE(exact.validate("pass\x1bphrase").has_value());
}

}  // namespace
}  // namespace orvella::validation
