// The test's own catalog library, looked up as a real library is, and the packed tables of a
// generated module.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/strings/catalog/source.hpp"

namespace orvella::strings::testing {

// Searches the fixture modules texts, intent and shortcuts in this order.
std::optional<std::string_view> fixture_try_translate(std::string_view locale,
                                                      std::string_view key);
std::string_view fixture_translate(std::string_view key, std::string_view locale);
// The plural module stored packed, then the one stored as pairs.
std::optional<std::string_view> fixture_plural_pattern(std::string_view locale,
                                                       std::string_view plural_key);

// The packed table of one locale as the module's first use writes it; empty when the module has
// no such table.
std::string packed_table(const catalog::ModuleSource& source, std::string_view tag);

}  // namespace orvella::strings::testing
