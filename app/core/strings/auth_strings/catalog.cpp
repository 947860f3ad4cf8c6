#include "app/core/strings/auth_strings/catalog.hpp"

#include <array>

#include "app/core/strings/auth_strings/modules.hpp"
#include "app/core/strings/catalog/lookup.hpp"

namespace orvella::auth_strings {

namespace {

constexpr std::array<strings::catalog::Module, 1> modules{&texts::backend};

}  // namespace

namespace catalog {

std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key) {
    return strings::catalog::try_translate(modules, locale, key);
}

std::string_view translate(std::string_view key, std::string_view locale) {
    return try_translate(locale, key).value_or(key);
}

std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key) {
    return plural::pattern(locale, plural_key);
}

}  // namespace catalog

std::optional<std::string_view> plural::pattern(std::string_view locale,
                                                std::string_view plural_key) {
    return strings::catalog::plural_form(plural::backend(), locale, plural_key);
}

}  // namespace orvella::auth_strings
