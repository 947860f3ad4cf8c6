/*
 * Wraps a file key under a passphrase and opens it again. wrap_scrypt draws a fresh salt, derives
 * the wrapping key and writes salt and work factor as the stanza's two arguments; unwrap_scrypt
 * checks those, then takes the remembered key or derives one. The checks come first because the
 * work factor is read from the stanza and decides how much memory and time a derivation costs.
 * Both functions share the process-wide RememberedKey and the derivation counter.
 */
#include "app/core/encryption/age/scrypt.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/remembered_key.hpp"
#include "app/core/encryption/age/scrypt_kdf.hpp"
#include "app/core/encryption/codec/base64.hpp"

namespace orvella::encryption::age {

namespace {

constexpr std::string_view stanza_type = "scrypt";
constexpr std::string_view salt_label = "age-encryption.org/v1/scrypt";
constexpr std::size_t salt_size = 16;
constexpr std::uint32_t block_size = 8;
constexpr std::uint32_t parallelism = 1;
constexpr std::size_t wrapping_key_size = 32;

// Fails when the derivation cannot run (it could not get its memory).
Result<SecretBytes, std::string_view> derive_wrapping_key(std::string_view passphrase,
                                                          std::span<const std::uint8_t> salt,
                                                          std::uint32_t work_factor) {
    // scrypt sees the label followed by the salt, 28 + 16 = 44 bytes, while the stanza carries
    // only the 16 random ones. Both directions come through here, so a changed label would leave
    // existing stanzas unopenable.
    std::vector<std::uint8_t> labelled_salt(salt_label.begin(), salt_label.end());
    labelled_salt.insert(labelled_salt.end(), salt.begin(), salt.end());
    // Counted before the run, so a derivation that fails counts too; a reused key does not.
    ++detail::scrypt_derivations();
    return scrypt(text_bytes(passphrase), labelled_salt, {work_factor, block_size, parallelism},
                  wrapping_key_size);
}

std::string derivation_failed(std::string_view reason) {
    return "scrypt key derivation failed: " + std::string(reason);
}

// The decimal work factor, without sign or leading zeros; larger values saturate, as they are
// refused anyway.
std::optional<std::uint32_t> read_work_factor(std::string_view text) {
    if (text.empty() || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        // Clamping at every digit keeps the sum within 64 bits however long the text is, since the
        // largest step is 4294967295 * 10 + 9. Once saturated, the value stays there:
        // "99999999999" reads as 4294967295.
        value =
            std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'), UINT32_MAX);
    }
    return static_cast<std::uint32_t>(value);
}

DecryptError malformed_stanza() {
    return DecryptError::invalid_header("malformed scrypt stanza");
}

}  // namespace

namespace detail {
std::atomic<std::uint32_t>& scrypt_work_factor_setting() {
    static std::atomic<std::uint32_t> setting{scrypt_default_work_factor};
    return setting;
}

std::atomic<std::uint64_t>& scrypt_derivations() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}
}  // namespace detail

std::uint32_t scrypt_encryption_work_factor() {
    return detail::scrypt_work_factor_setting();
}

Result<Stanza, IoError> wrap_scrypt(std::string_view passphrase, const SecretBytes& file_key,
                                    std::uint32_t work_factor) {
    const SecretBytes salt = SecretBytes::random(salt_size);
    const auto key = derive_wrapping_key(passphrase, salt.span(), work_factor);
    if (!key) {
        return Unexpected{IoError{derivation_failed(key.error())}};
    }
    RememberedKey::process().remember(salt.span(), work_factor, passphrase, *key);
    return Stanza{std::string(stanza_type),
                  {codec::encode_base64(salt.span(), codec::Base64Alphabet::Standard),
                   std::to_string(work_factor)},
                  wrap_file_key(*key, file_key)};
}

Result<std::optional<SecretBytes>, DecryptError> unwrap_scrypt(const Stanza& stanza,
                                                               std::string_view passphrase,
                                                               std::uint32_t maximum_work_factor) {
    if (stanza.type != stanza_type) {
        // Success holding nothing, which a caller can tell apart from the error a broken scrypt
        // stanza gives.
        return std::optional<SecretBytes>();
    }
    if (stanza.args.size() != 2 || stanza.body.size() != wrapped_file_key_size) {
        return Unexpected{malformed_stanza()};
    }
    const auto salt = codec::decode_base64(stanza.args[0], codec::Base64Alphabet::Standard);
    const auto work_factor = read_work_factor(stanza.args[1]);
    if (!salt || salt->size() != salt_size || !work_factor) {
        return Unexpected{malformed_stanza()};
    }
    // Tested before the remembered key is looked up, so a factor above the limit is refused even
    // when its key is at hand.
    if (*work_factor > maximum_work_factor) {
        return Unexpected{DecryptError::excessive_work(*work_factor, maximum_work_factor)};
    }
    auto key = RememberedKey::process().take(*salt, *work_factor, passphrase);
    const bool derived = !key;
    if (derived) {
        auto fresh = derive_wrapping_key(passphrase, *salt, *work_factor);
        if (!fresh) {
            // Reported as an I/O error, so a lack of memory is not mistaken for a wrong
            // passphrase.
            return Unexpected{DecryptError::io(derivation_failed(fresh.error()))};
        }
        key = std::move(*fresh);
    }
    auto file_key = unwrap_file_key(*key, stanza.body);
    if (!file_key) {
        return Unexpected{DecryptError::decryption_failed()};
    }
    // A key taken from the slot is not put back, which limits it to one open. A wrong passphrase
    // has already returned above, so its key never replaces the kept one.
    if (derived) {
        RememberedKey::process().remember(*salt, *work_factor, passphrase, *key);
    }
    return std::optional<SecretBytes>(std::move(*file_key));
}

}  // namespace orvella::encryption::age
