// A form's text field: its live content and the kind of value the text must become. Errors are
// computed on demand from the content; none is stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/forms/text/content.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/validation/string_rule.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::forms::forms::text::field {

// Trimmed text is prose (contexts, observations, comments), a trimmed line a name or a title;
// both are free text under the one rule of `validation::text_refusal`.
enum class FieldKind : std::uint8_t {
    TrimmedText,
    ExactText,
    Email,
    VerificationCode,
    TrimmedLine
};

// For example "required trimmed text".
std::string to_string(FieldKind kind);

// The rule a kind implies; always required.
validation::StringRule string_rule(FieldKind kind);

struct FieldError {
    struct Required {
        friend bool operator==(const Required&, const Required&) = default;
    };
    struct InvalidEmail {
        friend bool operator==(const InvalidEmail&, const InvalidEmail&) = default;
    };
    struct InvalidVerificationCode {
        friend bool operator==(const InvalidVerificationCode&,
                               const InvalidVerificationCode&) = default;
    };
    // Free text the rule of its shape refuses: too long, or holding what may not be stored.
    struct Refused {
        validation::TextRefusal refusal;
        friend bool operator==(const Refused&, const Refused&) = default;
    };
    struct WrongKind {
        FieldKind expected;
        FieldKind found;
        friend bool operator==(const WrongKind&, const WrongKind&) = default;
    };

    Variant<Required, InvalidEmail, InvalidVerificationCode, WrongKind, Refused> value;

    friend bool operator==(const FieldError&, const FieldError&) = default;
};

std::string to_string(const FieldError& error);

// The value a field resolves to, in FieldKind order: the trimmed text, the text exactly as
// typed, the e-mail address, the verification code (a trimmed line resolves as trimmed text).
using ResolvedValue =
    Variant<primitives::string::NonEmptyString, std::string, primitives::email::EmailAddress,
            primitives::verification_code::VerificationCode>;

class Field {
  public:
    explicit Field(FieldKind kind, content::TextContent content = {})
        : content_(std::move(content)), kind_(kind) {}

    // Replaces the text and its source; the kind stays.
    void set_content(content::TextContent content) { content_ = std::move(content); }

    const content::TextContent& content() const { return content_; }
    FieldKind kind() const { return kind_; }

    Result<ResolvedValue, FieldError> resolve() const;
    bool is_valid() const { return resolve().has_value(); }

    // WrongKind unless the field is ExactText, without looking at the content; otherwise the
    // text as typed, borrowed from the field.
    Result<std::string_view, FieldError> resolved_exact_text() const;
    // These resolve by the field's own kind first (its failure wins), then require the kind
    // they are named after (trimmed text: a trimmed text or a trimmed line).
    Result<primitives::string::NonEmptyString, FieldError> resolved_trimmed_text() const;
    Result<primitives::email::EmailAddress, FieldError> resolved_email_address() const;
    Result<primitives::verification_code::VerificationCode, FieldError> resolved_verification_code()
        const;

  private:
    content::TextContent content_;
    FieldKind kind_;
};

// For example "required email with content: 12 chars from shell"; never the text itself.
std::string to_string(const Field& field);

}  // namespace orvella::forms::forms::text::field
