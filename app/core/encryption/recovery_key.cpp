/*
 * Adapts the age X25519 secret key to the recovery key's interface: a key is generated or read
 * from text, gives out its public half as a recipient, and opens payloads encrypted to that
 * recipient.
 */
#include "app/core/encryption/recovery_key.hpp"

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/codec/utf8.hpp"

namespace orvella::encryption::recovery_key {

RecoveryKey RecoveryKey::generate() {
    return RecoveryKey(age::X25519SecretKey::generate());
}

recipient::Recipient RecoveryKey::to_recipient() const {
    return recipient::Recipient::from_public_key(key_.public_key());
}

Result<std::vector<std::uint8_t>, Error> RecoveryKey::decrypt(
    const encrypted_payload::EncryptedPayload& payload) const {
    return age::decrypt_file(payload.bytes(), key_);
}

Result<RecoveryKey, Error> RecoveryKeyPayload::into_recovery_key() const {
    // A refused text skips the first step, and its parse error becomes an Error through
    // Error::parse.
    return age::X25519SecretKey::parse(codec::trim_unicode_whitespace(text_))
        .transform([](age::X25519SecretKey key) { return RecoveryKey(std::move(key)); })
        .transform_error(Error::parse);
}

}  // namespace orvella::encryption::recovery_key
