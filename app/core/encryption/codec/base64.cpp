#include "app/core/encryption/codec/base64.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <array>

#include "app/core/encryption/age/sodium.hpp"
#include "app/core/encryption/secret_bytes.hpp"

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

constexpr std::size_t values_per_round = 256;

struct LastDigits {
    std::uint8_t digit_62;
    std::uint8_t digit_63;
};

LastDigits last_digits(Base64Alphabet alphabet) {
    return alphabet == Base64Alphabet::Standard ? LastDigits{'+', '/'} : LastDigits{'-', '_'};
}

// All ones when `c` lies in [low, high], else zero.
[[gnu::always_inline]] inline std::uint8_t within(std::uint8_t c, std::uint8_t low,
                                                  std::uint8_t high) {
    return static_cast<std::uint8_t>(0U -
                                     static_cast<unsigned>(static_cast<std::uint8_t>(c - low) <=
                                                           static_cast<std::uint8_t>(high - low)));
}

// The six-bit value of a digit, or 0xff for any other character. Keys are decoded too, so it
// neither branches on the character nor indexes a table with it: its time says nothing of it.
[[gnu::always_inline]] inline std::uint8_t digit_value(std::uint8_t c, std::uint8_t digit_62,
                                                       std::uint8_t digit_63) {
    const std::uint8_t upper = within(c, 'A', 'Z');
    const std::uint8_t lower = within(c, 'a', 'z');
    const std::uint8_t decimal = within(c, '0', '9');
    const std::uint8_t is_62 = within(c, digit_62, digit_62);
    const std::uint8_t is_63 = within(c, digit_63, digit_63);
    const auto value = static_cast<std::uint8_t>(
        (upper & static_cast<std::uint8_t>(c - 'A')) |
        (lower & static_cast<std::uint8_t>(c - 'a' + 26)) |
        (decimal & static_cast<std::uint8_t>(c - '0' + 52)) | (is_62 & 62) | (is_63 & 63));
    return static_cast<std::uint8_t>(value | ~(upper | lower | decimal | is_62 | is_63));
}

// The decoder only says no; say why, scanning a text already refused.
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
    if (text.size() % 4 == 1) {
        return Unexpected{refusal_message(text, alphabet)};
    }
    const std::size_t rest = text.size() % 4;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + (rest == 0 ? 0 : rest - 1));
    const auto [digit_62, digit_63] = last_digits(alphabet);
    const auto* digits = reinterpret_cast<const std::uint8_t*>(text.data());
    std::uint8_t* out = bytes.data();
    // Each value's top two bits are set only for a character outside the alphabet, or for set
    // bits beyond the data.
    std::uint8_t refused = 0;
    std::array<std::uint8_t, values_per_round> values{};
    for (std::size_t start = 0; start < text.size(); start += values_per_round) {
        const std::size_t count = std::min(values_per_round, text.size() - start);
        // A full round has a fixed count, which the compiler turns into vector operations.
        if (count == values_per_round) {
            for (std::size_t index = 0; index < values_per_round; ++index) {
                values[index] = digit_value(digits[start + index], digit_62, digit_63);
            }
        } else {
            for (std::size_t index = 0; index < count; ++index) {
                values[index] = digit_value(digits[start + index], digit_62, digit_63);
            }
            std::fill(values.begin() + static_cast<std::ptrdiff_t>(count), values.end(), 0);
        }
        for (const std::uint8_t value : values) {
            refused |= value;
        }
        const std::uint8_t* group = values.data();
        for (std::size_t quads = count / 4; quads > 0; --quads, group += 4, out += 3) {
            const std::uint32_t word = std::uint32_t{group[0]} << 18 |
                                       std::uint32_t{group[1]} << 12 |
                                       std::uint32_t{group[2]} << 6 | group[3];
            out[0] = static_cast<std::uint8_t>(word >> 16);
            out[1] = static_cast<std::uint8_t>(word >> 8);
            out[2] = static_cast<std::uint8_t>(word);
        }
        if (count % 4 != 0) {
            // Two digits give one byte and four bits beyond it, three give two and two bits.
            const std::uint32_t word = std::uint32_t{group[0]} << 18 |
                                       std::uint32_t{group[1]} << 12 | std::uint32_t{group[2]} << 6;
            out[0] = static_cast<std::uint8_t>(word >> 16);
            if (count % 4 == 3) {
                out[1] = static_cast<std::uint8_t>(word >> 8);
            }
            const std::uint32_t beyond = (count % 4 == 2 ? word >> 8 : word) & 0xff;
            refused |= static_cast<std::uint8_t>((0U - beyond) >> 24);
        }
    }
    sodium_memzero(values.data(), values.size());
    if ((refused & 0xc0) != 0) {
        wipe(bytes);
        return Unexpected{refusal_message(text, alphabet)};
    }
    return bytes;
}

}  // namespace orvella::encryption::codec
