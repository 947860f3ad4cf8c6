#include "app/core/encryption/age/x25519.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/sodium.hpp"
#include "app/core/encryption/codec/base64.hpp"
#include "app/core/encryption/codec/bech32.hpp"

namespace orvella::encryption::age {

namespace {

constexpr std::string_view stanza_type = "X25519";
constexpr std::string_view key_label = "age-encryption.org/v1/X25519";
constexpr std::string_view secret_key_prefix = "AGE-SECRET-KEY-";
constexpr std::size_t key_size = crypto_scalarmult_BYTES;

PublicKey public_key_of(const SecretBytes& secret) {
    PublicKey public_key{};
    crypto_scalarmult_base(public_key.data(), secret.data());
    return public_key;
}

// The key that wraps the file key for one (ephemeral share, recipient) pair.
SecretBytes wrapping_key(const SecretBytes& shared_secret, const PublicKey& ephemeral_share,
                         const PublicKey& recipient) {
    std::array<std::uint8_t, 2 * key_size> salt{};
    std::copy(ephemeral_share.begin(), ephemeral_share.end(), salt.begin());
    std::copy(recipient.begin(), recipient.end(), salt.begin() + key_size);
    return hkdf_sha256(shared_secret.span(), salt, key_label, key_size);
}

DecryptError malformed_stanza() {
    return DecryptError::invalid_header("malformed X25519 stanza");
}

}  // namespace

Result<Stanza, IoError> wrap_x25519(const PublicKey& recipient, const SecretBytes& file_key) {
    const SecretBytes ephemeral = SecretBytes::random(key_size);
    const PublicKey ephemeral_share = public_key_of(ephemeral);
    SecretBytes shared_secret(key_size);
    if (crypto_scalarmult(shared_secret.data(), ephemeral.data(), recipient.data()) != 0) {
        return Unexpected{IoError{"recipient public key is a low-order point"}};
    }
    return Stanza{std::string(stanza_type),
                  {codec::encode_base64(ephemeral_share, codec::Base64Alphabet::Standard)},
                  wrap_file_key(wrapping_key(shared_secret, ephemeral_share, recipient), file_key)};
}

X25519SecretKey::X25519SecretKey(SecretBytes secret)
    : secret_(std::move(secret)), public_key_(public_key_of(secret_)) {}

X25519SecretKey X25519SecretKey::generate() {
    ensure_sodium();
    return X25519SecretKey(SecretBytes::random(key_size));
}

Result<X25519SecretKey, std::string> X25519SecretKey::parse(std::string_view text) {
    auto decoded = codec::decode_bech32(text);
    if (!decoded) {
        return Unexpected{"malformed secret key: " + decoded.error()};
    }
    if (decoded->human_readable_part != secret_key_prefix) {
        return Unexpected{std::string("malformed secret key: not an upper-case age secret key")};
    }
    if (decoded->data.size() != key_size) {
        return Unexpected{std::string("malformed secret key: wrong secret key length")};
    }
    ensure_sodium();
    return X25519SecretKey(std::move(decoded->data));
}

std::string X25519SecretKey::to_text() const {
    std::string text = codec::encode_bech32(secret_key_prefix, secret_.span());
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return text;
}

Result<std::optional<SecretBytes>, DecryptError> X25519SecretKey::unwrap(
    const Stanza& stanza) const {
    if (stanza.type != stanza_type) {
        return std::optional<SecretBytes>();
    }
    if (stanza.args.size() != 1 || stanza.body.size() != wrapped_file_key_size) {
        return Unexpected{malformed_stanza()};
    }
    const auto share = codec::decode_base64(stanza.args[0], codec::Base64Alphabet::Standard);
    if (!share || share->size() != key_size) {
        return Unexpected{malformed_stanza()};
    }
    PublicKey ephemeral_share{};
    std::copy(share->begin(), share->end(), ephemeral_share.begin());
    SecretBytes shared_secret(key_size);
    if (crypto_scalarmult(shared_secret.data(), secret_.data(), ephemeral_share.data()) != 0) {
        return Unexpected{DecryptError::invalid_header("X25519 share is a low-order point")};
    }
    // A body that does not open was wrapped to someone else.
    return unwrap_file_key(wrapping_key(shared_secret, ephemeral_share, public_key_), stanza.body);
}

}  // namespace orvella::encryption::age
