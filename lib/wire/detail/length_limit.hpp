// The largest length the shell's side of the wire carries: it reads lengths as signed 64-bit
// numbers and accepts only 0 to 2^31 - 1, so the writer refuses what the reader would.
#pragma once

#include <cstdint>

namespace orvella::wire::detail {

inline constexpr std::uint64_t shell_length_limit = 0x7FFFFFFF;

}  // namespace orvella::wire::detail
