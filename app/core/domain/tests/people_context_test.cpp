/*
 * Checks how a context is made from raw text and cut down to a summary. Each table row pairs an
 * input with the summary expected of it, and one parameterized test parses the input, requires
 * success and compares. Two plain tests cover the refusal of an empty string and the debug text,
 * which hides the content.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/core/domain/people/context.hpp"

namespace orvella::domain::people::context {
namespace {

std::string repeated(const std::string& cluster, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += cluster;
    }
    return text;
}

// Seven code points, four emoji held together by three joiners, form one grapheme cluster. The
// limit of 160 therefore has to count clusters, not code points or bytes.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
const std::string e_acute_combining = "e\u0301";

struct Case {
    std::string name;
    std::string text;
    std::string summary;

    // GoogleTest finds this by argument-dependent look-up. The suite has no name generator, so its
    // tests are numbered and this name tells a failing row apart.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class ContextSummary : public ::testing::TestWithParam<Case> {};

TEST_P(ContextSummary, IsTheFirstRealSentenceCut) {
    const auto context = Context::from_str(GetParam().text);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->summary(), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ContextSummary,
    ::testing::Values(Case{"two_sentences", "  Met at the fair. Wants a demo in May.  ",
                           "Met at the fair."},
                      Case{"punctuation_and_emoji_only", "!!! \U0001F389\U0001F389 ... ?", ""},
                      Case{"skips_sentences_without_letters", "\U0001F389! Call back soon. Later.",
                           "Call back soon."},
                      Case{"white_space_only", " \n\t", ""},
                      Case{"exactly_160", repeated("a", 160), repeated("a", 160)},
                      Case{"161_is_cut", repeated("a", 161), repeated("a", 160) + "\u2026"},
                      // A sentence needs a letter to qualify; the emoji carry no letters.
                      Case{"family_emoji_are_one_cluster", "x" + repeated(family, 159),
                           "x" + repeated(family, 159)},
                      Case{"161_family_emoji", "x" + repeated(family, 160),
                           "x" + repeated(family, 159) + "\u2026"},
                      Case{"combining_accents_are_one_cluster", repeated(e_acute_combining, 160),
                           repeated(e_acute_combining, 160)},
                      Case{"space_before_the_ellipsis_is_trimmed", repeated("a", 159) + " and more",
                           repeated("a", 159) + "\u2026"}));

TEST(Context, AcceptsWhatNonEmptyStringAccepts) {
    EXPECT_EQ(primitives::error::to_string(Context::from_str("").error()),
              "a non empty string is required");
    // White space alone is kept as it stands, although its summary is empty.
    EXPECT_EQ(Context::from_str(" ")->text().as_str(), " ");
}

TEST(Context, DebugIsRedacted) {
    EXPECT_EQ(debug_string(*Context::from_str("private")), "Context([REDACTED])");
}

}  // namespace
}  // namespace orvella::domain::people::context
