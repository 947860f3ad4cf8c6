// The sign-in and sign-up texts, with the plural forms of the rate-limit warning.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::auth_strings::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in English;
// none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);
// try_translate, or the key itself when no table holds it.
std::string_view translate(std::string_view key, std::string_view locale);
// The form of a plural key ("<key>.<category>"): plural::pattern.
std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key);

}  // namespace orvella::auth_strings::catalog

namespace orvella::auth_strings::plural {

// The form of a plural key under the exact tag or its parents; never English, so a language without
// the form keeps its own plain text.
std::optional<std::string_view> pattern(std::string_view locale, std::string_view plural_key);

}  // namespace orvella::auth_strings::plural
