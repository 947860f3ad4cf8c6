// The account texts: the account screen and its clients, device admission and activation, account
// deletion and client removal, with the plural forms of the counted deletion texts.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/strings/catalog/placeholders.hpp"

namespace orvella::account_strings::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in English,
// searching the modules settings, devices, deletion in this order; none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);
// try_translate, or the key itself when no table holds it.
std::string_view translate(std::string_view key, std::string_view locale);
// translate, with each argument filled into the "%{name}" placeholders of its name.
std::string translate_with(std::string_view key, std::string_view locale,
                           std::initializer_list<strings::catalog::Argument> arguments);
// The form of a plural key ("<key>.<category>"): plural::pattern.
std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key);

}  // namespace orvella::account_strings::catalog

namespace orvella::account_strings::plural {

// The form of a plural key under the exact tag or its parents; never English, so a language without
// the form keeps its own plain text.
std::optional<std::string_view> pattern(std::string_view locale, std::string_view plural_key);

}  // namespace orvella::account_strings::plural
