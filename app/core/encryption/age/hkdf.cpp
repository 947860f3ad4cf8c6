/*
 * Derives `length` key bytes in two HMAC stages: the salt keys a digest of the input key, and that
 * digest keys a chain of blocks, each bound to `info`, a counter and the block before it. Digests
 * held in local arrays are wiped once used, and the result is returned in SecretBytes.
 */
#include "app/core/encryption/age/hkdf.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "lib/sha256/hmac.hpp"

namespace orvella::encryption::age {

SecretBytes hkdf_sha256(std::span<const std::uint8_t> input_key, std::span<const std::uint8_t> salt,
                        std::string_view info, std::size_t length) {
    constexpr std::size_t hash_length = std::tuple_size_v<sha256::Digest>;
    if (length > 255 * hash_length) {
        throw std::invalid_argument("hkdf output too long");
    }
    // Keyed once with the pseudo-random key; each output block authenticates on a copy.
    const sha256::Hmac expand = [&] {
        sha256::Hmac extract(salt);
        extract.update(input_key);
        sha256::Digest pseudo_random_key = extract.finish();
        sha256::Hmac keyed(pseudo_random_key);
        sodium_memzero(pseudo_random_key.data(), pseudo_random_key.size());
        return keyed;
    }();

    SecretBytes output(length);
    sha256::Digest block{};
    std::size_t written = 0;
    // The counter is a single byte, hence the length limit above: it can wrap only after block
    // 255, when the loop is over. For 80 bytes, blocks 1 and 2 give 32 each and block 3 its first
    // 16.
    for (std::uint8_t counter = 1; written < length; ++counter) {
        sha256::Hmac mac = expand;
        if (counter > 1) {
            mac.update(block);
        }
        mac.update(text_bytes(info));
        mac.update(std::span<const std::uint8_t>(&counter, 1));
        block = mac.finish();
        const std::size_t take = std::min(hash_length, length - written);
        std::copy_n(block.data(), take, output.data() + written);
        written += take;
    }
    sodium_memzero(block.data(), block.size());
    return output;
}

}  // namespace orvella::encryption::age
