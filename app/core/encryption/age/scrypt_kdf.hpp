// scrypt (RFC 7914): PBKDF2-HMAC-SHA-256 around ROMix, over scratch memory mapped for it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/core/encryption/age/scrypt_romix.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

struct ScryptCost {
    // log2 of N, 1 to 31.
    std::uint32_t log2_n;
    // r and p; r·p stays below 2^30.
    std::uint32_t block_size;
    std::uint32_t parallelism;
};

// `length` bytes derived from the passphrase and salt. Fails with a fixed text when the cost is
// out of range or its scratch memory (128·r·N bytes) cannot be mapped.
Result<SecretBytes, std::string_view> scrypt(std::span<const std::uint8_t> passphrase,
                                             std::span<const std::uint8_t> salt, ScryptCost cost,
                                             std::size_t length);

// The same with a chosen mixing kernel, which must be supported; tests check each kernel.
Result<SecretBytes, std::string_view> scrypt_with(RomixKernel kernel,
                                                  std::span<const std::uint8_t> passphrase,
                                                  std::span<const std::uint8_t> salt,
                                                  ScryptCost cost, std::size_t length);

}  // namespace orvella::encryption::age
