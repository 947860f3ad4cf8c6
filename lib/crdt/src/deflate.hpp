// Raw deflate streams for saved changes (libdeflate, but zlib for short streams and for inflating
// one claiming far more than its size), bounded on the way back in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

// How hard deflating tries: `thorough` for what every later load reads again; `quick` for what a
// later save deflates again thoroughly, or encodes again, the stream marked as such (see
// `deflated_quickly`); `fast` for a large change, deflated by the first save that writes it (the
// save right after a large edit).
enum class DeflateEffort : std::uint8_t { thorough, quick, fast };

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> input,
                                        DeflateEffort effort = DeflateEffort::thorough);

// Whether a stream was deflated with `DeflateEffort::quick`: it begins with an empty stored block
// that is not the last, which every inflater passes over and neither deflater writes by itself.
bool deflated_quickly(std::span<const std::uint8_t> stream);

// The stream without that mark.
std::span<const std::uint8_t> without_quick_mark(std::span<const std::uint8_t> stream);

// The inflated bytes, written at the start of `room`, which grows as needed and is never
// shrunk (so room reused for many streams is cleared only where it grows); nothing unless the
// stream is valid and inflates to exactly `expected_size` bytes.
std::optional<std::span<const std::uint8_t>> inflate_bytes(std::span<const std::uint8_t> input,
                                                           std::uint64_t expected_size,
                                                           std::vector<std::uint8_t>& room);

}  // namespace orvella::crdt::detail
