// Raw deflate streams for saved changes (libdeflate for what a save compacts, zlib for the rest
// and for inflating), bounded on the way back in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

// How hard deflating tries: `thorough` for what a save compacts once, `fast` for a large change,
// deflated by the first save that writes it (the save right after a large edit).
enum class DeflateEffort : std::uint8_t { thorough, fast };

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input,
                                        DeflateEffort effort = DeflateEffort::thorough);

// The inflated bytes, written at the start of `room`, which grows as needed and is never
// shrunk (so room reused for many streams is cleared only where it grows); nothing unless the
// stream is valid and inflates to exactly `expected_size` bytes.
std::optional<std::span<const std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                           std::uint64_t expected_size,
                                                           std::vector<std::uint8_t>& room);

}  // namespace orvella::crdt::detail
