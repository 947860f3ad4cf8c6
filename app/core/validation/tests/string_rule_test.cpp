/*
 * Runs a table of rules and inputs through `parse` and `validate`, requiring that text is
 * normalized before it is checked and that both calls agree on the outcome. Each row carries its
 * own rule, so one test body covers accepted and refused input alike. Two further tests pin down
 * that `normalize` gives a view into the caller's text and how a rule is written out in words.
 */
#include "app/core/validation/string_rule.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace orvella::validation {
namespace {

// The other four rules each differ from this one in a single part, so a failing row points at the
// part that broke.
constexpr StringRule required_trimmed_any{Presence::Required, Normalization::Trimmed,
                                          StringValueDescriptor::Any};
constexpr StringRule required_exact_any{Presence::Required, Normalization::Exact,
                                        StringValueDescriptor::Any};
constexpr StringRule optional_trimmed_any{Presence::Optional, Normalization::Trimmed,
                                          StringValueDescriptor::Any};
constexpr StringRule required_trimmed_email{Presence::Required, Normalization::Trimmed,
                                            StringValueDescriptor::Email};
constexpr StringRule required_trimmed_code{Presence::Required, Normalization::Trimmed,
                                           StringValueDescriptor::VerificationCode};

// The parsed value as text, so one table covers every descriptor.
std::string text_of(const ParsedString& parsed) {
    // The visit needs one return type for all alternatives, so each overload yields an owned
    // string, even for plain text that arrives as a view.
    struct Text {
        std::string operator()(std::string_view text) const { return std::string(text); }
        std::string operator()(const primitives::email::EmailAddress& address) const {
            return address.as_str();
        }
        std::string operator()(const primitives::verification_code::VerificationCode& code) const {
            return code.as_str();
        }
    };
    return orvella::visit(Text{}, parsed);
}

// An accepted row leaves `error` unread. A refused row that names no error expects Required, so
// only rows refused for their format spell one out.
struct Case {
    StringRule rule;
    std::string_view text;
    std::optional<std::string> value;  // none: refused with `error`
    StringValidationError error = StringValidationError::Required;

    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. The brackets
    // make leading and trailing blanks visible.
    friend void PrintTo(const Case& c, std::ostream* out) {
        *out << to_string(c.rule) << " [" << c.text << "]";
    }
};

class StringRuleParse : public ::testing::TestWithParam<Case> {};

TEST_P(StringRuleParse, NormalizesThenValidates) {
    const auto parsed = GetParam().rule.parse(GetParam().text);
    // Asks whether a value is expected, not whether it has characters: the optional blank row
    // expects "" and takes this branch.
    if (GetParam().value) {
        // Ends the test on failure, because the next line dereferences `parsed`. The streamed
        // message is evaluated only on failure, so `error()` is not called on a result that holds
        // a value.
        ASSERT_TRUE(parsed.has_value()) << to_string(parsed.error());
        EXPECT_EQ(text_of(*parsed), *GetParam().value);
        EXPECT_TRUE(GetParam().rule.validate(GetParam().text).has_value());
    } else {
        ASSERT_FALSE(parsed.has_value());
        EXPECT_EQ(parsed.error(), GetParam().error);
        EXPECT_EQ(GetParam().rule.validate(GetParam().text).error(), GetParam().error);
    }
}

// Trimming also removes the wide space U+3000, not just ASCII blanks. Two blanks under an exact
// rule stay as they are and satisfy Required, since only empty text counts as missing there. A
// blank email gives Required rather than InvalidEmail, so presence is decided before format.
INSTANTIATE_TEST_SUITE_P(Rules, StringRuleParse,
                         ::testing::Values(Case{required_trimmed_any, " Ada\u3000", "Ada"},
                                           Case{required_trimmed_any, " \t", std::nullopt},
                                           Case{required_exact_any, "  ", "  "},
                                           Case{required_exact_any, "", std::nullopt},
                                           Case{optional_trimmed_any, "  ", ""},
                                           Case{required_trimmed_email, "ADA@Example.com ",
                                                "ada@example.com"},
                                           Case{required_trimmed_email, "ada.example.com",
                                                std::nullopt, StringValidationError::InvalidEmail},
                                           Case{required_trimmed_email, " ", std::nullopt},
                                           Case{required_trimmed_code, " 012345", "012345"},
                                           Case{required_trimmed_code, "01234", std::nullopt,
                                                StringValidationError::InvalidVerificationCode}));

TEST(StringRule, NormalizingCopiesNothing) {
    const std::string_view text = "  name  ";
    const std::string_view normalized = required_trimmed_any.normalize(text);
    EXPECT_EQ(normalized, "name");
    // Equal text would not rule out a copy, so the pointers are compared: two leading blanks are
    // skipped, and the view starts at offset 2 of the caller's buffer.
    EXPECT_EQ(normalized.data(), text.data() + 2);
}

TEST(StringRule, DisplaysItsThreeParts) {
    EXPECT_EQ(to_string(required_trimmed_email), "required trimmed email");
    EXPECT_EQ(to_string(StringRule{Presence::Optional, Normalization::Exact,
                                   StringValueDescriptor::VerificationCode}),
              "optional exact verification code");
}

}  // namespace
}  // namespace orvella::validation
