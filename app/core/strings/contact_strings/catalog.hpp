// The contact and group texts, with the plural forms of the group's contact count.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/strings/catalog/placeholders.hpp"

namespace orvella::contact_strings::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in English;
// none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);
// try_translate, or the key itself when no table holds it.
std::string_view translate(std::string_view key, std::string_view locale);
// translate, with each argument filled into the "%{name}" placeholders of its name.
std::string translate_with(std::string_view key, std::string_view locale,
                           std::initializer_list<strings::catalog::Argument> arguments);
// The form of a plural key ("<key>.<category>"): plural::pattern.
std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key);

}  // namespace orvella::contact_strings::catalog

namespace orvella::contact_strings::plural {

// The form of a plural key under the exact tag or its parents; never English, so a language without
// the form keeps its own plain text.
std::optional<std::string_view> pattern(std::string_view locale, std::string_view plural_key);

}  // namespace orvella::contact_strings::plural
