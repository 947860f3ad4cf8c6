/*
 * Locks an X25519 secret key under a passphrase and opens it again. Going in, the key becomes text
 * that is encrypted to one scrypt stanza; coming out, the stanza is unwrapped, the plaintext is
 * checked as UTF-8 and trimmed, and the key is parsed from it. The age functions handle the file,
 * while the lambdas here supply the passphrase step. Payloads encrypted to the identity's
 * recipient are opened with the key itself.
 */
#include "app/core/encryption/identity.hpp"

#include <fmt/format.h>

#include "app/core/encryption/age/file.hpp"
#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/codec/utf8.hpp"

namespace orvella::encryption::passphrase {

namespace {

Result<age::X25519SecretKey, Error> read_secret_key_text(const SecretBytes& plaintext) {
    const std::string_view text = plaintext.as_text();
    // Checked before trimming, which would stop at an invalid byte without reporting it.
    if (const auto invalid = codec::find_invalid_utf8(text)) {
        return Unexpected{Error::parse(fmt::format("invalid utf-8 at byte {}", *invalid))};
    }
    return age::X25519SecretKey::parse(codec::trim_unicode_whitespace(text))
        .transform_error(Error::parse);
}

}  // namespace

Identity Identity::generate() {
    return Identity(age::X25519SecretKey::generate());
}

recipient::Recipient Identity::to_recipient() const {
    return recipient::Recipient::from_public_key(key_.public_key());
}

Result<encrypted_payload::EncryptedPayload, Error> Identity::serialize(
    const Passphrase& passphrase) const {
    std::string secret_text = key_.to_text();
    // Wiped however encryption ends, an exception included.
    struct WipedOnExit {
        // A reference, so that secret_text itself is wiped and not a copy. The guard is declared
        // after the string and so is destroyed before it, once encrypt_file has returned.
        std::string& text;
        ~WipedOnExit() { wipe(text); }
    } const wiped{secret_text};
    const auto wrap =
        [&passphrase](const SecretBytes& file_key) -> Result<std::vector<age::Stanza>, IoError> {
        // The single stanza goes into a vector because the wrap callback returns a list, as it
        // does for several recipients.
        return age::wrap_scrypt(passphrase.expose_secret(), file_key,
                                age::scrypt_encryption_work_factor())
            .transform([](age::Stanza stanza) { return std::vector{std::move(stanza)}; });
    };
    return age::encrypt_file(wrap, age::text_bytes(secret_text));
}

Result<Identity, Error> Identity::deserialize(const encrypted_payload::EncryptedPayload& payload,
                                              const Passphrase& passphrase) {
    const auto unwrap = [&passphrase](const age::Stanza& stanza) {
        return age::unwrap_scrypt(stanza, passphrase.expose_secret(),
                                  age::scrypt_maximum_work_factor);
    };
    auto plaintext = age::decrypt_file(payload.bytes(), unwrap);
    if (!plaintext) {
        return Unexpected{std::move(plaintext).error()};
    }
    // The plaintext is the secret key's text, so it moves into wiping memory before parsing, which
    // can fail.
    const SecretBytes secret_text = SecretBytes::adopt(std::move(*plaintext));
    return read_secret_key_text(secret_text).transform([](age::X25519SecretKey key) {
        return Identity(std::move(key));
    });
}

// Costs as much as a full deserialize, and the identity it opens is dropped.
PassphraseValidation Identity::validate_passphrase(
    const encrypted_payload::EncryptedPayload& payload, const Passphrase& passphrase) {
    const auto identity = deserialize(payload, passphrase);
    if (identity) {
        return PassphraseValidation::Valid;
    }
    const auto* decrypt = orvella::get_if<Error::Decrypt>(&identity.error().value);
    // Only this kind means a wrong passphrase. Excessive work, a damaged header or a plaintext
    // that is not a key all end as Failed.
    if (decrypt != nullptr && decrypt->error.kind == DecryptError::Kind::DecryptionFailed) {
        return PassphraseValidation::InvalidPassphrase;
    }
    return PassphraseValidation::Failed;
}

Result<std::vector<std::uint8_t>, Error> Identity::decrypt(
    const encrypted_payload::EncryptedPayload& payload) const {
    return age::decrypt_file(payload.bytes(), key_);
}

}  // namespace orvella::encryption::passphrase
