/*
 * Ties the shared catalog search to the onboarding library's own list of one module;
 * translate_with builds on translate, and translate on try_translate.
 */
#include "app/core/strings/onboarding_strings/catalog.hpp"

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/onboarding_strings/modules.hpp"

namespace orvella::onboarding_strings {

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

std::string translate_with(std::string_view key, std::string_view locale,
                           std::initializer_list<strings::catalog::Argument> arguments) {
    // Passes the list on as pointer and length; its elements live until the caller's full
    // expression ends, which outlasts this call, and the result is a string of its own.
    return strings::catalog::fill_placeholders(translate(key, locale),
                                               {arguments.begin(), arguments.size()});
}

}  // namespace catalog

}  // namespace orvella::onboarding_strings
