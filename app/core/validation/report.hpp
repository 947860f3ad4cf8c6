// Collects the failures of several named fields of one form, in validation order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/validation/string_rule.hpp"
#include "lib/result/result.hpp"

namespace orvella::validation {

struct FieldValidationError {
    std::string name;
    StringRule rule;
    StringValidationError error;

    friend bool operator==(const FieldValidationError&, const FieldValidationError&) = default;
};

// For example "first: required (required trimmed any)".
std::string to_string(const FieldValidationError& error);

class ValidationReport {
  public:
    // Appends the field's error when the text fails the rule; nothing on success.
    void validate_field(std::string_view name, const StringRule& rule, std::string_view text);

    // Success when no field failed, otherwise the report itself.
    Result<void, ValidationReport> into_result() &&;

    const std::vector<FieldValidationError>& errors() const { return errors_; }

    friend bool operator==(const ValidationReport&, const ValidationReport&) = default;

  private:
    std::vector<FieldValidationError> errors_;
};

// "{count} validation error(s)", then "; " and each error.
std::string to_string(const ValidationReport& report);

}  // namespace orvella::validation
