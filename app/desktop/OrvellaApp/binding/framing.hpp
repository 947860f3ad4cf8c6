// Frames: every byte string crossing the byte interface is a 32-bit little-endian count followed
// by exactly that many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvella::app::binding {

// A string of 2^32 bytes or more cannot be framed; the shell never builds one.
std::vector<std::uint8_t> frame(std::span<const std::uint8_t> payload);

// The payload of the frame at the start of `bytes`; none when the bytes are shorter than the
// frame says.
std::optional<std::span<const std::uint8_t>> frame_payload(std::span<const std::uint8_t> bytes);

}  // namespace orvella::app::binding
