/*
 * Builds ids, word texts and dates from the generator's 32-bit draws, so the same seed and the
 * same order of calls give the same strings.
 */
#include "bench/workload/workload_random.hpp"

#include <cstdio>

namespace orvella::bench::workload {

std::string Random::uuid() {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t word = 0; word < 4; ++word) {
        const std::uint32_t value = next();
        for (std::size_t index = 0; index < 4; ++index) {
            // Takes the high byte first: a draw of 0x12345678 fills its four slots with 12, 34,
            // 56, 78.
            bytes[word * 4 + index] = static_cast<std::uint8_t>(value >> (24 - 8 * index));
        }
    }
    // Sets the version 4 and variant bits of a random UUID: 0xab becomes 0x4b here, and 0xff
    // becomes 0xbf in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    constexpr std::string_view digits = "0123456789abcdef";
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[index] >> 4]);
        text.push_back(digits[bytes[index] & 0x0f]);
    }
    return text;
}

std::string Random::words_text(std::uint32_t low, std::uint32_t high, bool sentence) {
    const std::uint32_t count = between(low, high);
    std::string text;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (index > 0) {
            text.push_back(' ');
        }
        text += pick(words);
    }
    // Needs a count of at least 1 and a lowercase ASCII first letter: 'm' becomes 'M'.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (sentence) {
        text.push_back('.');
    }
    return text;
}

std::string Random::date() {
    std::array<char, 16> text{};
    const std::uint32_t month = between(1, 12);
    // Stops at 28 so that the day exists in every month.
    const std::uint32_t day = between(1, 28);
    std::snprintf(text.data(), text.size(), "2026-%02u-%02u", month, day);
    return text.data();
}

}  // namespace orvella::bench::workload
