// The wrapping key of the last passphrase stanza written or opened, kept for the next open of a
// stanza with the same salt, work factor and passphrase. At launch the identity check and the
// workspace's hydrate open the same protected identity a moment apart, on two workers; with the key
// kept, scrypt runs once. The key serves one open, within a minute of its derivation, and is wiped
// when used, replaced or expired. Whoever takes it still checks it against the stanza and the
// header's MAC, so it opens nothing the derivation would not.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "app/core/encryption/secret_bytes.hpp"

namespace orvella::encryption::age {

class RememberedKey {
  public:
    static constexpr std::chrono::seconds lifetime{60};

    // The one kept for the whole process.
    static RememberedKey& process();

    // Keeps `key` in place of any key kept before.
    void remember(std::span<const std::uint8_t> salt, std::uint32_t work_factor,
                  std::string_view passphrase, const SecretBytes& key);
    // The kept key when it was derived from these three within its lifetime; it is no longer kept.
    std::optional<SecretBytes> take(std::span<const std::uint8_t> salt, std::uint32_t work_factor,
                                    std::string_view passphrase);

  private:
    struct Entry {
        SecretBytes salt;
        std::uint32_t work_factor = 0;
        SecretBytes passphrase;
        SecretBytes key;
        std::chrono::steady_clock::time_point derived;
    };

    std::mutex mutex_;
    std::optional<Entry> entry_;
};

}  // namespace orvella::encryption::age
