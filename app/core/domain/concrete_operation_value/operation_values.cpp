/*
 * Turns typed document patches into text patches by mapping the value inside each one.
 */
#include "app/core/domain/concrete_operation_value/operation_values.hpp"

namespace orvella::domain::concrete_operation_value {

using primitives::string::NonEmptyString;

TextOperationValue from_required_text(const documents::OperationValue<NonEmptyString>& patch) {
    return patch.map([](const NonEmptyString& text) { return text.as_str(); });
}

// None and a text both end as a plain string: an unset value gives "", while "Call" stays "Call".
// The test comes first because none has no text to read.
TextOperationValue from_optional_text(
    const documents::OperationValue<std::optional<NonEmptyString>>& patch) {
    return patch.map([](const std::optional<NonEmptyString>& text) {
        return text ? text->as_str() : std::string();
    });
}

TextOperationValue from_text(const documents::OperationValue<std::string>& patch) {
    return patch.map([](const std::string& text) { return text; });
}

}  // namespace orvella::domain::concrete_operation_value
