// Tables of byte layouts for the bridge types' tests: every row is checked on both sides, in both
// directions, so a type's declaration and the bytes the system gives for it cannot drift apart.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/wire/wire.hpp"

namespace orvella::wire::testing {

using Bytes = std::vector<std::uint8_t>;

// "03 00 61" -> {0x03, 0x00, 0x61}; any single separator between bytes.
inline Bytes hex(std::string_view text) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A text as the wire writes it: its 8-byte length, then its bytes.
inline Bytes text(std::string_view value) {
    Bytes bytes(8);
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value.size() >> (8 * i));
    }
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

// A 4-byte case index.
inline Bytes index(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The 8-byte length of an empty list or string.
inline const Bytes zero_count(8, 0);

inline const char* side_name(Side side) {
    return side == Side::core ? "core" : "shell";
}

// One value and its bytes, type-erased so one table holds many types.
struct LayoutRow {
    std::string name;
    Bytes bytes;
    std::function<Result<Bytes, EncodeError>(Side)> encode_value;
    // Decodes `input` and says whether the result equals the value.
    std::function<Result<bool, DecodeError>(const Bytes& input, Side)> decodes_to_value;
};

template <class T>
LayoutRow layout(std::string name, T value, Bytes bytes) {
    LayoutRow row{std::move(name), std::move(bytes), {}, {}};
    row.encode_value = [value](Side side) { return encode(value, side); };
    row.decodes_to_value = [value](const Bytes& input, Side side) {
        return decode<T>(input, side).transform([&](const T& decoded) { return decoded == value; });
    };
    return row;
}

template <class T>
LayoutRow layout(std::string name, T value, std::string_view hex_bytes) {
    return layout(std::move(name), std::move(value), hex(hex_bytes));
}

// Each row encodes to its bytes and decodes back to its value on both sides; one byte more is
// ignored by the core and refused by the shell.
inline void expect_layouts(const std::vector<LayoutRow>& rows) {
    for (const auto& row : rows) {
        for (const Side side : {Side::core, Side::shell}) {
            SCOPED_TRACE(row.name + " on the " + side_name(side) + " side");
            const auto encoded = row.encode_value(side);
            ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
            EXPECT_EQ(encoded.value(), row.bytes);
            const auto decoded = row.decodes_to_value(row.bytes, side);
            ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
            EXPECT_TRUE(decoded.value());

            auto trailing = row.bytes;
            trailing.push_back(0x2A);
            const auto with_trailing = row.decodes_to_value(trailing, side);
            if (side == Side::core) {
                EXPECT_TRUE(with_trailing.has_value() && with_trailing.value());
            } else {
                ASSERT_FALSE(with_trailing.has_value());
                EXPECT_EQ(with_trailing.error().message, "Some input bytes were not read");
            }
        }
    }
}

// Bytes a type refuses, with each side's text.
struct RefusalRow {
    std::string name;
    Bytes bytes;
    std::string core_message;
    std::string shell_message;
    std::function<std::optional<std::string>(const Bytes&, Side)> decode_error;
};

template <class T>
RefusalRow refused(std::string name, Bytes bytes, std::string core_message,
                   std::string shell_message) {
    return {std::move(name), std::move(bytes), std::move(core_message), std::move(shell_message),
            [](const Bytes& input, Side side) -> std::optional<std::string> {
                auto decoded = decode<T>(input, side);
                if (decoded.has_value()) {
                    return std::nullopt;
                }
                return decoded.error().message;
            }};
}

// The core's text for a case index beyond its bridge cases.
inline std::string core_index_refusal(std::uint32_t index, std::uint32_t accepted) {
    return "invalid value: integer `" + std::to_string(index) +
           "`, expected variant index 0 <= i < " + std::to_string(accepted);
}

// The shell's text for a case index beyond its cases.
inline std::string shell_index_refusal(std::string_view type_name, std::uint32_t index) {
    return "Unknown variant index for " + std::string(type_name) + ": " + std::to_string(index);
}

template <class T>
RefusalRow refused_index(std::string name, Bytes bytes, std::string_view type_name,
                         std::uint32_t index, std::uint32_t core_accepted) {
    return refused<T>(std::move(name), std::move(bytes), core_index_refusal(index, core_accepted),
                      shell_index_refusal(type_name, index));
}

// Input that ends with `remain` bytes left where `needed` are read.
template <class T>
RefusalRow refused_short(std::string name, Bytes bytes, std::size_t needed, std::size_t remain) {
    return refused<T>(std::move(name), std::move(bytes),
                      "unexpected end of input: needed " + std::to_string(needed) + " bytes, " +
                          std::to_string(remain) + " remain",
                      "Input is too small");
}

// A byte that must be 0 or 1, with what the core expected there and how the shell names it.
template <class T>
RefusalRow refused_flag(std::string name, Bytes bytes, std::uint8_t byte,
                        std::string_view core_expected, std::string_view shell_kind) {
    const std::string value = std::to_string(byte);
    return refused<T>(
        std::move(name), std::move(bytes),
        "invalid value: integer `" + value + "`, expected " + std::string(core_expected),
        "Incorrect value for " + std::string(shell_kind) + ": " + value);
}

template <class T>
RefusalRow refused_option_tag(std::string name, Bytes bytes, std::uint8_t tag) {
    return refused_flag<T>(std::move(name), std::move(bytes), tag, "an option tag 0 or 1",
                           "option tag");
}

template <class T>
RefusalRow refused_boolean(std::string name, Bytes bytes, std::uint8_t byte) {
    return refused_flag<T>(std::move(name), std::move(bytes), byte, "a boolean", "boolean");
}

template <class T>
RefusalRow refused_utf8(std::string name, Bytes bytes) {
    return refused<T>(std::move(name), std::move(bytes),
                      "invalid value: bytes that are not UTF-8, expected a text",
                      "Incorrect UTF8 string");
}

// A text length of 2^31 that the input cannot hold: the core finds the input short, the shell
// refuses the length itself.
template <class T>
RefusalRow refused_length(std::string name, Bytes bytes_before_length) {
    bytes_before_length.insert(bytes_before_length.end(), {0x00, 0x00, 0x00, 0x80, 0, 0, 0, 0});
    return refused<T>(std::move(name), std::move(bytes_before_length),
                      "unexpected end of input: needed 2147483648 bytes, 0 remain",
                      "Incorrect length value");
}

inline void expect_refusals(const std::vector<RefusalRow>& rows) {
    for (const auto& row : rows) {
        for (const Side side : {Side::core, Side::shell}) {
            SCOPED_TRACE(row.name + " on the " + side_name(side) + " side");
            EXPECT_EQ(row.decode_error(row.bytes, side),
                      side == Side::core ? row.core_message : row.shell_message);
        }
    }
}

// The core never writes an internal case: both sides refuse it with the same text.
template <class T>
void expect_not_serialized(const T& value, std::string_view message) {
    for (const Side side : {Side::core, Side::shell}) {
        const auto encoded = encode(value, side);
        ASSERT_FALSE(encoded.has_value()) << side_name(side);
        EXPECT_EQ(encoded.error().message, message) << side_name(side);
    }
}

}  // namespace orvella::wire::testing
