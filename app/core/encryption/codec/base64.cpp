#include "app/core/encryption/codec/base64.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include "app/core/encryption/age/sodium.hpp"

namespace orvella::encryption::codec {

namespace {

int sodium_variant(Base64Alphabet alphabet) {
    return alphabet == Base64Alphabet::Standard ? sodium_base64_VARIANT_ORIGINAL_NO_PADDING
                                                : sodium_base64_VARIANT_URLSAFE_NO_PADDING;
}

bool is_digit_of(char c, Base64Alphabet alphabet) {
    const bool alphanumeric =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alphabet == Base64Alphabet::Standard) {
        return alphanumeric || c == '+' || c == '/';
    }
    return alphanumeric || c == '-' || c == '_';
}

// libsodium only says no; say why.
std::string refusal_message(std::string_view text, Base64Alphabet alphabet) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=') {
            return fmt::format("unexpected padding at offset {}", i);
        }
        if (!is_digit_of(text[i], alphabet)) {
            return fmt::format("invalid base64 character at offset {}", i);
        }
    }
    if (text.size() % 4 == 1) {
        return "invalid base64 length";
    }
    return "non-zero trailing bits in base64";
}

}  // namespace

std::string encode_base64(std::span<const std::uint8_t> bytes, Base64Alphabet alphabet) {
    age::ensure_sodium();
    const int variant = sodium_variant(alphabet);
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    text.pop_back();  // the terminating NUL
    return text;
}

Result<std::vector<std::uint8_t>, std::string> decode_base64(std::string_view text,
                                                             Base64Alphabet alphabet) {
    age::ensure_sodium();
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 2);
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                          nullptr, sodium_variant(alphabet)) != 0) {
        return Unexpected{refusal_message(text, alphabet)};
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace orvella::encryption::codec
