/*
 * Turns a typed text into a value under a rule, or into the one error that explains the refusal.
 * Parsing normalizes first, then checks presence, shape and descriptor, and the first failure ends
 * it. Free text refusals travel inside the same error enumeration, shifted past its own first
 * three values, and are shifted back when their wording is needed.
 */
#include "app/core/validation/string_rule.hpp"

#include <array>
#include <cstddef>
#include <utility>

#include "app/core/primitives/white_space.hpp"

namespace orvella::validation {

namespace {

// Texts indexed by the enumerations' values.
constexpr std::array<std::string_view, 2> presence_texts = {"required", "optional"};
constexpr std::array<std::string_view, 2> normalization_texts = {"exact", "trimmed"};
constexpr std::array<std::string_view, 3> descriptor_texts = {"any", "email", "verification code"};
constexpr std::array<std::string_view, 3> error_texts = {"required", "invalid email",
                                                         "invalid verification code"};
// The shift between the two enumerations is 3. The assertion compares their last members, 8 and 3
// + 5; the members between must be kept in the same order on both sides.
constexpr std::size_t first_text_error = error_texts.size();
static_assert(static_cast<std::size_t>(StringValidationError::DirectionOverride) ==
              first_text_error + static_cast<std::size_t>(TextRefusal::DirectionOverride));

// A value beyond its table makes `at` throw instead of reading past the end, so a new enumerator
// needs its text at the same position.
template <std::size_t N, class Enum>
std::string text_of(const std::array<std::string_view, N>& texts, Enum value) {
    return std::string(texts.at(static_cast<std::size_t>(value)));
}

}  // namespace

std::string to_string(Presence presence) {
    return text_of(presence_texts, presence);
}
std::string to_string(Normalization normalization) {
    return text_of(normalization_texts, normalization);
}
std::string to_string(StringValueDescriptor descriptor) {
    return text_of(descriptor_texts, descriptor);
}
std::string to_string(StringValidationError error) {
    // Has to come first: `error_texts` covers only values 0 to 2, and the free text reasons have
    // their wording elsewhere.
    if (const auto refusal = text_refusal_of(error)) {
        return to_string(*refusal);
    }
    return text_of(error_texts, error);
}

// TooLong is 1 as a refusal and becomes 4 as an error; text_refusal_of takes it back to 1.
StringValidationError string_error(TextRefusal refusal) {
    return static_cast<StringValidationError>(first_text_error + static_cast<std::size_t>(refusal));
}

std::optional<TextRefusal> text_refusal_of(StringValidationError error) {
    const auto index = static_cast<std::size_t>(error);
    // Without this check the unsigned subtraction below would wrap around for the first three
    // errors.
    if (index < first_text_error) {
        return std::nullopt;
    }
    return static_cast<TextRefusal>(index - first_text_error);
}

std::string to_string(const StringRule& rule) {
    std::string text = to_string(rule.presence) + " " + to_string(rule.normalization) + " " +
                       to_string(rule.descriptor);
    if (rule.shape) {
        text += " " + to_string(*rule.shape);
    }
    return text;
}

std::string_view StringRule::normalize(std::string_view text) const {
    return normalization == Normalization::Trimmed ? primitives::text::trim_white_space(text)
                                                   : text;
}

Result<ParsedString, StringValidationError> StringRule::parse(std::string_view text) const {
    const std::string_view normalized = normalize(text);
    // Under Exact, a text of spaces is not empty and passes. An optional empty text gets no
    // shortcut: it goes on to the shape and the descriptor like any other.
    if (presence == Presence::Required && normalized.empty()) {
        return Unexpected{StringValidationError::Required};
    }
    if (shape) {
        if (const auto refusal = text_refusal(normalized, *shape)) {
            return Unexpected{string_error(*refusal)};
        }
    }
    // Each refusal of the primitive value becomes this descriptor's one error.
    const auto refused_as = [](StringValidationError error) {
        return [error](const auto&) { return error; };
    };
    // Wraps each kind of value in the variant, so that the branches share one result type.
    const auto parsed = [](auto value) { return ParsedString(std::move(value)); };
    switch (descriptor) {
        case StringValueDescriptor::Email:
            return primitives::email::EmailAddress::from_str(normalized)
                .transform(parsed)
                .transform_error(refused_as(StringValidationError::InvalidEmail));
        case StringValueDescriptor::VerificationCode:
            return primitives::verification_code::VerificationCode::from_str(normalized)
                .transform(parsed)
                .transform_error(refused_as(StringValidationError::InvalidVerificationCode));
        case StringValueDescriptor::Any:
            break;
    }
    // The result is a view of the caller's text and must not outlive it.
    return ParsedString(normalized);
}

Result<void, StringValidationError> StringRule::validate(std::string_view text) const {
    // Runs the full parse and drops the value, so both functions accept exactly the same texts.
    return parse(text).transform([](const ParsedString&) {});
}

}  // namespace orvella::validation
