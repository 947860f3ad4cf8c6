#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/fixture_strings/catalog.hpp"
#include "app/core/strings/workspace_activity/catalog.hpp"
#include "app/core/view/strings/translate.hpp"

namespace orvella::strings::catalog {
namespace {

TEST(CatalogFallback, ParentOfATag) {
    const std::vector<std::pair<std::string_view, std::optional<std::string_view>>> cases = {
        {"zh-Hant-HK", "zh-Hant"}, {"zh-Hant", "zh"},    {"zh", std::nullopt},
        {"pt-BR", "pt"},           {"en", std::nullopt}, {"de-x-foo", "de"},
        {"de-x-x-y", "de"},        {"-AB", ""},          {"", std::nullopt},
    };
    for (const auto& [tag, parent] : cases) {
        EXPECT_EQ(lookup_fallback(tag), parent) << tag;
    }
}

struct FallbackCase {
    const char* locale;
    const char* key;
    std::optional<std::string_view> text;
};

TEST(CatalogFallback, ExactTagThenParentsThenEnglish) {
    const std::vector<FallbackCase> cases = {
        // Portuguese: the regional table, then the shared one.
        {"pt-BR", "fixture.save", "Salvar"},
        {"pt-BR", "fixture.title", "Título"},
        {"pt-PT", "fixture.title", "Título (PT)"},
        // Chinese by script, with the Hong Kong overrides.
        {"zh-Hant-HK", "fixture.save", "儲存 (HK)"},
        {"zh-Hant-HK", "fixture.title", "標題"},
        {"zh-Hant-HK", "fixture.summary", "%{occurrences} / %{tasks} / %{entries}"},
        {"zh-Hans", "fixture.title", "标题"},
        // English: no table for en-CA; en-GB holds a few texts of its own.
        {"en-CA", "fixture.save", "Save"},
        {"en-GB", "fixture.title", "Heading"},
        {"en-GB", "fixture.save", "Save"},
        // A regional override table, and a module without one.
        {"de-CH", "fixture.save", "Sichern"},
        {"de-CH", "fixture.title", "Titel"},
        {"de-CH", "fixture.intent.close", "Schliessen"},
        {"de-CH", "fixture.intent.open", "Öffnen"},
        // The intent modules' "zh" is Simplified and they have no "zh-Hans" table.
        {"zh-Hans", "fixture.intent.open", "打开"},
        {"zh-Hant-HK", "fixture.intent.open", "打開"},
        {"pt-BR", "fixture.intent.open", "Abrir"},
        // No aliases: tags with tables of their own, then the parent rule.
        {"cnr", "fixture.month_unit", "mjeseci"},
        {"cnr-Cyrl", "fixture.month_unit", "mjeseci"},
        {"sr-Latn", "fixture.month_unit", "meseci"},
        {"bs-Cyrl", "fixture.month_unit", "mjeseci"},
        {"uz-Cyrl", "fixture.month_unit", "oy"},
        // Tags that match no table, and keys that no table holds.
        {"", "fixture.save", "Save"},
        {"xx-YY", "fixture.save", "Save"},
        {"de", "fixture.misspelt", std::nullopt},
        // A later module of the library.
        {"bs", "app_intents.phrases.open_group ${applicationName}",
         "Otvori grupu u ${applicationName}"},
    };
    for (const FallbackCase& example : cases) {
        EXPECT_EQ(fixture_strings::catalog::try_translate(example.locale, example.key),
                  example.text)
            << example.locale << " " << example.key;
    }
    EXPECT_EQ(fixture_strings::catalog::translate("fixture.misspelt", "de"), "fixture.misspelt");
}

TEST(CatalogFallback, AKeyNoCatalogHoldsIsShownAsItself) {
    EXPECT_EQ(view::strings::translate("no.such.key", "de"), "no.such.key");
    EXPECT_EQ(account_strings::catalog::translate("no.such.key", "de-CH"), "no.such.key");
    EXPECT_EQ(account_strings::catalog::translate_with("no.such.key", "de", {{"title", "x"}}),
              "no.such.key");
    EXPECT_EQ(workspace_activity::catalog::try_translate("de", "no.such.key"), std::nullopt);
}

}  // namespace
}  // namespace orvella::strings::catalog
