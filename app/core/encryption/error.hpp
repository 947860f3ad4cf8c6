// The one error type of the encryption values, with the failures of the format underneath it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::encryption {

// An input-output failure of the payload stream, while writing or while reading it back.
struct IoError {
    std::string message;

    std::string to_string() const { return message; }
    std::string debug_string() const;

    friend bool operator==(const IoError&, const IoError&) = default;
};

// Why the format refused to decrypt a payload.
struct DecryptError {
    enum class Kind : std::uint8_t {
        // A passphrase stanza did not open with the given passphrase.
        DecryptionFailed,
        // A passphrase stanza asks for more key-derivation work than is allowed.
        ExcessiveWork,
        InvalidHeader,
        InvalidMac,
        NoMatchingKeys,
        UnknownFormat,
        Io,
    };

    static DecryptError decryption_failed() { return {Kind::DecryptionFailed, {}, 0, 0}; }
    static DecryptError excessive_work(std::uint32_t required, std::uint32_t maximum) {
        return {Kind::ExcessiveWork, {}, required, maximum};
    }
    static DecryptError invalid_header(std::string detail) {
        return {Kind::InvalidHeader, std::move(detail), 0, 0};
    }
    static DecryptError invalid_mac() { return {Kind::InvalidMac, {}, 0, 0}; }
    static DecryptError no_matching_keys() { return {Kind::NoMatchingKeys, {}, 0, 0}; }
    static DecryptError unknown_format() { return {Kind::UnknownFormat, {}, 0, 0}; }
    static DecryptError io(std::string message) { return {Kind::Io, std::move(message), 0, 0}; }

    std::string to_string() const;
    std::string debug_string() const;

    friend bool operator==(const DecryptError&, const DecryptError&) = default;

    Kind kind;
    // What was wrong with the header, or the input-output failure's message.
    std::string detail;
    std::uint32_t required_work_factor;
    std::uint32_t maximum_work_factor;
};

// Cases in this order: NoRecipients, Encrypt, Decrypt, DecryptRead, Parse.
struct Error {
    struct NoRecipients {
        friend bool operator==(const NoRecipients&, const NoRecipients&) = default;
    };
    struct Encrypt {
        IoError error;
        friend bool operator==(const Encrypt&, const Encrypt&) = default;
    };
    struct Decrypt {
        DecryptError error;
        friend bool operator==(const Decrypt&, const Decrypt&) = default;
    };
    struct DecryptRead {
        IoError error;
        friend bool operator==(const DecryptRead&, const DecryptRead&) = default;
    };
    // Every refusal of a text or byte layout, not only of identities.
    struct Parse {
        std::string message;
        friend bool operator==(const Parse&, const Parse&) = default;
    };

    static Error no_recipients() { return {NoRecipients{}}; }
    static Error encrypt(IoError error) { return {Encrypt{std::move(error)}}; }
    static Error decrypt(DecryptError error) { return {Decrypt{std::move(error)}}; }
    static Error decrypt_read(IoError error) { return {DecryptRead{std::move(error)}}; }
    static Error parse(std::string message) { return {Parse{std::move(message)}}; }

    // The display text, e.g. "decryption failed: no matching keys".
    std::string to_string() const;
    // The variant name, followed by its payload's debug form in parentheses.
    std::string debug_string() const;

    friend bool operator==(const Error&, const Error&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Error& error) {
        return out << error.debug_string();
    }

    Variant<NoRecipients, Encrypt, Decrypt, DecryptRead, Parse> value;
};

}  // namespace orvella::encryption
