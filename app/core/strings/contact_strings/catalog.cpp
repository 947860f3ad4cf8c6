/*
 * Connects the contact texts to the shared catalog lookup. Plain keys are searched in the one
 * module listed in modules, while plural keys go to the separate plural backend.
 */
#include "app/core/strings/contact_strings/catalog.hpp"

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/contact_strings/modules.hpp"

namespace orvella::contact_strings {

namespace {

// Holds the address of the backend function, so naming the module here does not yet call it.
constexpr std::array<strings::catalog::Module, 1> modules{&texts::backend};

}  // namespace

namespace catalog {

std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key) {
    return strings::catalog::try_translate(modules, locale, key);
}

std::string_view translate(std::string_view key, std::string_view locale) {
    // The fallback returns the caller's own view, so the result may live no longer than the key's
    // bytes.
    return try_translate(locale, key).value_or(key);
}

std::string translate_with(std::string_view key, std::string_view locale,
                           std::initializer_list<strings::catalog::Argument> arguments) {
    // The span views the initializer list's array, which lasts until the call is over; the result
    // is a string of its own.
    return strings::catalog::fill_placeholders(translate(key, locale),
                                               {arguments.begin(), arguments.size()});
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

}  // namespace orvella::contact_strings
