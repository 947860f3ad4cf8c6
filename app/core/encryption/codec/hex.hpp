// Hexadecimal text: written in lower case, read in either case.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::encryption::codec {

std::string encode_hex(std::span<const std::uint8_t> bytes);
// Refuses an odd number of characters and any character that is not a hexadecimal digit.
Result<std::vector<std::uint8_t>, std::string> decode_hex(std::string_view text);

}  // namespace orvella::encryption::codec
