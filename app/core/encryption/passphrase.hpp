// The user's passphrase, in its wiping secret form and in the plain form a worker request carries.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "app/core/encryption/secret_bytes.hpp"

namespace orvella::encryption::passphrase {

class PassphrasePayload;

// Held in wiping memory; may be empty. Copies are independent secret blocks.
class Passphrase {
  public:
    static Passphrase empty() { return Passphrase(SecretBytes()); }
    // Takes the text over: it is copied into secret memory and the source is wiped.
    static Passphrase from_text(std::string&& text);
    // Takes the payload's text over and wipes it.
    explicit Passphrase(PassphrasePayload&& payload);

    bool is_empty() const noexcept { return text_.empty(); }
    std::string_view expose_secret() const noexcept { return text_.as_text(); }

    std::string debug_string() const { return "Passphrase([REDACTED])"; }
    friend std::ostream& operator<<(std::ostream& out, const Passphrase& value) {
        return out << value.debug_string();
    }

  private:
    explicit Passphrase(SecretBytes text) : text_(std::move(text)) {}

    SecretBytes text_;
};

// A plain copy of a passphrase, the form it takes inside a worker request. Its text is wiped when
// it is dropped, moved from or overwritten, whatever becomes of the request; turning it into a
// Passphrase wipes it at once.
class PassphrasePayload {
  public:
    explicit PassphrasePayload(std::string text) : text_(std::move(text)) {}
    explicit PassphrasePayload(const Passphrase& passphrase) : text_(passphrase.expose_secret()) {}

    PassphrasePayload(const PassphrasePayload&) = default;
    PassphrasePayload(PassphrasePayload&& other) noexcept : text_(std::move(other.text_)) {
        wipe(other.text_);
    }
    PassphrasePayload& operator=(const PassphrasePayload& other) {
        if (this != &other) {
            wipe(text_);
            text_ = other.text_;
        }
        return *this;
    }
    PassphrasePayload& operator=(PassphrasePayload&& other) noexcept {
        if (this != &other) {
            wipe(text_);
            text_ = std::move(other.text_);
            wipe(other.text_);
        }
        return *this;
    }
    ~PassphrasePayload() { wipe(text_); }

    const std::string& text() const noexcept { return text_; }

    std::string debug_string() const { return "PassphrasePayload([REDACTED])"; }
    friend bool operator==(const PassphrasePayload&, const PassphrasePayload&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PassphrasePayload& value) {
        return out << value.debug_string();
    }

  private:
    friend class Passphrase;
    std::string text_;
};

}  // namespace orvella::encryption::passphrase
