/*
 * Reads and writes X25519 public keys as Bech32 text, and encrypts a plaintext to a whole list of
 * them. For encryption it hands age::encrypt_file a callback that wraps the same file key once for
 * each recipient.
 */
#include "app/core/encryption/recipient.hpp"

#include <algorithm>

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/age/x25519.hpp"
#include "app/core/encryption/codec/bech32.hpp"

namespace orvella::encryption::recipient {

namespace {

constexpr std::string_view human_readable_part = "age";

}  // namespace

Result<Recipient, Error> Recipient::parse(std::string_view text) {
    auto decoded = codec::decode_bech32(text);
    if (!decoded) {
        return Unexpected{Error::parse("malformed recipient: " + decoded.error())};
    }
    // The decoder refuses mixed case but not all upper case, so a text starting with "AGE" gets
    // this far and is refused by the exact comparison.
    if (decoded->human_readable_part != human_readable_part) {
        return Unexpected{Error::parse("malformed recipient: not a lower-case age recipient")};
    }
    // Must come before the copy, which reads key_size bytes whatever the data holds.
    if (decoded->data.size() != key_size) {
        return Unexpected{Error::parse("malformed recipient: wrong public key length")};
    }
    std::array<std::uint8_t, key_size> public_key{};
    std::copy(decoded->data.data(), decoded->data.data() + key_size, public_key.begin());
    return Recipient(public_key);
}

std::string Recipient::to_string() const {
    return codec::encode_bech32(human_readable_part, public_key_);
}

Result<encrypted_payload::EncryptedPayload, Error> Recipients::encrypt(
    std::span<const std::uint8_t> plaintext) const {
    // With an empty list, wrap would return no stanzas, leaving nobody able to open the result.
    if (items_.empty()) {
        return Unexpected{Error::no_recipients()};
    }
    const auto wrap =
        [this](const SecretBytes& file_key) -> Result<std::vector<age::Stanza>, IoError> {
        std::vector<age::Stanza> stanzas;
        stanzas.reserve(items_.size());
        for (const Recipient& recipient : items_) {
            auto stanza = age::wrap_x25519(recipient.public_key(), file_key);
            if (!stanza) {
                // One recipient that fails ends the whole wrap, so no shorter list is passed on.
                return Unexpected{std::move(stanza).error()};
            }
            stanzas.push_back(std::move(*stanza));
        }
        return stanzas;
    };
    return age::encrypt_file(wrap, plaintext);
}

}  // namespace orvella::encryption::recipient
