#include "app/core/encryption/age/hkdf.hpp"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace orvella::encryption::age {

namespace {

// Wipes the HMAC state, which holds the key, whatever way the scope is left.
class HmacState {
  public:
    explicit HmacState(std::span<const std::uint8_t> key) {
        // libsodium wants a real pointer even for an empty key.
        static constexpr std::uint8_t no_key = 0;
        crypto_auth_hmacsha256_init(&state_, key.empty() ? &no_key : key.data(), key.size());
    }
    HmacState(const HmacState&) = delete;
    HmacState& operator=(const HmacState&) = delete;
    ~HmacState() { sodium_memzero(&state_, sizeof state_); }

    void update(std::span<const std::uint8_t> bytes) {
        crypto_auth_hmacsha256_update(&state_, bytes.data(), bytes.size());
    }
    void finish(std::uint8_t* out) { crypto_auth_hmacsha256_final(&state_, out); }

  private:
    crypto_auth_hmacsha256_state state_{};
};

}  // namespace

Mac hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    HmacState state(key);
    state.update(message);
    Mac mac{};
    state.finish(mac.data());
    return mac;
}

SecretBytes hkdf_sha256(std::span<const std::uint8_t> input_key, std::span<const std::uint8_t> salt,
                        std::string_view info, std::size_t length) {
    constexpr std::size_t hash_length = crypto_auth_hmacsha256_BYTES;
    if (length > 255 * hash_length) {
        throw std::invalid_argument("hkdf output too long");
    }
    SecretBytes pseudo_random_key(hash_length);
    {
        HmacState extract(salt);
        extract.update(input_key);
        extract.finish(pseudo_random_key.data());
    }

    SecretBytes output(length);
    SecretBytes block(hash_length);
    std::size_t written = 0;
    for (std::uint8_t counter = 1; written < length; ++counter) {
        HmacState expand(pseudo_random_key.span());
        if (counter > 1) {
            expand.update(block.span());
        }
        expand.update(text_bytes(info));
        expand.update(std::span<const std::uint8_t>(&counter, 1));
        expand.finish(block.data());
        const std::size_t take = std::min(hash_length, length - written);
        std::copy_n(block.data(), take, output.data() + written);
        written += take;
    }
    return output;
}

}  // namespace orvella::encryption::age
