/*
 * Derives a key in three stages: PBKDF2 expands passphrase and salt into p chunks of 128·r bytes,
 * romix mixes each chunk in place, and a second PBKDF2 condenses them, using the mixed chunks as
 * its salt. scrypt only picks the kernel; scrypt_with does the work. The chunks are mixed one
 * after another over the same scratch, so a higher parallelism adds time but no scratch memory.
 */
#include "app/core/encryption/age/scrypt_kdf.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "app/core/encryption/age/scratch_memory.hpp"
#include "lib/sha256/hmac.hpp"

namespace orvella::encryption::age {

namespace {

// Errors travel as views, so their text has to outlive the call; string literals do.
constexpr std::string_view cost_out_of_range = "scrypt cost out of range";
constexpr std::string_view no_scratch_memory = "scrypt could not map its scratch memory";

// PBKDF2-HMAC-SHA-256 with one iteration, all scrypt uses. Keyed once with the passphrase; each
// output block authenticates on a copy.
void pbkdf2_sha256(std::span<const std::uint8_t> passphrase, std::span<const std::uint8_t> salt,
                   std::span<std::uint8_t> output) {
    const sha256::Hmac keyed(passphrase);
    sha256::Digest block{};
    std::size_t written = 0;
    for (std::uint32_t index = 1; written < output.size(); ++index) {
        // The block index enters the HMAC as four big-endian bytes, starting from 1: 00 00 00 01.
        // With a single iteration, that HMAC is already the output block.
        const std::array<std::uint8_t, 4> counter = {
            static_cast<std::uint8_t>(index >> 24), static_cast<std::uint8_t>(index >> 16),
            static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index)};
        sha256::Hmac mac = keyed;
        mac.update(salt);
        mac.update(counter);
        block = mac.finish();
        const std::size_t take = std::min(block.size(), output.size() - written);
        std::copy_n(block.begin(), take, output.begin() + static_cast<std::ptrdiff_t>(written));
        written += take;
    }
    sodium_memzero(block.data(), block.size());
}

bool valid(ScryptCost cost) {
    // The product is widened first, as 65536 * 65536 would wrap to 0 in 32 bits and pass. The
    // lower bound on log2_n keeps N even, which romix needs for its swapped buffers to end where
    // they started.
    return cost.log2_n >= 1 && cost.log2_n <= 31 && cost.block_size >= 1 && cost.parallelism >= 1 &&
           std::uint64_t{cost.block_size} * cost.parallelism < (std::uint64_t{1} << 30);
}

}  // namespace

Result<SecretBytes, std::string_view> scrypt_with(RomixKernel kernel,
                                                  std::span<const std::uint8_t> passphrase,
                                                  std::span<const std::uint8_t> salt,
                                                  ScryptCost cost, std::size_t length) {
    if (!valid(cost)) {
        return Unexpected{cost_out_of_range};
    }
    // A power of two, because romix picks blocks by masking with N - 1. For log2_n = 18 and r = 8,
    // N is 262144 and each block 1024 bytes.
    const std::uint64_t n = std::uint64_t{1} << cost.log2_n;
    const auto scratch_size = romix_scratch_size(cost.block_size, n);
    if (!scratch_size) {
        return Unexpected{cost_out_of_range};
    }
    // Mapped first: a cost the machine cannot hold fails before any other work.
    auto scratch = ScratchMemory::map(*scratch_size);
    if (!scratch) {
        return Unexpected{no_scratch_memory};
    }
    const std::size_t chunk = std::size_t{128} * cost.block_size;
    SecretBytes blocks(chunk * cost.parallelism);
    pbkdf2_sha256(passphrase, salt, blocks.span());
    for (std::uint32_t i = 0; i < cost.parallelism; ++i) {
        romix(kernel, blocks.span().subspan(i * chunk, chunk), scratch->bytes(), cost.block_size,
              n);
    }
    SecretBytes output(length);
    pbkdf2_sha256(passphrase, blocks.span(), output.span());
    return output;
}

Result<SecretBytes, std::string_view> scrypt(std::span<const std::uint8_t> passphrase,
                                             std::span<const std::uint8_t> salt, ScryptCost cost,
                                             std::size_t length) {
    return scrypt_with(preferred_romix_kernel(), passphrase, salt, cost, length);
}

}  // namespace orvella::encryption::age
