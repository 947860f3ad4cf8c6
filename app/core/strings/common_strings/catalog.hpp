// The texts of no single area: window title, loading and session states, menus, sidebar, date
// components, and the intents' and shortcuts' texts, with the plural forms of the relative dates.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::common_strings::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in English,
// searching the modules interface, intent_metadata, intent_errors, intent_summaries, shortcuts in
// this order; none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);
// try_translate, or the key itself when no table holds it.
std::string_view translate(std::string_view key, std::string_view locale);
// The form of a plural key ("<key>.<category>"): plural::pattern.
std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key);

}  // namespace orvella::common_strings::catalog

namespace orvella::common_strings::plural {

// The form of a plural key under the exact tag or its parents; never English, so a language without
// the form keeps its own plain text.
std::optional<std::string_view> pattern(std::string_view locale, std::string_view plural_key);

}  // namespace orvella::common_strings::plural
