/*
 * Turns the live text of a form field into a typed value or a field error. The kind selects a
 * string rule, the rule parses the content, and the result becomes the matching alternative of
 * ResolvedValue. Most typed accessors follow that path and then check the kind; the exact-text one
 * checks the kind first and only validates. Nothing is cached, so a result reflects the content at
 * the time of the call.
 */
#include "app/core/forms/text/field.hpp"

#include <array>
#include <cstddef>
#include <utility>

namespace orvella::forms::forms::text::field {

namespace {

using primitives::email::EmailAddress;
using primitives::string::NonEmptyString;
using primitives::verification_code::VerificationCode;
using validation::Normalization;
using validation::Presence;
using validation::StringValidationError;
using validation::StringValueDescriptor;

// Indexed by the numeric value of FieldKind, so the entries must keep the enum's declaration
// order.
constexpr std::array<std::string_view, 5> kind_texts = {
    "required trimmed text", "required exact text", "required email", "required verification code",
    "required trimmed line"};

// Whatever is neither a text refusal nor an e-mail or code error becomes Required, so a new
// validation error would read as "required" until it is mapped here.
FieldError field_error(StringValidationError error) {
    if (const auto refusal = validation::text_refusal_of(error)) {
        return FieldError{FieldError::Refused{*refusal}};
    }
    if (error == StringValidationError::InvalidEmail) {
        return FieldError{FieldError::InvalidEmail{}};
    }
    if (error == StringValidationError::InvalidVerificationCode) {
        return FieldError{FieldError::InvalidVerificationCode{}};
    }
    return FieldError{FieldError::Required{}};
}

// The parsed text always has the shape the kind's rule gives, so the variant access holds.
ResolvedValue resolved_value(FieldKind kind, std::string_view typed,
                             validation::ParsedString parsed) {
    switch (kind) {
        case FieldKind::TrimmedText:
        case FieldKind::TrimmedLine:
            // The rule's required presence has already rejected text that trims to nothing, which
            // is what lets value() hold.
            return NonEmptyString::from_str(orvella::get<std::string_view>(parsed)).value();
        case FieldKind::ExactText:
            // Copied from the field's content, not from the parsed form, so the blanks around it
            // survive.
            return std::string(typed);
        case FieldKind::Email:
            return orvella::get<EmailAddress>(std::move(parsed));
        case FieldKind::VerificationCode:
            break;
    }
    return orvella::get<VerificationCode>(std::move(parsed));
}

// A trimmed line resolves to what trimmed text does, under a stricter rule.
bool resolves_as(FieldKind requested, FieldKind kind) {
    // The allowance runs one way: a trimmed line satisfies a request for trimmed text, but not the
    // reverse.
    return kind == requested ||
           (requested == FieldKind::TrimmedText && kind == FieldKind::TrimmedLine);
}

// Requested and Value must be paired by the caller: Value has to be the alternative that the
// accepted kinds resolve to, or the final get would not hold.
template <FieldKind Requested, class Value>
Result<Value, FieldError> resolved_as(const Field& field) {
    // The kind is checked only after a successful resolve, so a blank trimmed-text field asked for
    // an e-mail reports Required, not WrongKind.
    return field.resolve().and_then([&field](ResolvedValue value) -> Result<Value, FieldError> {
        if (!resolves_as(Requested, field.kind())) {
            return Unexpected{FieldError{FieldError::WrongKind{Requested, field.kind()}}};
        }
        return orvella::get<Value>(std::move(value));
    });
}

struct ErrorText {
    std::string operator()(const FieldError::Required&) const { return "required"; }
    std::string operator()(const FieldError::InvalidEmail&) const { return "invalid email"; }
    std::string operator()(const FieldError::InvalidVerificationCode&) const {
        return "invalid verification code";
    }
    std::string operator()(const FieldError::Refused& refused) const {
        return validation::to_string(refused.refusal);
    }
    std::string operator()(const FieldError::WrongKind& wrong) const {
        return "expected " + to_string(wrong.expected) + ", found " + to_string(wrong.found);
    }
};

}  // namespace

std::string to_string(FieldKind kind) {
    // at() throws for a value outside the table instead of reading past its end.
    return std::string(kind_texts.at(static_cast<std::size_t>(kind)));
}

validation::StringRule string_rule(FieldKind kind) {
    switch (kind) {
        case FieldKind::ExactText:
            return {Presence::Required, Normalization::Exact, StringValueDescriptor::Any};
        case FieldKind::Email:
            return {Presence::Required, Normalization::Trimmed, StringValueDescriptor::Email};
        case FieldKind::VerificationCode:
            return {Presence::Required, Normalization::Trimmed,
                    StringValueDescriptor::VerificationCode};
        // Differs from trimmed text only in its shape, which is what refuses a line break.
        case FieldKind::TrimmedLine:
            return {Presence::Required, Normalization::Trimmed, StringValueDescriptor::Any,
                    validation::TextShape::Line};
        case FieldKind::TrimmedText:
            break;
    }
    return {Presence::Required, Normalization::Trimmed, StringValueDescriptor::Any,
            validation::TextShape::Prose};
}

std::string to_string(const FieldError& error) {
    return orvella::visit(ErrorText{}, error.value);
}

Result<ResolvedValue, FieldError> Field::resolve() const {
    return string_rule(kind_)
        .parse(content_.value)
        .transform([this](validation::ParsedString parsed) {
            return resolved_value(kind_, content_.value, std::move(parsed));
        })
        .transform_error(field_error);
}

Result<std::string_view, FieldError> Field::resolved_exact_text() const {
    if (kind_ != FieldKind::ExactText) {
        return Unexpected{FieldError{FieldError::WrongKind{FieldKind::ExactText, kind_}}};
    }
    // Validation is enough here, as no converted value is needed. The view returned points into
    // content_, so replacing the content or destroying the field ends its use.
    return string_rule(kind_)
        .validate(content_.value)
        .transform([this] { return std::string_view(content_.value); })
        .transform_error(field_error);
}

Result<NonEmptyString, FieldError> Field::resolved_trimmed_text() const {
    return resolved_as<FieldKind::TrimmedText, NonEmptyString>(*this);
}

Result<EmailAddress, FieldError> Field::resolved_email_address() const {
    return resolved_as<FieldKind::Email, EmailAddress>(*this);
}

Result<VerificationCode, FieldError> Field::resolved_verification_code() const {
    return resolved_as<FieldKind::VerificationCode, VerificationCode>(*this);
}

std::string to_string(const Field& field) {
    return to_string(field.kind()) + " with content: " + content::to_string(field.content());
}

}  // namespace orvella::forms::forms::text::field
