/*
 * Answers lookups of the security texts from one module through the shared catalog search.
 */
#include "app/core/strings/security_strings/catalog.hpp"

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/security_strings/modules.hpp"

namespace orvella::security_strings {

namespace {

constexpr std::array<strings::catalog::Module, 1> modules{&texts::backend};

}  // namespace

namespace catalog {

std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key) {
    return strings::catalog::try_translate(modules, locale, key);
}

std::string_view translate(std::string_view key, std::string_view locale) {
    // On a miss the result views the caller's own key, so it must not be kept longer than the
    // key's storage.
    return try_translate(locale, key).value_or(key);
}

}  // namespace catalog

}  // namespace orvella::security_strings
