#include "app/core/encryption/codec/bech32.hpp"

#include <array>
#include <cctype>
#include <vector>

namespace orvella::encryption::codec {

namespace {

constexpr std::string_view alphabet = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";
constexpr std::size_t checksum_length = 6;

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::uint32_t polymod(std::span<const std::uint8_t> values) {
    constexpr std::array<std::uint32_t, 5> generator = {0x3b6a57b2, 0x26508e6d, 0x1ea119fa,
                                                        0x3d4233dd, 0x2a1462b3};
    std::uint32_t checksum = 1;
    for (const std::uint8_t value : values) {
        const std::uint32_t top = checksum >> 25;
        checksum = (checksum & 0x1ffffff) << 5 ^ value;
        for (std::size_t i = 0; i < generator.size(); ++i) {
            if ((top >> i & 1) != 0) {
                checksum ^= generator[i];
            }
        }
    }
    return checksum;
}

// The human-readable part expanded for the checksum, lower-cased, followed by the data values.
std::vector<std::uint8_t> checksum_input(std::string_view human_readable_part,
                                         std::span<const std::uint8_t> values) {
    std::vector<std::uint8_t> input;
    input.reserve(human_readable_part.size() * 2 + 1 + values.size() + checksum_length);
    for (const char c : human_readable_part) {
        input.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(lower(c)) >> 5));
    }
    input.push_back(0);
    for (const char c : human_readable_part) {
        input.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(lower(c)) & 31));
    }
    input.insert(input.end(), values.begin(), values.end());
    return input;
}

void wipe_values(std::vector<std::uint8_t>& values) {
    wipe(values);
}

}  // namespace

std::string encode_bech32(std::string_view human_readable_part,
                          std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> values;
    values.reserve(data.size() * 8 / 5 + 1);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (const std::uint8_t byte : data) {
        accumulator = (accumulator << 8 | byte) & 0xfff;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            values.push_back(static_cast<std::uint8_t>(accumulator >> bits & 31));
        }
    }
    if (bits > 0) {
        values.push_back(static_cast<std::uint8_t>(accumulator << (5 - bits) & 31));
    }
    std::vector<std::uint8_t> input = checksum_input(human_readable_part, values);
    input.insert(input.end(), checksum_length, 0);
    const std::uint32_t checksum = polymod(input) ^ 1;
    wipe_values(input);

    std::string text;
    text.reserve(human_readable_part.size() + 1 + values.size() + checksum_length);
    for (const char c : human_readable_part) {
        text.push_back(lower(c));
    }
    text.push_back('1');
    for (const std::uint8_t value : values) {
        text.push_back(alphabet[value]);
    }
    for (std::size_t i = 0; i < checksum_length; ++i) {
        text.push_back(alphabet[checksum >> (5 * (checksum_length - 1 - i)) & 31]);
    }
    wipe_values(values);
    return text;
}

Result<Bech32Text, std::string> decode_bech32(std::string_view text) {
    bool has_lower = false;
    bool has_upper = false;
    for (const char c : text) {
        has_lower = has_lower || (c >= 'a' && c <= 'z');
        has_upper = has_upper || (c >= 'A' && c <= 'Z');
    }
    if (has_lower && has_upper) {
        return Unexpected{std::string("mixed case")};
    }
    const std::size_t separator = text.rfind('1');
    if (separator == std::string_view::npos || separator < 1 ||
        separator + 1 + checksum_length > text.size()) {
        return Unexpected{std::string("separator '1' at invalid position")};
    }
    const std::string_view human_readable_part = text.substr(0, separator);
    for (const char c : human_readable_part) {
        if (c < 33 || c > 126) {
            return Unexpected{std::string("invalid character in human-readable part")};
        }
    }
    std::vector<std::uint8_t> values;
    values.reserve(text.size() - separator - 1);
    for (const char c : text.substr(separator + 1)) {
        const std::size_t value = alphabet.find(lower(c));
        if (value == std::string_view::npos) {
            wipe_values(values);
            return Unexpected{std::string("invalid character in data part")};
        }
        values.push_back(static_cast<std::uint8_t>(value));
    }
    std::vector<std::uint8_t> input = checksum_input(human_readable_part, values);
    const bool checksum_valid = polymod(input) == 1;
    wipe_values(input);
    if (!checksum_valid) {
        wipe_values(values);
        return Unexpected{std::string("invalid checksum")};
    }

    std::vector<std::uint8_t> data;
    data.reserve(values.size() * 5 / 8);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i + checksum_length < values.size(); ++i) {
        accumulator = (accumulator << 5 | values[i]) & 0xfff;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            data.push_back(static_cast<std::uint8_t>(accumulator >> bits & 0xff));
        }
    }
    const bool padding_valid = bits < 5 && (accumulator & ((1U << bits) - 1)) == 0;
    accumulator = 0;
    wipe_values(values);
    if (!padding_valid) {
        wipe_values(data);
        return Unexpected{std::string("invalid padding")};
    }
    return Bech32Text{std::string(human_readable_part), SecretBytes::adopt(std::move(data))};
}

}  // namespace orvella::encryption::codec
