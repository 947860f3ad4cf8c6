/*
 * Renders the error types as text in two forms, one for display and one for debugging that shows
 * the case name with its data. Error picks the case of its variant, adds the outer wording and
 * leaves the rest to the IoError or DecryptError inside it. In the debug form, free text passes
 * through quoted, so that its limits stay visible.
 */
#include "app/core/encryption/error.hpp"

#include <fmt/format.h>

#include "lib/variant/overloaded.hpp"

namespace orvella::encryption {

namespace {

// A text in the usual quoted debug form, with quotes, backslashes and control bytes escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for < 0x20,
        // so UTF-8 text would be escaped instead of copied.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // A tab, byte 9, becomes \x09.
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string IoError::debug_string() const {
    return "IoError(" + quoted(message) + ")";
}

// The fields that count depend on kind: ExcessiveWork uses the two work factors, InvalidHeader and
// Io use detail, and the other kinds use none of them.
std::string DecryptError::to_string() const {
    switch (kind) {
        case Kind::DecryptionFailed:
            return "incorrect passphrase";
        case Kind::ExcessiveWork:
            return fmt::format("passphrase work factor {} exceeds the maximum {}",
                               required_work_factor, maximum_work_factor);
        case Kind::InvalidHeader:
            return "invalid header: " + detail;
        case Kind::InvalidMac:
            return "header authentication failed";
        case Kind::NoMatchingKeys:
            return "no matching keys";
        case Kind::UnknownFormat:
            return "unknown format version";
        case Kind::Io:
            return detail;
    }
    // Reached only when kind holds a value outside the enumeration, since each case returns.
    // Leaving out a default lets compilers warn about a kind that has no case.
    return {};
}

std::string DecryptError::debug_string() const {
    switch (kind) {
        case Kind::DecryptionFailed:
            return "DecryptionFailed";
        case Kind::ExcessiveWork:
            // Doubled braces print as single ones: 20 and 18 give "ExcessiveWork { required: 20,
            // maximum: 18 }".
            return fmt::format("ExcessiveWork {{ required: {}, maximum: {} }}",
                               required_work_factor, maximum_work_factor);
        case Kind::InvalidHeader:
            return "InvalidHeader(" + quoted(detail) + ")";
        case Kind::InvalidMac:
            return "InvalidMac";
        case Kind::NoMatchingKeys:
            return "NoMatchingKeys";
        case Kind::UnknownFormat:
            return "UnknownFormat";
        case Kind::Io:
            return "Io(" + quoted(detail) + ")";
    }
    return {};
}

// Prefixes add up through the nesting: an invalid header with the detail "x" reads "decryption
// failed: invalid header: x".
std::string Error::to_string() const {
    return orvella::visit(
        Overloaded{
            [](const NoRecipients&) { return std::string("no recipients provided"); },
            [](const Encrypt& e) { return "encryption failed: " + e.error.to_string(); },
            [](const Decrypt& e) { return "decryption failed: " + e.error.to_string(); },
            [](const DecryptRead& e) {
                return "decryption failed while reading plaintext: " + e.error.to_string();
            },
            [](const Parse& e) { return "identity parse failed: " + e.message; },
        },
        value);
}

// The same nested error reads Decrypt(InvalidHeader("x")) here.
std::string Error::debug_string() const {
    return orvella::visit(
        Overloaded{
            [](const NoRecipients&) { return std::string("NoRecipients"); },
            [](const Encrypt& e) { return "Encrypt(" + e.error.debug_string() + ")"; },
            [](const Decrypt& e) { return "Decrypt(" + e.error.debug_string() + ")"; },
            [](const DecryptRead& e) { return "DecryptRead(" + e.error.debug_string() + ")"; },
            [](const Parse& e) { return "Parse(" + quoted(e.message) + ")"; },
        },
        value);
}

}  // namespace orvella::encryption
