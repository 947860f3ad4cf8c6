#include "app/core/strings/tests/fixture_catalog.hpp"

#include <zlib.h>

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/fixture_strings/modules.hpp"

namespace orvella::strings::testing {

namespace {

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
    return catalog::plural_form(fixture_strings::plural_pairs::backend(), locale, plural_key);
}

std::string packed_table(const catalog::ModuleSource& source, std::string_view tag) {
    for (const catalog::PackedLocale& locale : source.packed_locales) {
        if (locale.tag != tag) {
            continue;
        }
        if (locale.inflated_size == 0) {
            return std::string(locale.stored);
        }
        std::string inflated(locale.inflated_size, '\0');
        auto size = static_cast<uLongf>(inflated.size());
        if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                       reinterpret_cast<const Bytef*>(locale.stored.data()),
                       static_cast<uLong>(locale.stored.size())) != Z_OK) {
            return {};
        }
        return inflated;
    }
    return {};
}

}  // namespace orvella::strings::testing
