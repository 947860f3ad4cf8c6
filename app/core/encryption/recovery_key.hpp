// The recovery key: a second X25519 identity whose text is handed to the user.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/encryption/age/x25519.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::recovery_key {

class RecoveryKeyPayload;

// The secret is wiped when the value is dropped.
class RecoveryKey {
  public:
    static RecoveryKey generate();

    recipient::Recipient to_recipient() const;
    Result<std::vector<std::uint8_t>, Error> decrypt(
        const encrypted_payload::EncryptedPayload& payload) const;

    std::string debug_string() const { return "RecoveryKey([REDACTED])"; }
    friend std::ostream& operator<<(std::ostream& out, const RecoveryKey& value) {
        return out << value.debug_string();
    }

  private:
    friend class RecoveryKeyPayload;
    explicit RecoveryKey(age::X25519SecretKey key) : key_(std::move(key)) {}

    age::X25519SecretKey key_;
};

// The recovery key's secret-key text as shown to and typed back by the user. The text is wiped
// when it is dropped, moved from or overwritten.
class RecoveryKeyPayload {
  public:
    explicit RecoveryKeyPayload(std::string text) : text_(std::move(text)) {}
    explicit RecoveryKeyPayload(const RecoveryKey& key) : text_(key.key_.to_text()) {}

    RecoveryKeyPayload(const RecoveryKeyPayload&) = default;
    RecoveryKeyPayload(RecoveryKeyPayload&& other) noexcept : text_(std::move(other.text_)) {
        wipe(other.text_);
    }
    RecoveryKeyPayload& operator=(const RecoveryKeyPayload& other) {
        if (this != &other) {
            wipe(text_);
            text_ = other.text_;
        }
        return *this;
    }
    RecoveryKeyPayload& operator=(RecoveryKeyPayload&& other) noexcept {
        if (this != &other) {
            wipe(text_);
            text_ = std::move(other.text_);
            wipe(other.text_);
        }
        return *this;
    }
    ~RecoveryKeyPayload() { wipe(text_); }

    const std::string& text() const noexcept { return text_; }
    // Leading and trailing Unicode white space is removed before the text is read.
    Result<RecoveryKey, Error> into_recovery_key() const;

    std::string debug_string() const { return "RecoveryKeyPayload([REDACTED])"; }
    friend bool operator==(const RecoveryKeyPayload&, const RecoveryKeyPayload&) = default;
    friend std::ostream& operator<<(std::ostream& out, const RecoveryKeyPayload& value) {
        return out << value.debug_string();
    }

  private:
    std::string text_;
};

}  // namespace orvella::encryption::recovery_key
