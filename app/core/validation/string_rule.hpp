// String rules: how a typed text is normalized and what value it must become.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/validation/free_text.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::validation {

enum class Presence : std::uint8_t { Required, Optional };
enum class Normalization : std::uint8_t { Exact, Trimmed };
enum class StringValueDescriptor : std::uint8_t { Any, Email, VerificationCode };
// After the first three, the free text refusals in their order.
enum class StringValidationError : std::uint8_t {
    Required,
    InvalidEmail,
    InvalidVerificationCode,
    InvalidUtf8,
    TooLong,
    Nul,
    ControlCharacter,
    LineBreak,
    DirectionOverride,
};

StringValidationError string_error(TextRefusal refusal);
// The free text refusal an error stands for; nothing for the first three.
std::optional<TextRefusal> text_refusal_of(StringValidationError error);

std::string to_string(Presence presence);
std::string to_string(Normalization normalization);
std::string to_string(StringValueDescriptor descriptor);
std::string to_string(StringValidationError error);

// What a text becomes under a rule, by descriptor: the normalized text (a view of the input),
// an e-mail address or a verification code.
using ParsedString = Variant<std::string_view, primitives::email::EmailAddress,
                             primitives::verification_code::VerificationCode>;

struct StringRule {
    Presence presence;
    Normalization normalization;
    StringValueDescriptor descriptor;
    // Free text a person writes is checked as this shape after it is normalized; passphrases,
    // addresses and codes have rules of their own and none.
    std::optional<TextShape> shape = std::nullopt;

    // Exact: the text unchanged; Trimmed: without leading and trailing Unicode white space.
    std::string_view normalize(std::string_view text) const;
    // A required rule refuses an empty normalized text; then the shape, then the descriptor
    // decides.
    Result<ParsedString, StringValidationError> parse(std::string_view text) const;
    Result<void, StringValidationError> validate(std::string_view text) const;

    friend bool operator==(const StringRule&, const StringRule&) = default;
};

// For example "required trimmed email", "required trimmed any line".
std::string to_string(const StringRule& rule);

}  // namespace orvella::validation
