// Bech32 (the original checksum, without a length limit) for key texts such as "age1…".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::codec {

struct Bech32Text {
    // As written: the caller checks its case.
    std::string human_readable_part;
    // Held as a secret, since identity texts are decoded here too.
    SecretBytes data;
};

// Lower-case text; the caller upper-cases it in place where that is the convention. The result
// may hold a secret: the caller wipes it.
std::string encode_bech32(std::string_view human_readable_part, std::span<const std::uint8_t> data);
// Refuses mixed case, a misplaced separator, characters outside the alphabet, a bad checksum
// and padding bits that are set.
Result<Bech32Text, std::string> decode_bech32(std::string_view text);

}  // namespace orvella::encryption::codec
