// The little UTF-8 the key texts need: validation and trimming of Unicode white space.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvella::encryption::codec {

// The byte offset of the first invalid sequence, or nothing for valid UTF-8.
std::optional<std::size_t> find_invalid_utf8(std::string_view text);

// Without leading and trailing white space (the Unicode White_Space property). Trimming stops
// at a byte that is not valid UTF-8.
std::string_view trim_unicode_whitespace(std::string_view text);

}  // namespace orvella::encryption::codec
