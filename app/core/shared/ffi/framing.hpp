// The byte interface's framing: a u32 little-endian byte count followed by that many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::shared::ffi {

inline constexpr std::size_t frame_header_size = 4;

// A buffer with room for the frame header, to encode a payload after it.
std::vector<std::uint8_t> frame_buffer();

// Writes the count of the bytes after the header into it.
void write_frame_length(std::vector<std::uint8_t>& framed);

// The payload of a framed input, read in place; the error is the last-error text. Bytes after
// the frame are ignored.
Result<std::span<const std::uint8_t>, std::string> unframe(const std::uint8_t* data,
                                                           std::size_t length);

}  // namespace orvella::shared::ffi
