// Byte helpers for the codec's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/wire/wire.hpp"

namespace orvella::wire::test_types {

// "03 00 61" -> {0x03, 0x00, 0x61}
inline std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline const char* side_name(Side side) {
    return side == Side::core ? "core" : "shell";
}

}  // namespace orvella::wire::test_types
