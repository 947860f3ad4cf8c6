/*
 * Pins down how placeholders written as %{name} are replaced. A table of cases calls
 * replace_placeholders with separate lists of names and values, and a second test gives
 * fill_placeholders arguments that hold both.
 */
#include "app/core/strings/catalog/placeholders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvella::strings::catalog {
namespace {

struct SubstitutionCase {
    const char* name;
    std::string_view text;
    // Paired with the values by index. With names a and b but the single value "1", b has no
    // partner and "%{b}" stays in the text.
    std::vector<std::string_view> names;
    std::vector<std::string_view> values;
    std::string expected;
};

// Inserted values are not read again: with a as "%{b}" and b as "2", "%{a}%{b}" becomes "%{b}2".
// Whatever has no matching name or no closing brace stays as written.
TEST(CatalogPlaceholders, ReplacesEachNamedPlaceholderOnce) {
    const std::vector<SubstitutionCase> cases = {
        {"one argument",
         "Delete “%{title}” and its history?",
         {"title"},
         {"Call Ada"},
         "Delete “Call Ada” and its history?"},
        {"no arguments",
         "Delete “%{title}” and its history?",
         {},
         {},
         "Delete “%{title}” and its history?"},
        {"arguments of other names",
         "Delete “%{title}” and its history?",
         {"name"},
         {"x"},
         "Delete “%{title}” and its history?"},
        {"each placeholder its own value, in any order",
         "%{occurrences} occurrences, %{tasks} tasks, %{entries} entries",
         {"entries", "occurrences", "tasks"},
         {"3", "1", "2"},
         "1 occurrences, 2 tasks, 3 entries"},
        {"a repeated name: the first pair wins", "%{a}-%{a}", {"a", "a"}, {"1", "2"}, "1-1"},
        {"only as many pairs as the shorter list", "%{a}%{b}", {"a", "b"}, {"1"}, "1%{b}"},
        {"a value is not scanned again", "%{a}%{b}", {"a", "b"}, {"%{b}", "2"}, "%{b}2"},
        {"a lone percent sign", "100% of %{count}", {"count"}, {"7"}, "100% of 7"},
        {"an unclosed placeholder and what follows",
         "%{count} of %{rest",
         {"count", "rest"},
         {"7", "x"},
         "7 of %{rest"},
        {"a percent sign before a brace pair", "%{x} {y} %y", {"x", "y"}, {"1", "2"}, "1 {y} %y"},
    };
    for (const SubstitutionCase& example : cases) {
        EXPECT_EQ(replace_placeholders(example.text, example.names, example.values),
                  example.expected)
            << example.name;
    }
}

TEST(CatalogPlaceholders, ArgumentsCarryTheirDisplayTexts) {
    // The arguments stand in another order than their placeholders, so they must be matched by
    // name. An unsigned number, a string and a negative number cover the conversion to text, with
    // the sign of -3 kept.
    const std::vector<Argument> arguments = {{"count", 42U}, {"title", "Ada"}, {"n", -3}};
    EXPECT_EQ(fill_placeholders("%{title}: %{count} (%{n})", arguments), "Ada: 42 (-3)");
}

}  // namespace
}  // namespace orvella::strings::catalog
