/*
 * Builds and reads the count in front of a payload. Writers start from frame_buffer, append the
 * payload and fill in the count last, once the size is known; readers get a view into the caller's
 * own bytes.
 */
#include "app/core/shared/ffi/framing.hpp"

#include <fmt/format.h>

namespace orvella::shared::ffi {

std::vector<std::uint8_t> frame_buffer() {
    return std::vector<std::uint8_t>(frame_header_size);
}

// The buffer must hold at least the header, or the subtraction wraps. A payload of 515 bytes gives
// 3, 2, 0, 0.
void write_frame_length(std::vector<std::uint8_t>& framed) {
    const auto length = static_cast<std::uint32_t>(framed.size() - frame_header_size);
    for (std::size_t i = 0; i < frame_header_size; ++i) {
        framed[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

Result<std::span<const std::uint8_t>, std::string> unframe(const std::uint8_t* data,
                                                           std::size_t length) {
    if (data == nullptr && length != 0) {
        return Unexpected{
            fmt::format("data: null pointer with non-zero length (buf_len={})", length)};
    }
    const auto too_small = [&] {
        return Unexpected{
            fmt::format("data: wire decode failed: BufferTooSmall (buf_len={})", length)};
    };
    if (length < frame_header_size) {
        return too_small();
    }
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < frame_header_size; ++i) {
        count |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    }
    // With a length of 10, a count of 6 passes and 7 is refused.
    if (count > length - frame_header_size) {
        return too_small();
    }
    return std::span<const std::uint8_t>(data + frame_header_size, static_cast<std::size_t>(count));
}

}  // namespace orvella::shared::ffi
