/*
 * Checks that a text field resolves its content by the rule of its kind, and that accessors,
 * setters and printed forms agree with that. A parameterised table pairs a kind and a text with
 * one outcome string, in which a failure is written as "error: " and the error's text, so success
 * and failure share one comparison. The other cases fix the order in which content and kind are
 * checked, the borrowing of exact text, and the absence of the typed text from printed forms.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "app/core/forms/text/field.hpp"

namespace orvella::forms::forms::text::field {
namespace {

using content::ContentSource;
using content::TextContent;

Field typed(FieldKind kind, std::string text) {
    return Field(kind, TextContent{std::move(text), ContentSource::User});
}

// The resolved value as text, so one table covers every kind.
std::string text_of(const ResolvedValue& value) {
    // One overload for each of the four alternatives, since visit must be callable with whichever
    // one the value holds.
    struct Text {
        std::string operator()(const primitives::string::NonEmptyString& text) const {
            return text.as_str();
        }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const primitives::email::EmailAddress& address) const {
            return address.as_str();
        }
        std::string operator()(const primitives::verification_code::VerificationCode& code) const {
            return code.as_str();
        }
    };
    return orvella::visit(Text{}, value);
}

struct Case {
    FieldKind kind;
    std::string text;
    std::string outcome;  // the resolved text, or the error's Display after "error: "

    // GoogleTest finds this through argument-dependent lookup and uses it to describe the
    // parameter in its output.
    friend void PrintTo(const Case& c, std::ostream* out) {
        *out << to_string(c.kind) << " [" << c.text << "]";
    }
};

class FieldResolve : public ::testing::TestWithParam<Case> {};

TEST_P(FieldResolve, ThroughTheKindsRule) {
    const Field field = typed(GetParam().kind, GetParam().text);
    const auto resolved = field.resolve();
    // The conditional reads the value only on success and the error only on failure.
    EXPECT_EQ(resolved ? text_of(*resolved) : "error: " + to_string(resolved.error()),
              GetParam().outcome);
    EXPECT_EQ(field.is_valid(), resolved.has_value());
}

// Two blanks fail as trimmed text, because trimming leaves nothing, yet pass as exact text, which
// is refused only when empty here. The NUL row gives an explicit length of 4, since a string built
// from the literal alone would end after "Ada".
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldResolve,
    ::testing::Values(
        Case{FieldKind::TrimmedText, "  ", "error: required"},
        Case{FieldKind::TrimmedText, "  Ada Lovelace ", "Ada Lovelace"},
        Case{FieldKind::ExactText, "  ", "  "}, Case{FieldKind::ExactText, "", "error: required"},
        Case{FieldKind::Email, "ADA@EXAMPLE.COM ", "ada@example.com"},
        Case{FieldKind::Email, "ada.example.com", "error: invalid email"},
        Case{FieldKind::VerificationCode, " 012345", "012345"},
        Case{FieldKind::VerificationCode, "01234", "error: invalid verification code"},
        // Names and titles are one line, contexts prose; both are free text.
        Case{FieldKind::TrimmedLine, " Ada ", "Ada"},
        Case{FieldKind::TrimmedLine, "Ada\nByron", "error: holds a line break"},
        Case{FieldKind::TrimmedText, "Ada\nByron", "Ada\nByron"},
        Case{FieldKind::TrimmedLine, "Ada\x1b]0;x\x07", "error: holds a control character"},
        Case{FieldKind::TrimmedLine, "Ada\u202E", "error: holds a direction override"},
        Case{FieldKind::TrimmedText, std::string("Ada\0", 4), "error: holds a NUL character"},
        Case{FieldKind::TrimmedLine, std::string(301, 'a'), "error: too long"},
        Case{FieldKind::TrimmedText, std::string(10'001, 'a'), "error: too long"},
        Case{FieldKind::TrimmedText, "\xff", "error: invalid UTF-8"},
        // Passphrases are taken as typed.
        Case{FieldKind::ExactText, "a\x1b", "a\x1b"}));

TEST(Field, ATrimmedLineResolvesAsTrimmedText) {
    EXPECT_EQ(typed(FieldKind::TrimmedLine, " Ada ").resolved_trimmed_text().value().as_str(),
              "Ada");
    // The line rule refuses the content before the accessor looks at the kind, so the refusal
    // itself comes through.
    EXPECT_EQ(typed(FieldKind::TrimmedLine, "Ada\n\nByron").resolved_trimmed_text().error(),
              (FieldError{FieldError::Refused{validation::TextRefusal::LineBreak}}));
}

TEST(Field, TypedAccessorsRequireTheirKind) {
    const Field name = typed(FieldKind::TrimmedText, " Ada ");
    // The content resolves under its own rule, so what remains to fail is the kind.
    EXPECT_EQ(to_string(name.resolved_email_address().error()),
              "expected required email, found required trimmed text");
    EXPECT_EQ(
        name.resolved_verification_code().error(),
        (FieldError{FieldError::WrongKind{FieldKind::VerificationCode, FieldKind::TrimmedText}}));
    EXPECT_EQ(name.resolved_trimmed_text()->as_str(), "Ada");
    EXPECT_EQ(typed(FieldKind::Email, "a@b.co").resolved_email_address()->as_str(), "a@b.co");
    EXPECT_EQ(typed(FieldKind::VerificationCode, "123456").resolved_verification_code()->as_str(),
              "123456");
}

TEST(Field, OwnResolutionFailsBeforeTheKindCheck) {
    // Blank content and a mismatched kind meet here; Required wins because this accessor resolves
    // first.
    EXPECT_EQ(typed(FieldKind::TrimmedText, "  ").resolved_email_address().error(),
              FieldError{FieldError::Required{}});
}

TEST(Field, ExactTextAccessorChecksTheKindFirst) {
    // Empty and filled content must give the same WrongKind, which shows that the content has no
    // say before the kind is checked.
    for (const std::string text : {"", "Ada"}) {
        EXPECT_EQ(
            typed(FieldKind::TrimmedText, text).resolved_exact_text().error(),
            (FieldError{FieldError::WrongKind{FieldKind::ExactText, FieldKind::TrimmedText}}));
    }
    const Field exact = typed(FieldKind::ExactText, " Ada ");
    const auto text = exact.resolved_exact_text();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, " Ada ");
    // Equal pointers prove that the view borrows the field's own buffer, so it lasts only while
    // the field lives and its content is unchanged.
    EXPECT_EQ(text->data(), exact.content().value.data());
    EXPECT_EQ(typed(FieldKind::ExactText, "").resolved_exact_text().error(),
              FieldError{FieldError::Required{}});
}

TEST(Field, SetContentKeepsTheKind) {
    Field field(FieldKind::Email);
    EXPECT_EQ(field.content(), (TextContent{"", ContentSource::System}));
    field.set_content(TextContent{"a@b.co", ContentSource::User});
    EXPECT_EQ(field.kind(), FieldKind::Email);
    EXPECT_TRUE(field.is_valid());
}

TEST(Field, PrintsLengthsNeverTheText) {
    const Field field = typed(FieldKind::TrimmedText, "café");
    // In UTF-8 the é takes two bytes, so the text has five bytes but must be reported as 4 chars.
    EXPECT_EQ(to_string(field), "required trimmed text with content: 4 chars from shell");
    EXPECT_EQ(content::debug_string(field.content()),
              "TextContent { value: [REDACTED], source: User }");
    EXPECT_EQ(content::to_string(TextContent{}), "0 chars from core");
}

}  // namespace
}  // namespace orvella::forms::forms::text::field
