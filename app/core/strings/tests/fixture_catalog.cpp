/*
 * Gives the tests a catalog library of their own by handing three fixture modules to the shared
 * lookup. Plural forms are kept out of that list and asked for separately, and packed_table
 * encodes the table of a single locale on request.
 */
#include "app/core/strings/tests/fixture_catalog.hpp"

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/catalog/pack.hpp"
#include "app/core/strings/fixture_strings/modules.hpp"

namespace orvella::strings::testing {

namespace {

// Only addresses are taken, so building this list at compile time runs no backend.
constexpr std::array<catalog::Module, 3> fixture_modules{&fixture_strings::texts::backend,
                                                         &fixture_strings::intent::backend,
                                                         &fixture_strings::shortcuts::backend};

}  // namespace

std::optional<std::string_view> fixture_try_translate(std::string_view locale,
                                                      std::string_view key) {
    return catalog::try_translate(fixture_modules, locale, key);
}

std::string_view fixture_translate(std::string_view key, std::string_view locale) {
    return fixture_try_translate(locale, key).value_or(key);
}

std::optional<std::string_view> fixture_plural_pattern(std::string_view locale,
                                                       std::string_view plural_key) {
    if (auto form = catalog::plural_form(fixture_strings::plural::backend(), locale, plural_key)) {
        return form;
    }
    // Reached only when the packed module has no form; a miss here as well goes back to the caller
    // as nullopt.
    return catalog::plural_form(fixture_strings::plural_pairs::backend(), locale, plural_key);
}

std::string packed_table(const catalog::ModuleSource& source, std::string_view tag) {
    for (const catalog::KeyedLocale& locale : source.keyed_locales) {
        // Tags must match whole, with no step to a parent: asking for "pt-BR" never yields the
        // "pt" table.
        if (locale.tag == tag) {
            return catalog::packed_table(source, locale);
        }
    }
    return {};
}

}  // namespace orvella::strings::testing
