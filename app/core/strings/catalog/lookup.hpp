// Lookups across locales and modules: the parent chain of a locale tag, a library's modules in
// order, and the plural forms.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/strings/catalog/backend.hpp"

namespace orvella::strings::catalog {

// A module's backend, built on first use.
using Module = const Backend& (*)();
// A library's lookup: (locale, key) to its text, if it holds one.
using Lookup = std::optional<std::string_view> (*)(std::string_view locale, std::string_view key);
// A lookup that answers the key itself when no table holds it.
using Translate = std::string_view (*)(std::string_view key, std::string_view locale);

// The parent of a locale tag: cut before the last "-", then trim "-x" endings ("zh-Hant-HK" to
// "zh-Hant", "de-x-foo" to "de"). None when the tag has no "-"; the parent may be empty.
std::optional<std::string_view> lookup_fallback(std::string_view tag);

// Each module in turn: the exact tag, its parents, then "en"; the first text found.
std::optional<std::string_view> try_translate(std::span<const Module> modules,
                                              std::string_view locale, std::string_view key);

// A plural module's form: the exact tag, then its parents; never "en", so a language without a
// form keeps its own plain text.
std::optional<std::string_view> plural_form(const Backend& module, std::string_view locale,
                                            std::string_view plural_key);

// The first of `lookups` that holds the key.
std::optional<std::string_view> first_found(std::span<const Lookup> lookups,
                                            std::string_view locale, std::string_view key);

// The text of `key` for `count`: the form of the count's plural category from
// `plural_pattern`, else the plain text from `translate`; then the count in ASCII digits fills
// the placeholder `name`.
std::string counted_text(Lookup plural_pattern, Translate translate, std::string_view key,
                         std::string_view locale, std::string_view name, std::uint64_t count);

}  // namespace orvella::strings::catalog
