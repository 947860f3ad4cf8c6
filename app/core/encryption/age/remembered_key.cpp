/*
 * Keeps at most one derived key in a mutex-guarded slot, matched on salt, work factor and
 * passphrase. remember overwrites the slot, while take moves the key out and empties it, so two
 * threads cannot both receive one entry. A mismatch leaves the entry in place for a later caller.
 * Age is checked when take runs, not by a timer.
 */
#include "app/core/encryption/age/remembered_key.hpp"

#include <sodium.h>

#include <utility>

namespace orvella::encryption::age {

namespace {

// Constant time over the bytes when the lengths agree.
bool same_bytes(std::span<const std::uint8_t> kept, std::span<const std::uint8_t> given) {
    // The sizes must agree before sodium_memcmp, which reads the same count from both sides.
    return kept.size() == given.size() &&
           (kept.empty() || sodium_memcmp(kept.data(), given.data(), kept.size()) == 0);
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

RememberedKey& RememberedKey::process() {
    static RememberedKey kept;
    return kept;
}

void RememberedKey::remember(std::span<const std::uint8_t> salt, std::uint32_t work_factor,
                             std::string_view passphrase, const SecretBytes& key) {
    // Built before locking, so copying the secrets does not hold up other threads.
    Entry entry{SecretBytes(salt), work_factor, SecretBytes(bytes_of(passphrase)), key,
                std::chrono::steady_clock::now()};
    const std::lock_guard lock(mutex_);
    entry_ = std::move(entry);
}

std::optional<SecretBytes> RememberedKey::take(std::span<const std::uint8_t> salt,
                                               std::uint32_t work_factor,
                                               std::string_view passphrase) {
    const std::lock_guard lock(mutex_);
    if (!entry_) {
        return std::nullopt;
    }
    if (std::chrono::steady_clock::now() - entry_->derived > lifetime) {
        entry_.reset();
        return std::nullopt;
    }
    if (entry_->work_factor != work_factor || !same_bytes(entry_->salt.span(), salt) ||
        !same_bytes(entry_->passphrase.span(), bytes_of(passphrase))) {
        return std::nullopt;
    }
    auto key = std::move(entry_->key);
    entry_.reset();
    return key;
}

}  // namespace orvella::encryption::age
