/*
 * Encrypts and decrypts whole age files by joining the header, the stanzas and the payload stream
 * around one file key. Encryption makes a fresh key, lets the caller's wrap turn it into stanzas,
 * then writes the header and the sealed payload into one buffer. Decryption goes the other way:
 * parse the header, find a stanza that yields the key, check the header's MAC with it, and only
 * then open the payload.
 */
#include "app/core/encryption/age/file.hpp"

#include <algorithm>

#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/age/output_buffer.hpp"
#include "app/core/encryption/age/sodium.hpp"
#include "app/core/encryption/age/stream.hpp"

namespace orvella::encryption::age {

namespace {

// The first stanza that yields a key wins. An empty optional moves on to the next stanza, while an
// error ends the search even if a later stanza would have fitted.
Result<SecretBytes, DecryptError> find_file_key(const Header& header, const UnwrapFileKey& unwrap) {
    for (const Stanza& stanza : header.stanzas) {
        auto file_key = unwrap(stanza);
        if (!file_key) {
            return Unexpected{std::move(file_key).error()};
        }
        if (*file_key) {
            return std::move(**file_key);
        }
    }
    return Unexpected{DecryptError::no_matching_keys()};
}

}  // namespace

Result<encrypted_payload::EncryptedPayload, Error> encrypt_file(
    const WrapFileKey& wrap, std::span<const std::uint8_t> plaintext) {
    ensure_sodium();
    const SecretBytes file_key = generate_file_key();
    auto stanzas = wrap(file_key);
    if (!stanzas) {
        return Unexpected{Error::encrypt(std::move(stanzas).error())};
    }
    const std::string header = write_header(*stanzas, file_key);
    // Sized for header and payload at once, so the payload is sealed straight into its place.
    std::vector<std::uint8_t> file =
        allocate_output(header.size() + sealed_payload_size(plaintext.size()));
    std::copy(header.begin(), header.end(), file.begin());
    seal_payload(file_key, plaintext, std::span(file).subspan(header.size()));
    return PayloadFactory::make(std::move(file));
}

Result<std::vector<std::uint8_t>, Error> decrypt_file(std::span<const std::uint8_t> file,
                                                      const UnwrapFileKey& unwrap) {
    ensure_sodium();
    auto header = parse_header(file);
    if (!header) {
        return Unexpected{Error::decrypt(std::move(header).error())};
    }
    auto file_key = find_file_key(*header, unwrap);
    if (!file_key) {
        return Unexpected{Error::decrypt(std::move(file_key).error())};
    }
    // Can only come after the unwrapping, as the MAC's key is derived from the file key.
    if (!header_mac_matches(file, *header, *file_key)) {
        return Unexpected{Error::decrypt(DecryptError::invalid_mac())};
    }
    // The payload starts right after the closing line's line feed, where header->size points.
    return open_payload(*file_key, file.subspan(header->size)).transform_error([](IoError error) {
        return Error::decrypt_read(std::move(error));
    });
}

Result<std::vector<std::uint8_t>, Error> decrypt_file(std::span<const std::uint8_t> file,
                                                      const X25519SecretKey& key) {
    // Capturing the key by reference is enough, because the callback is used only during this
    // call.
    return decrypt_file(file, [&key](const Stanza& stanza) { return key.unwrap(stanza); });
}

}  // namespace orvella::encryption::age
