/*
 * Gathers the failed fields of a form: validate_field runs once per field, then into_result
 * consumes the report and gives success or the report as the error.
 */
#include "app/core/validation/report.hpp"

#include <utility>

namespace orvella::validation {

std::string to_string(const FieldValidationError& error) {
    return error.name + ": " + to_string(error.error) + " (" + to_string(error.rule) + ")";
}

void ValidationReport::validate_field(std::string_view name, const StringRule& rule,
                                      std::string_view text) {
    // Name and rule are copied into the error; the refused text is not kept.
    if (const auto outcome = rule.validate(text); !outcome) {
        errors_.push_back(FieldValidationError{std::string(name), rule, outcome.error()});
    }
}

Result<void, ValidationReport> ValidationReport::into_result() && {
    if (errors_.empty()) {
        return {};
    }
    // The errors move into the result, so callers read them there afterwards.
    return Unexpected{std::move(*this)};
}

std::string to_string(const ValidationReport& report) {
    std::string text = std::to_string(report.errors().size()) + " validation error(s)";
    for (const FieldValidationError& error : report.errors()) {
        text += "; " + to_string(error);
    }
    return text;
}

}  // namespace orvella::validation
