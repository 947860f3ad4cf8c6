/*
 * Checks how a directive string becomes a filter and what that filter then answers. A table of
 * cases covers the decision for one level and target; the separate tests cover skipped directives,
 * the most verbose level and the reading of level names. Each case parses its own filter, so no
 * case depends on another.
 */
#include "lib/log/filter.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella::log {
namespace {

// One row of the table: the directives are parsed, the filter is asked about the target and level,
// and the answer must equal passes.
struct FilterCase {
    std::string_view directives;
    std::string_view target;
    Level level;
    bool passes;
};

// GoogleTest finds this function through the argument's namespace and uses it to describe a row in
// its output.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << '"' << c.directives << "\" " << level_name(c.level) << ' ' << c.target;
}

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTable, DecidesByLevelAndMostSpecificTarget) {
    const auto& c = GetParam();
    EXPECT_EQ(Filter::parse(c.directives).enabled(c.level, c.target), c.passes)
        << "directives \"" << c.directives << "\", target " << c.target << ", level "
        << level_name(c.level);
}

// In `model::initialized=debug,model=warn`, the target `model::initialized::x` lies below both
// names and the longer one wins, so debug passes. `model::initializing` lies below `model` only,
// so info is held back by warn. Matching letters are not enough: `model::initializedx` is not
// below `model::initialized`, because the name has to end there or continue with `::`.
INSTANTIATE_TEST_SUITE_P(
    Directives, FilterTable,
    ::testing::Values(
        // Default: info for every target.
        FilterCase{"", "model", Level::trace, false}, FilterCase{"", "model", Level::debug, false},
        FilterCase{"", "model", Level::info, true}, FilterCase{"", "model", Level::warn, true},
        FilterCase{"", "model", Level::error, true},
        // A bare level replaces the default.
        FilterCase{"debug", "shared", Level::debug, true},
        FilterCase{"warn", "shared", Level::info, false},
        FilterCase{"WARN", "shared", Level::info, false},
        FilterCase{"off", "shared", Level::error, false},
        // A target directive covers the target and the paths below it, nothing else.
        FilterCase{"model::initialized=debug", "model::initialized", Level::debug, true},
        FilterCase{"model::initialized=debug", "model::initialized::system", Level::debug, true},
        FilterCase{"model::initialized=debug", "model", Level::debug, false},
        FilterCase{"model::initialized=debug", "model::initializedx", Level::debug, false},
        FilterCase{"model::initialized=debug", "state_machine::route", Level::info, true},
        // The most specific target wins, whatever the order.
        FilterCase{"model=warn,model::initialized=debug", "model::initialized::x", Level::debug,
                   true},
        FilterCase{"model::initialized=debug,model=warn", "model::initialized::x", Level::debug,
                   true},
        FilterCase{"model::initialized=debug,model=warn", "model::initializing", Level::info,
                   false},
        FilterCase{"error,model=trace", "model::x", Level::trace, true},
        FilterCase{"error,model=trace", "shared", Level::warn, false},
        FilterCase{"model=off", "model::x", Level::error, false},
        // For the same target the later directive wins.
        FilterCase{"shared=debug,shared=error", "shared", Level::warn, false},
        // Blanks around directives are allowed.
        FilterCase{" shared = debug , warn ", "shared", Level::debug, true},
        FilterCase{" shared = debug , warn ", "model", Level::info, false}));

TEST(FilterParse, SkipsUnreadableDirectivesAndKeepsTheRest) {
    // The two literals join in the middle of a directive, giving the target `model x` with a blank
    // inside it, which is refused like the others.
    const auto filter = Filter::parse(
        "verbose,model=loud,=debug,model::=debug,::x=debug,a=b=debug,model "
        "x=debug,[span]=debug,,shared=debug");
    // Comparing whole filters shows that the skipped directives leave nothing behind, neither a
    // rule for a target nor a changed default. The checks below repeat this for `model`, which
    // stays at info although two skipped directives name it.
    EXPECT_EQ(filter, Filter::parse("shared=debug"));
    EXPECT_TRUE(filter.enabled(Level::debug, "shared"));
    EXPECT_FALSE(filter.enabled(Level::debug, "model"));
    EXPECT_TRUE(filter.enabled(Level::info, "model"));
}

// The shell warns about each directive the filter skips, so a mistyped setting does not pass
// unnoticed.
TEST(FilterParse, NamesEachDirectiveItSkips) {
    // Each string is paired with the directives expected back, in their order and as written.
    // `shell:http=debug` is refused for its single colon, whereas the empty piece at the end of
    // `info,,` is passed over without being named.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"info,shell::http=debug", {}},
        {" warn , model::initialized = TRACE ,off", {}},
        {"verbose", {"verbose"}},
        {"shell::http=loud,debug", {"shell::http=loud"}},
        {"shell:http=debug,=info,shell::=info", {"shell:http=debug", "=info", "shell::=info"}},
        {"info,,", {}},
    };
    for (const auto& [directives, unreadable] : cases) {
        std::vector<std::string> skipped;
        Filter::parse(directives, &skipped);
        EXPECT_EQ(skipped, unreadable) << directives;
    }
}

// Registry's quick check drops whatever lies below this level before the filter is asked, so a
// target's directive must count as well as the default: `error,model::initialized=debug` has to
// give debug. No value means that nothing passes for any target.
TEST(FilterParse, MostVerboseLevelCoversEveryTarget) {
    EXPECT_EQ(Filter().most_verbose(), Level::info);
    EXPECT_EQ(Filter::parse("error,model::initialized=debug").most_verbose(), Level::debug);
    EXPECT_EQ(Filter::parse("off,model=off").most_verbose(), std::nullopt);
    EXPECT_EQ(Filter::parse("off,model=warn").most_verbose(), Level::warn);
}

TEST(LevelNames, ReadBackCaseInsensitively) {
    for (const auto level : {Level::trace, Level::debug, Level::info, Level::warn, Level::error}) {
        EXPECT_EQ(parse_level(level_name(level)), level);
    }
    EXPECT_EQ(parse_level("Info"), Level::info);
    // This is the word the standard error sink prints for warn, but directives do not accept it.
    EXPECT_EQ(parse_level("warning"), std::nullopt);
    EXPECT_EQ(parse_level(""), std::nullopt);
}

}  // namespace
}  // namespace orvella::log
