// Raw deflate streams (zlib) for saved changes, bounded on the way back in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input);

// Nothing unless the stream is valid and inflates to exactly `expected_size` bytes.
std::optional<std::vector<std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                       std::uint64_t expected_size);

}  // namespace orvella::crdt::detail
