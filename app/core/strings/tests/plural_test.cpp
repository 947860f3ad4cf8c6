#include "app/core/view/strings/plural.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/fixture_strings/catalog.hpp"
#include "app/core/view/strings/translate.hpp"

namespace orvella::strings::catalog {
namespace {

struct CountedCase {
    const char* locale;
    const char* key;
    std::uint64_t count;
    std::string expected;
};

TEST(CatalogPlural, TheCategoryFormElseThePlainText) {
    const std::vector<CountedCase> cases = {
        // English: a ".one" form, no ".other" form.
        {"en", "fixture.month_unit", 1, "month"},
        {"en", "fixture.month_unit", 2, "months"},
        {"en", "fixture.in_weeks", 0, "In 0 weeks"},
        {"en", "fixture.in_weeks", 3, "In 3 weeks"},
        // Polish: one, few, many.
        {"pl", "fixture.month_unit", 1, "miesiąc"},
        {"pl", "fixture.month_unit", 22, "miesiące"},
        {"pl", "fixture.month_unit", 5, "miesięcy"},
        // Arabic: "zero" and "other" have no form here, so the plain text.
        {"ar", "fixture.month_unit", 0, "أشهر"},
        {"ar", "fixture.month_unit", 1, "شهر"},
        {"ar", "fixture.month_unit", 2, "شهران"},
        {"ar", "fixture.month_unit", 3, "أشهر"},
        {"ar", "fixture.month_unit", 11, "شهرًا"},
        {"ar", "fixture.month_unit", 100, "أشهر"},
        // Russian: "many" has no form, and a missing form never borrows another category's.
        {"ru", "fixture.in_weeks", 3, "Через 3 недели"},
        {"ru", "fixture.in_weeks", 21, "Через 21 неделю"},
        {"ru", "fixture.in_weeks", 5, "Через 5 недель"},
        // Japanese has only "other": the plain text for every count.
        {"ja", "fixture.in_weeks", 1, "1週間後"},
        // Romanian keeps an explicit ".other" form; its ".one" form names the count in words.
        {"ro", "fixture.in_weeks", 1, "Peste o săptămână"},
        {"ro", "fixture.in_weeks", 2, "Peste 2 săptămâni"},
        {"ro", "fixture.in_weeks", 20, "Peste 20 de săptămâni"},
        // Rules aliases choose the category; the forms come from the tag's own tables.
        {"cnr", "fixture.in_weeks", 2, "Za 2 nedjelje"},
        {"cnr-Cyrl", "fixture.in_weeks", 21, "Za 21 nedjelju"},
        {"sr-Latn", "fixture.in_weeks", 3, "За 3 недеље"},
        {"bs-Cyrl", "fixture.in_weeks", 4, "Za 4 sedmice"},
        {"uz-Cyrl", "fixture.month_unit", 1, "oy (1)"},
        // A parent's form, but never an English one.
        {"pt-BR", "fixture.month_unit", 1, "mês"},
        {"zh-Hans", "fixture.month_unit", 1, "个月"},
        {"de", "fixture.month_unit", 1, "Monate"},
        // A key no catalog holds: the key, with nothing to fill.
        {"en", "fixture.misspelt", 2, "fixture.misspelt"},
    };
    for (const CountedCase& example : cases) {
        EXPECT_EQ(counted_text(&fixture_strings::catalog::plural_pattern,
                               &fixture_strings::catalog::translate, example.key, example.locale,
                               "count", example.count),
                  example.expected)
            << example.locale << " " << example.key << " " << example.count;
    }
}

TEST(CatalogPlural, FillsTheCallersPlaceholderOnly) {
    EXPECT_EQ(
        counted_text(&fixture_strings::catalog::plural_pattern,
                     &fixture_strings::catalog::translate, "fixture.in_weeks", "en", "minutes", 3),
        "In %{count} weeks");
    EXPECT_EQ(counted_text(&fixture_strings::catalog::plural_pattern,
                           &fixture_strings::catalog::translate, "fixture.in_weeks", "en", "count",
                           18'446'744'073'709'551'615ULL),
              "In 18446744073709551615 weeks");
}

TEST(CatalogPlural, ViewHelpersReadTheRealCatalogs) {
    EXPECT_EQ(view::plural::counted("no.such.key", "en", 3), "no.such.key");
    EXPECT_EQ(view::plural::counted_parameter("no.such.key", "en", "days", std::uint8_t{15}),
              "no.such.key");
    EXPECT_EQ(view::plural::counted_parameter("no.such.key", "pl", "minutes", std::uint64_t{5}),
              "no.such.key");
    if (view::strings::translate("active.recurrence.day_unit", "en") ==
        "active.recurrence.day_unit") {
        GTEST_SKIP() << "the action catalog has no English texts yet";
    }
    EXPECT_EQ(view::plural::counted("active.recurrence.day_unit", "en", 1), "day");
    EXPECT_EQ(view::plural::counted("active.recurrence.day_unit", "en", 2), "days");
    EXPECT_EQ(view::plural::counted("components.date.in_days", "en", 3), "In 3 days");
    EXPECT_EQ(view::plural::counted("components.date.in_days", "en-CA", 0), "In 0 days");
}

}  // namespace
}  // namespace orvella::strings::catalog
