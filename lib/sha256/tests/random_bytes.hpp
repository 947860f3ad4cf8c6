// Inputs of no particular shape, the same on every run for a given seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace orvella::sha256::detail {

inline std::vector<std::uint8_t> random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

}  // namespace orvella::sha256::detail
