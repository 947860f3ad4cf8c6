// SHA-256, which names every change. A load hashes every change it reads, so the hash runs on the
// processor's SHA instructions where it has them (several times faster than portable code), else
// on AVX2 and BMI2 (a fifth faster, and 40% fewer instructions: the rounds are one chain that
// vectors cannot split).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvella::crdt::detail {

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes);

}  // namespace orvella::crdt::detail
