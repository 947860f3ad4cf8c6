// Small valid values the API tests build their documents from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/core/encryption/recipient.hpp"

namespace orvella::api::testing_values {

inline encryption::recipient::Recipient recipient(std::uint8_t seed) {
    std::array<std::uint8_t, encryption::recipient::Recipient::key_size> key{};
    key.fill(seed);
    return encryption::recipient::Recipient::from_public_key(key);
}

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

inline constexpr const char* client_a = "00000000-0000-4000-8000-00000000000a";
inline constexpr const char* event_1 = "00000000-0000-4000-8000-000000000001";

}  // namespace orvella::api::testing_values
