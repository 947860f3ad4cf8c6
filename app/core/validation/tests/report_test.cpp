/*
 * Runs fields through a report and checks both its printed form and the result it turns into, once
 * with failures and once without.
 */
#include "app/core/validation/report.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace orvella::validation {
namespace {

// Trimmed and required, so white space alone counts as missing.
constexpr StringRule required_name_part{Presence::Required, Normalization::Trimmed,
                                        StringValueDescriptor::Any};

TEST(ValidationReport, ListsTheFailedFieldsInOrder) {
    ValidationReport report;
    report.validate_field("first", required_name_part, "");
    // A field that passes leaves no trace: "last" follows "first" directly in the text below.
    report.validate_field("middle", required_name_part, "Ada");
    report.validate_field("last", required_name_part, "  ");
    EXPECT_EQ(to_string(report),
              "2 validation error(s); first: required (required trimmed any); "
              "last: required (required trimmed any)");
    const auto result = std::move(report).into_result();
    // ASSERT, because the next line reads the error, which exists only on failure.
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().errors().size(), 2U);
}

TEST(ValidationReport, EmptyReportSucceeds) {
    ValidationReport report;
    report.validate_field("first", required_name_part, "Ada");
    EXPECT_TRUE(std::move(report).into_result().has_value());
}

}  // namespace
}  // namespace orvella::validation
