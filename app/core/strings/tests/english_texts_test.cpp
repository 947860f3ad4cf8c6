/*
 * Compares quoted English texts with what the real catalog libraries return for the same locale
 * and key. The quotes come from an optional include, and each names its library. look_up uses that
 * name to pick the lookup functions from a table, trying plain texts before plural forms, so both
 * kinds can stand in one list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/action_strings/catalog.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/contact_strings/catalog.hpp"
#include "app/core/strings/onboarding_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/strings/task_strings/catalog.hpp"
#include "app/core/strings/workspace_activity/catalog.hpp"

namespace orvella::strings {
namespace {

struct EnglishText {
    std::string_view library;
    std::string_view locale;
    std::string_view key;
    std::string_view text;
};

// Every English text the catalog descriptions quote, under its key.
constexpr EnglishText english_texts[] = {
#if __has_include("english_texts.inc")
#include "english_texts.inc"
#endif
    {"", "", "", ""},
};

struct LibraryLookups {
    std::string_view name;
    catalog::Lookup try_translate;
    // Null for a library without plural lookups, so it has to be tested before the call.
    catalog::Lookup plural_pattern;
};

constexpr LibraryLookups libraries[] = {
    {"account_strings", &account_strings::catalog::try_translate,
     &account_strings::catalog::plural_pattern},
    {"action_strings", &action_strings::catalog::try_translate,
     &action_strings::catalog::plural_pattern},
    {"auth_strings", &auth_strings::catalog::try_translate, &auth_strings::catalog::plural_pattern},
    {"common_strings", &common_strings::catalog::try_translate,
     &common_strings::catalog::plural_pattern},
    {"contact_strings", &contact_strings::catalog::try_translate,
     &contact_strings::catalog::plural_pattern},
    {"onboarding_strings", &onboarding_strings::catalog::try_translate, nullptr},
    {"security_strings", &security_strings::catalog::try_translate, nullptr},
    {"task_strings", &task_strings::catalog::try_translate, &task_strings::catalog::plural_pattern},
    {"workspace_activity", &workspace_activity::catalog::try_translate, nullptr},
};

std::optional<std::string_view> look_up(const EnglishText& entry) {
    for (const LibraryLookups& library : libraries) {
        if (library.name != entry.library) {
            continue;
        }
        if (auto text = library.try_translate(entry.locale, entry.key)) {
            return text;
        }
        // Plural forms live in the library's plural module.
        return library.plural_pattern == nullptr ? std::nullopt
                                                 : library.plural_pattern(entry.locale, entry.key);
    }
    // Reached only when no name matched, since a matching library returns from inside the loop.
    // The failure is recorded without ending the test, so the remaining entries are still
    // compared.
    ADD_FAILURE() << "no catalog library named " << entry.library;
    return std::nullopt;
}

TEST(CatalogEnglishTexts, EveryQuotedTextIsFoundUnderItsKey) {
    // The closing empty entry keeps the array from having no elements when the include is absent,
    // so a size of one means that no quotes were compiled in.
    if (std::size(english_texts) == 1) {
        GTEST_SKIP() << "english_texts.inc is not there yet";
    }
    for (const EnglishText& entry : english_texts) {
        // Passes over the closing entry, whose library name matches none in the table and would be
        // reported as a failure.
        if (entry.key.empty()) {
            continue;
        }
        // Compares an optional with a plain view, so a text that was not found counts as unequal
        // and is never dereferenced.
        EXPECT_EQ(look_up(entry), entry.text)
            << entry.library << " " << entry.locale << " " << entry.key;
    }
}

}  // namespace
}  // namespace orvella::strings
