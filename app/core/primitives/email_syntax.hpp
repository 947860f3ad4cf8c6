// The address syntax behind EmailAddress: RFC 5322 addresses with a local part of 1 to 64
// bytes, a domain of 1 to 254 bytes made of at least two labels (1 to 63 bytes, letter or digit
// at both ends) or a bracketed domain literal, optionally after a display name in the form
// "name <address>". Bytes above 0x7F count as letters, so internationalized addresses pass.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::primitives::email {

// The reason the text is not an address, or none when it is one.
std::optional<std::string_view> syntax_refusal(std::string_view text);

}  // namespace orvella::primitives::email
