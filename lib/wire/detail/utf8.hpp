#pragma once

#include <cstdint>
#include <span>

namespace orvella::wire::detail {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::span<const std::uint8_t> bytes);

}  // namespace orvella::wire::detail
