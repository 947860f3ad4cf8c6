// The TOML form of local state files, mapped onto the same document values the API types read
// and write, so a server value stored in a file keeps its keys and checks. Reading replaces
// invalid UTF-8 before parsing; writing keeps the keys in the order they were written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/core/api/json/document.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::storage::files::toml_document {

// Each invalid UTF-8 sequence becomes U+FFFD.
std::string replace_invalid_utf8(std::string_view text);

// The document as a value: tables become objects, integers stay integers (unsigned when not
// negative, as JSON reads them), date-times become their text. The failure is the parser's.
Result<api::json::Value, std::string> parse(std::span<const std::uint8_t> bytes);

// Pretty TOML text of an object; a null member (an absent optional) is left out. Tables follow
// the plain keys of their parent as [headers] where order allows, else they are written inline.
Result<std::string, std::string> write(const api::json::Written& document);

}  // namespace orvella::effects::storage::files::toml_document
