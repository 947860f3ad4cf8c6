// From the stored tables to the packed form and on to the tables a lookup reads.
#include "app/core/strings/catalog/unpack.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/strings/catalog/backend.hpp"
#include "app/core/strings/catalog/pack.hpp"
#include "app/core/strings/common_strings/modules.hpp"
#include "app/core/strings/fixture_strings/modules.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::strings::catalog {
namespace {

// `entries` lists what the table must hold after unpacking, so a key that is repeated in `packed`
// stands here once, with its last text.
struct PackedCase {
    const char* name;
    std::string_view packed;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
};

// The packed form is a count and ";", then for each entry "key bytes,text bytes;" followed by the
// key and the text with nothing between them. In "2;5,11;a.one1;2,3;%{x}95,3;a.two;,0" the first
// text is the 11 bytes "1;2,3;%{x}9", so the next entry starts at "5,3;". Only the lengths mark
// where a text ends, which is why separators and digits need no escaping. Lengths count bytes:
// "Карта" is 10, five Chinese characters are 15.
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
        // The table's texts point into `packed`, so the packed bytes must outlive the table.
        const Table table = unpack_translations(example.packed);
        // Together with the lookups below, the size shows that the table holds no entries beyond
        // the expected ones.
        EXPECT_EQ(table.size(), example.entries.size()) << example.name;
        for (const auto& [key, text] : example.entries) {
            const std::string_view* found = table.find(key);
            // ASSERT, because the next lines dereference the pointer.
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

using namespace std::string_view_literals;

// Three keys stored once: "k.a", "k.bb", "Ключ" (8 bytes).
constexpr std::string_view stored_keys = "k.ak.bbКлюч";
// Each number is the end of a key, and the key starts where the one before it ended: bytes 0 to 3,
// 3 to 7 and 7 to 15. Entries name a key by its index here, 0 to 2.
constexpr std::array<std::uint32_t, 3> stored_key_ends{3, 7, 15};

// The tests keep the locale array in a named variable for as long as they use the module built
// over it.
ModuleSource module_with(std::span<const KeyedLocale> locales) {
    return {stored_keys, stored_key_ends, locales, {}};
}

// 200 bytes: its length takes two bytes in the entries.
const std::string long_text(200, 'x');

// A locale's values are its tag, its entries, its joined texts, the number of entries and the size
// in bytes of the packed table. That size must match exactly: "0;" gives 2.
struct StoredCase {
    const char* name;
    KeyedLocale locale;
    std::string packed;
};

// Stored entries are pairs of key index and text length, and the texts are cut from one string in
// entry order. For "de", 2 and 4 give "Ключ" with "Wert", 0 and 3 give "k.a" with ";,1", 1 and 4
// give "k.bb" with "%{x}". The packed sizes add up to 2 + 16 + 10 + 12 = 40. A length above 127
// carries on into the next byte, low seven bits first: C8 01 is 72 + 128 = 200.
TEST(CatalogPack, WritesTheStoredTableBackInThePackedForm) {
    // Entries that contain a zero byte need the sv suffix, since a view made from a plain literal
    // would end at that byte.
    const std::vector<StoredCase> cases = {
        {"no entries", {"en", "", "", 0, 2}, "0;"},
        {"keys in another order than stored; separators and digits in texts",
         {"de", "\x02\x04\x00\x03\x01\x04"sv, "Wert;,1%{x}", 3, 40},
         "3;8,4;КлючWert3,3;k.a;,14,4;k.bb%{x}"},
        {"a text longer than seven bits can count",
         {"fr", "\x01\xC8\x01"sv, long_text, 1, 212},
         "1;4,200;k.bb" + long_text},
    };
    for (const StoredCase& example : cases) {
        const std::array<KeyedLocale, 1> locales{example.locale};
        EXPECT_EQ(packed_table(module_with(locales), example.locale), example.packed)
            << example.name;
    }
}

TEST(CatalogPack, TablesOfSharedStorageAreBuiltForEachLocale) {
    const std::array<KeyedLocale, 3> locales{{
        {"bs", "\x00\x03"sv, "Da!", 1, 12},
        {"cnr", "\x00\x03"sv, "Da!", 1, 12},
        {"sr", "\x01\x04"sv, "Да", 1, 14},
    }};
    // Identical literals are merged by the compiler only by chance: share them as the generator
    // does, by pointing at the same bytes.
    std::array<KeyedLocale, 3> shared = locales;
    shared[1].entries = shared[0].entries;
    shared[1].texts = shared[0].texts;
    const ModuleSource module = module_with(shared);
    const Backend backend(module);
    EXPECT_EQ(backend.translate("bs", "k.a"), "Da!");
    EXPECT_EQ(backend.translate("cnr", "k.a"), "Da!");
    EXPECT_EQ(backend.translate("sr", "k.bb"), "Да");
    // "k.a" is stored for the other two locales only, so an answer here would mean that tables are
    // mixed up.
    EXPECT_EQ(backend.translate("sr", "k.a"), std::nullopt);
}

class CatalogUnpackDeathTest : public ::testing::Test {
  protected:
    // The threadsafe style runs the test binary anew for the dying child instead of continuing in
    // a forked copy. GoogleTest restores its flags after each test, so the fixture sets this one
    // every time.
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
    // Each text breaks one rule of the form. "2;1,1;ab" promises a second entry after "a" and "b";
    // "1;12" stops before the comma. In the last three the lengths fit the bytes that are there,
    // but a two-byte character is split or lacks its second byte.
    const std::vector<std::pair<const char*, std::string_view>> defects = {
        {"count past the end", "2;1,1;ab"},
        {"length past the end", "1;1,9;ab"},
        {"number past the end", "1;12"},
        {"key ends inside a character", "1;1,1;\xD0\x9A"},
        {"text ends inside a character", "1;1,1;k\xD0\x9A"},
        {"text cut at the end", "1;1,1;k\xD0"},
    };
    for (const auto& [name, packed] : defects) {
        // The pattern is matched against the child's standard error, so the logging call has to
        // come first inside the block.
        EXPECT_DEATH(
            {
                log_to_standard_error();
                unpack_translations(packed);
            },
            "core panic: .*defective packed catalog table")
            << name;
    }
}

TEST_F(CatalogUnpackDeathTest, ADefectiveStoredTableIsACorePanic) {
    // The sound form of the last two rows is "1;3,1;k.aa", 10 bytes, so 8 and 11 are wrong on
    // either side. Index 3 is one past the three stored keys, and 80 announces a further length
    // byte that does not follow.
    const std::vector<std::pair<const char*, KeyedLocale>> defects = {
        {"key index past the keys", {"en", "\x03\x01"sv, "a", 1, 9}},
        {"text past the end", {"en", "\x00\x05"sv, "abc", 1, 10}},
        {"entries cut inside a number", {"en", "\x00\x80"sv, "", 1, 7}},
        {"more entries than the count", {"en", "\x00\x01\x00\x01"sv, "ab", 1, 10}},
        {"packed size too small", {"en", "\x00\x01"sv, "a", 1, 8}},
        {"packed size too large", {"en", "\x00\x01"sv, "a", 1, 11}},
    };
    for (const auto& [name, locale] : defects) {
        const std::array<KeyedLocale, 1> locales{locale};
        EXPECT_DEATH(
            {
                log_to_standard_error();
                (void)packed_table(module_with(locales), locale);
            },
            "core panic: .*defective stored catalog table")
            << name;
    }
}

// The packed table of one locale as the module's first use writes it; empty when the module has
// no such table.
std::string stored_packed_table(const ModuleSource& source, std::string_view tag) {
    for (const KeyedLocale& locale : source.keyed_locales) {
        if (locale.tag == tag) {
            return packed_table(source, locale);
        }
    }
    // Even a table without entries packs to "0;", so an empty result is never a packed table.
    return {};
}

TEST(CatalogUnpack, GeneratedTablesAreInThePackedForm) {
    // The shortcut phrases' English table; its keys hold the platform's slot, spaces included.
    const std::string prefix =
        "10;50,35;app_intents.phrases.add_contact ${applicationName}Add a contact in "
        "${applicationName}";
    // The prefix fixes the count of ten and the whole first entry: the key is 32 bytes plus the 18
    // of the slot, the text 17 plus 18.
    EXPECT_TRUE(
        stored_packed_table(fixture_strings::shortcuts::source(), "en").starts_with(prefix));
    const std::string real = stored_packed_table(common_strings::shortcuts::source(), "en");
    // The common module may come without an English table; then there is nothing to compare.
    if (!real.empty()) {
        EXPECT_TRUE(real.starts_with(prefix)) << real.substr(0, prefix.size());
    }
    // Locales with identical tables share the stored bytes and still get tables of their own.
    const ModuleSource& shortcuts = fixture_strings::shortcuts::source();
    std::vector<const char*> stored;
    for (const KeyedLocale& locale : shortcuts.keyed_locales) {
        if (locale.tag == "bs" || locale.tag == "cnr") {
            stored.push_back(locale.texts.data());
        }
    }
    ASSERT_EQ(stored.size(), 2U);
    // These are `const char*` values, so EXPECT_EQ compares addresses: equal texts stored twice
    // would fail.
    EXPECT_EQ(stored[0], stored[1]);
    const Backend backend(shortcuts);
    EXPECT_EQ(backend.translate("cnr", "app_intents.phrases.open_group ${applicationName}"),
              "Otvori grupu u ${applicationName}");
}

// A backend looks in the table of the given tag and nowhere else. A regional tag without the key
// gives no text even when its parent language has one, and an unknown key gives none either.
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
