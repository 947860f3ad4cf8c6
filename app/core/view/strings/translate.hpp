// Texts of keys whose catalog library the caller does not know, such as the plural helpers'.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::view::strings {

// The text of `key` from the first catalog library that holds it (account, action, auth,
// common, contact, onboarding, security, task), with each library's locale fallback; the key
// itself when none does.
std::string_view translate(std::string_view key, std::string_view locale);

// The form of a plural key ("<key>.<category>") from the first plural module that holds it
// (account, action, auth, common, contact, task).
std::optional<std::string_view> plural_pattern(std::string_view locale,
                                               std::string_view plural_key);

}  // namespace orvella::view::strings
