/*
 * Turns outside bytes or text into an EncryptedPayload, and back into text. Text is decoded from
 * Base64 first and then takes the same path as bytes: the size check, then the header check, then
 * construction. A refusal at any of these steps comes back as a Parse error.
 */
#include "app/core/encryption/encrypted_payload.hpp"

#include <fmt/format.h>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/codec/base64.hpp"

namespace orvella::encryption::encrypted_payload {

Result<EncryptedPayload, Error> EncryptedPayload::from_bytes(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < minimum_size) {
        return Unexpected{Error::parse(fmt::format(
            "encrypted payload too short: {} bytes (minimum {})", bytes.size(), minimum_size))};
    }
    // Only the header's acceptance counts: the parsed form is dropped and the bytes are kept
    // unchanged.
    if (auto header = age::parse_header(bytes); !header) {
        return Unexpected{Error::parse(header.error().to_string())};
    }
    return EncryptedPayload(std::move(bytes));
}

Result<EncryptedPayload, Error> EncryptedPayload::from_string(std::string_view text) {
    auto bytes = codec::decode_base64(text, codec::Base64Alphabet::UrlSafe);
    if (!bytes) {
        return Unexpected{Error::parse(std::move(bytes).error())};
    }
    return from_bytes(std::move(*bytes));
}

std::string EncryptedPayload::to_string() const {
    return codec::encode_base64(bytes_, codec::Base64Alphabet::UrlSafe);
}

std::string EncryptedPayload::debug_string() const {
    return fmt::format("EncryptedPayload {{ len: {} }}", bytes_.size());
}

}  // namespace orvella::encryption::encrypted_payload
