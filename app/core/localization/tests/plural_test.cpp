/*
 * Checks plural selection through the public template, which widens the count and calls the
 * caching lookup behind it. One table of cases serves twice: as parameters of the rule test and as
 * the reference answers before and after the cache has been overfilled. The cache belongs to the
 * thread, so tests run on one thread can meet categories kept by earlier ones.
 */
#include "app/core/localization/plural.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace orvella::localization::plural {
namespace {

struct Case {
    std::string_view code;
    std::uint64_t count;
    std::string_view suffix;

    // GoogleTest finds this by argument-dependent lookup and prints a case as "ru_21"; an empty
    // code prints as "empty", so the text never starts with a bare underscore.
    friend void PrintTo(const Case& c, std::ostream* out) {
        *out << (c.code.empty() ? "empty" : c.code) << "_" << c.count;
    }
};

class CardinalSuffix : public ::testing::TestWithParam<Case> {};

TEST_P(CardinalSuffix, FollowsTheLocaleRules) {
    EXPECT_EQ(cardinal_suffix(GetParam().code, GetParam().count), GetParam().suffix);
}

// Counts from 10^15 on are reduced before ICU sees them. 9007199254741001 becomes 10^15 +
// 7199254741001 = 1007199254741001, which still ends in 01 and gives "one" in Russian; UINT64_MAX
// ends in 15 and gives "many". For French, 10^18 becomes 10^15, still a multiple of a million,
// while 10^18 + 1 keeps its final 1 and gives "other". The last cases cover codes that are empty,
// malformed or without rules.
const Case kPluralRules[] = {
    Case{"en", 0, "other"}, Case{"en", 1, "one"}, Case{"en", 2, "other"}, Case{"ja", 1, "other"},
    Case{"ar", 0, "zero"}, Case{"ar", 1, "one"}, Case{"ar", 2, "two"}, Case{"ar", 3, "few"},
    Case{"ar", 11, "many"}, Case{"ar", 100, "other"}, Case{"pl", 1, "one"}, Case{"pl", 2, "few"},
    Case{"pl", 5, "many"}, Case{"pl", 12, "many"}, Case{"pl", 22, "few"}, Case{"ru", 1, "one"},
    Case{"ru", 21, "one"}, Case{"ru", 2, "few"}, Case{"ru", 5, "many"}, Case{"ru", 11, "many"},
    // Exact above 2^53: as a double this count would end in 0 or 2.
    Case{"ru", 9007199254741001U, "one"}, Case{"ru", UINT64_MAX, "many"},
    Case{"fr", 1'000'000, "many"}, Case{"fr", 1'000'000'000'000'000'000, "many"},
    Case{"fr", 1'000'000'000'000'000'001, "other"}, Case{"sl", 1, "one"}, Case{"sl", 2, "two"},
    Case{"sl", 3, "few"}, Case{"sl", 5, "other"}, Case{"sl", 101, "one"}, Case{"sl", 102, "two"},
    Case{"cnr", 2, "few"}, Case{"cnr", 5, "other"}, Case{"", 1, "other"}, Case{"!!", 1, "other"},
    Case{"en--US", 1, "other"}, Case{"zz", 1, "other"}};

INSTANTIATE_TEST_SUITE_P(Rules, CardinalSuffix, ::testing::ValuesIn(kPluralRules));

TEST(CardinalSuffix, AliasesShareTheRulesOfTheirLanguage) {
    const std::pair<std::string_view, std::string_view> aliases[] = {
        {"cnr", "sr"}, {"cnr-Cyrl", "sr"}, {"sr-Latn", "sr"}, {"bs-Cyrl", "bs"}, {"uz-Cyrl", "uz"}};
    for (const auto& [alias, language] : aliases) {
        // Running to 120 covers each residue modulo 100, including 11 to 14, and then 111 to 114,
        // where the last two digits repeat.
        for (std::uint64_t count = 0; count <= 120; ++count) {
            EXPECT_EQ(cardinal_suffix(alias, count), cardinal_suffix(language, count))
                << alias << " " << count;
        }
    }
}

TEST(CardinalSuffix, EveryCountWidthGivesTheSameAnswer) {
    EXPECT_EQ(cardinal_suffix("en", std::uint8_t{1}), "one");
    EXPECT_EQ(cardinal_suffix("en", std::size_t{1}), "one");
    EXPECT_EQ(cardinal_suffix("en", std::uint64_t{1}), "one");
}

// The categories are kept between calls: asked again, in another order, after more counts of one
// code and more codes than are kept, each is the one the rules select, never another code's or
// count's.
TEST(CardinalSuffix, AKeptCategoryIsTheOneSelectedFirst) {
    // Fills the cache, or reads what an earlier test on this thread left in it.
    for (const auto& rule : kPluralRules) {
        EXPECT_EQ(cardinal_suffix(rule.code, rule.count), rule.suffix);
    }
    // 5000 distinct counts exceed the 4096 kept for one code, so the counts of "ru" are cleared
    // along the way.
    for (std::uint64_t count = 0; count < 5000; ++count) {
        (void)cardinal_suffix("ru", count);
    }
    // Each private-use suffix makes a separate cache key, and 100 of them exceed the 64 codes
    // kept, so the whole map is cleared at least once.
    for (std::uint64_t code = 0; code < 100; ++code) {
        (void)cardinal_suffix("en-x-" + std::to_string(code), 1U);
    }
    // Going backwards changes which code and count is asked for first after the clearing, so the
    // answers can't depend on the order of the first pass.
    for (auto rule = std::rbegin(kPluralRules); rule != std::rend(kPluralRules); ++rule) {
        EXPECT_EQ(cardinal_suffix(rule->code, rule->count), rule->suffix)
            << rule->code << " " << rule->count;
    }
}

}  // namespace
}  // namespace orvella::localization::plural
