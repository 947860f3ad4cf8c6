// The security texts: passphrase change, lock, recovery key rotation, lock recovery.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::security_strings::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in English;
// none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);
// try_translate, or the key itself when no table holds it.
std::string_view translate(std::string_view key, std::string_view locale);

}  // namespace orvella::security_strings::catalog
