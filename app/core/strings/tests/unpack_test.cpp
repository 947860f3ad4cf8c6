#include "app/core/strings/catalog/unpack.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/core/strings/catalog/backend.hpp"
#include "app/core/strings/common_strings/modules.hpp"
#include "app/core/strings/fixture_strings/modules.hpp"
#include "app/core/strings/tests/fixture_catalog.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::strings::catalog {
namespace {

struct PackedCase {
    const char* name;
    std::string_view packed;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
};

TEST(CatalogUnpack, ReadsEntriesByTheirByteLengths) {
    const std::vector<PackedCase> cases = {
        {"count zero", "0;", {}},
        {"digits, separators and placeholders in a text",
         "2;5,11;a.one1;2,3;%{x}95,3;a.two;,0",
         {{"a.one", "1;2,3;%{x}9"}, {"a.two", ";,0"}}},
        {"byte lengths of Cyrillic and Chinese",
         "2;2,10;ruКарта2,15;zh你好世界啊",
         {{"ru", "Карта"}, {"zh", "你好世界啊"}}},
        {"a repeated key keeps the later text", "2;1,3;kold1,3;knew", {{"k", "new"}}},
    };
    for (const PackedCase& example : cases) {
        const Table table = unpack_translations(example.packed);
        EXPECT_EQ(table.size(), example.entries.size()) << example.name;
        for (const auto& [key, text] : example.entries) {
            const std::string_view* found = table.find(key);
            ASSERT_NE(found, nullptr) << example.name << ": " << key;
            EXPECT_EQ(*found, text) << example.name;
            // A view into the packed text, not a copy.
            EXPECT_GE(found->data(), example.packed.data()) << example.name;
            EXPECT_LE(found->data() + found->size(), example.packed.data() + example.packed.size())
                << example.name;
        }
        EXPECT_EQ(table.find("absent"), nullptr) << example.name;
    }
}

class CatalogUnpackDeathTest : public ::testing::Test {
  protected:
    CatalogUnpackDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs in the dying child: the panic record goes to standard error.
    static void log_to_standard_error() {
        (void)log::install_pipeline({.filter = log::Filter{},
                                     .identifier = "app.orvella.Test",
                                     .category = "core",
                                     .sink = log::SinkKind::standard_error});
    }
};

TEST_F(CatalogUnpackDeathTest, ADefectivePackedTableIsACorePanic) {
    const std::vector<std::pair<const char*, std::string_view>> defects = {
        {"count past the end", "2;1,1;ab"},
        {"length past the end", "1;1,9;ab"},
        {"number past the end", "1;12"},
        {"key ends inside a character", "1;1,1;\xD0\x9A"},
        {"text ends inside a character", "1;1,1;k\xD0\x9A"},
        {"text cut at the end", "1;1,1;k\xD0"},
    };
    for (const auto& [name, packed] : defects) {
        EXPECT_DEATH(
            {
                log_to_standard_error();
                unpack_translations(packed);
            },
            "core panic: .*defective packed catalog table")
            << name;
    }
}

TEST(CatalogUnpack, GeneratedTablesAreInThePackedForm) {
    // The shortcut phrases' English table; its keys hold the platform's slot, spaces included.
    const std::string prefix =
        "10;50,35;app_intents.phrases.add_contact ${applicationName}Add a contact in "
        "${applicationName}";
    EXPECT_TRUE(
        testing::packed_table(fixture_strings::shortcuts::source(), "en").starts_with(prefix));
    const std::string real = testing::packed_table(common_strings::shortcuts::source(), "en");
    if (!real.empty()) {
        EXPECT_TRUE(real.starts_with(prefix)) << real.substr(0, prefix.size());
    }
    // Locales with identical tables share the stored bytes and still get tables of their own.
    const ModuleSource& shortcuts = fixture_strings::shortcuts::source();
    std::vector<const char*> stored;
    for (const PackedLocale& locale : shortcuts.packed_locales) {
        EXPECT_NE(locale.inflated_size, 0U) << "the fixtures are stored deflated";
        if (locale.tag == "bs" || locale.tag == "cnr") {
            stored.push_back(locale.stored.data());
        }
    }
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[0], stored[1]);
    const Backend backend(shortcuts);
    EXPECT_EQ(backend.translate("cnr", "app_intents.phrases.open_group ${applicationName}"),
              "Otvori grupu u ${applicationName}");
}

TEST(CatalogBackend, AnswersOnlyTheExactTable) {
    const Backend& texts = fixture_strings::texts::backend();
    EXPECT_EQ(texts.translate("pt", "fixture.title"), "Título");
    // The shared table holds it; finding it from "pt-BR" is the fallback's work.
    EXPECT_EQ(texts.translate("pt-BR", "fixture.title"), std::nullopt);
    EXPECT_EQ(texts.translate("en-CA", "fixture.title"), std::nullopt);
    EXPECT_EQ(texts.translate("en", "fixture.misspelt"), std::nullopt);
    // Pairs build tables of the same shape.
    EXPECT_EQ(
        fixture_strings::plural_pairs::backend().translate("pl", "fixture.pairs.month_unit.few"),
        "miesiące");
}

}  // namespace
}  // namespace orvella::strings::catalog
