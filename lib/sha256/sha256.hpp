// SHA-256, which names every change of a document and checks every durable record. A load hashes
// every change it reads and a pull hashes the whole accepted workspace record, so the hash runs on
// the processor's SHA instructions where it has them (several times faster than portable code),
// else on AVX2 and BMI2 (a fifth faster, and 40% fewer instructions: the rounds are one chain that
// vectors cannot split).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvella::sha256 {

using Digest = std::array<std::uint8_t, 32>;

Digest digest(std::span<const std::uint8_t> bytes);

}  // namespace orvella::sha256
