// The age v1 "scrypt" stanza: the file key wrapped under a key derived from a passphrase.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

// log2 of scrypt's N; r = 8 and p = 1. At 18 the derivation needs 256 MiB and half a second.
inline constexpr std::uint32_t scrypt_default_work_factor = 18;
// A payload asking for more is refused before any work is done.
inline constexpr std::uint32_t scrypt_maximum_work_factor = 22;

// The factor new stanzas are written with: the default, unless a test has lowered it.
std::uint32_t scrypt_encryption_work_factor();

namespace detail {
// Only the test seam in app/core/encryption/testing writes this.
std::atomic<std::uint32_t>& scrypt_work_factor_setting();
// How many keys the process has derived; tests read it.
std::atomic<std::uint64_t>& scrypt_derivations();
}  // namespace detail

// The derived key is kept for the next open of the stanza (age/remembered_key.hpp).
Result<Stanza, IoError> wrap_scrypt(std::string_view passphrase, const SecretBytes& file_key,
                                    std::uint32_t work_factor);

// The file key from a "scrypt" stanza; nothing when the stanza is of another type. A passphrase
// that does not open the stanza is DecryptionFailed. A key kept for this stanza and passphrase is
// used instead of deriving it; a key derived here that opens the stanza is kept in its turn.
Result<std::optional<SecretBytes>, DecryptError> unwrap_scrypt(const Stanza& stanza,
                                                               std::string_view passphrase,
                                                               std::uint32_t maximum_work_factor);

}  // namespace orvella::encryption::age
