// Public X25519 recipients ("age1…") and the recipient sets payloads are encrypted to.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::recipient {

class Recipient {
  public:
    static constexpr std::size_t key_size = 32;

    static Recipient from_public_key(const std::array<std::uint8_t, key_size>& public_key) {
        return Recipient(public_key);
    }
    // The lower-case Bech32 recipient text; nothing is trimmed.
    static Result<Recipient, Error> parse(std::string_view text);

    std::string to_string() const;
    std::string debug_string() const { return "Recipient(" + to_string() + ")"; }

    const std::array<std::uint8_t, key_size>& public_key() const noexcept { return public_key_; }

    // Equal public keys are exactly equal texts.
    friend bool operator==(const Recipient&, const Recipient&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Recipient& value) {
        return out << value.debug_string();
    }

  private:
    explicit Recipient(const std::array<std::uint8_t, key_size>& public_key)
        : public_key_(public_key) {}

    std::array<std::uint8_t, key_size> public_key_;
};

// The ordered set a payload is encrypted to.
class Recipients {
  public:
    Recipients() = default;
    explicit Recipients(std::vector<Recipient> items) : items_(std::move(items)) {}

    const std::vector<Recipient>& items() const noexcept { return items_; }

    // One X25519 stanza per recipient, in list order, around a fresh file key. An empty list is
    // refused with NoRecipients.
    Result<encrypted_payload::EncryptedPayload, Error> encrypt(
        std::span<const std::uint8_t> plaintext) const;

    friend bool operator==(const Recipients&, const Recipients&) = default;

  private:
    std::vector<Recipient> items_;
};

// A recipient's text as carried in requests and records; validated only by into_recipient.
class RecipientPayload {
  public:
    explicit RecipientPayload(std::string text) : text_(std::move(text)) {}
    explicit RecipientPayload(const Recipient& recipient) : text_(recipient.to_string()) {}

    const std::string& text() const noexcept { return text_; }
    Result<Recipient, Error> into_recipient() const { return Recipient::parse(text_); }
    std::string debug_string() const { return "RecipientPayload(" + text_ + ")"; }

    friend bool operator==(const RecipientPayload&, const RecipientPayload&) = default;
    friend std::ostream& operator<<(std::ostream& out, const RecipientPayload& value) {
        return out << value.debug_string();
    }

  private:
    std::string text_;
};

}  // namespace orvella::encryption::recipient
