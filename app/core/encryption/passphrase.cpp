/*
 * Brings both plain forms of a passphrase, string and payload, into secret memory through
 * from_text.
 */
#include "app/core/encryption/passphrase.hpp"

namespace orvella::encryption::passphrase {

Passphrase Passphrase::from_text(std::string&& text) {
    SecretBytes secret(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // Must follow the copy, which reads this buffer.
    wipe(text);
    return Passphrase(std::move(secret));
}

Passphrase::Passphrase(PassphrasePayload&& payload)
    : Passphrase(from_text(std::move(payload.text_))) {}

}  // namespace orvella::encryption::passphrase
