// Canonical unpadded Base64: padding is refused, and so are set bits beyond the data, so every
// byte string has exactly one text. Decoding takes the same steps whatever the digits, so keys
// can pass through it; only whether a text is refused shows, as with libsodium's decoder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::encryption::codec {

enum class Base64Alphabet : std::uint8_t {
    // "+" and "/": the age header.
    Standard,
    // "-" and "_": the text form of encrypted payloads.
    UrlSafe,
};

std::string encode_base64(std::span<const std::uint8_t> bytes, Base64Alphabet alphabet);
// Refusals carry a message saying what was wrong.
Result<std::vector<std::uint8_t>, std::string> decode_base64(std::string_view text,
                                                             Base64Alphabet alphabet);

}  // namespace orvella::encryption::codec
