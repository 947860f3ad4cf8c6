/*
 * Writes and reads the length prefix byte by byte, so the result does not depend on the machine's
 * byte order.
 */
#include "app/desktop/OrvellaApp/binding/framing.hpp"

#include <limits>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"

namespace orvella::app::binding {

std::vector<std::uint8_t> frame(std::span<const std::uint8_t> payload) {
    if (payload.size() > std::numeric_limits<std::uint32_t>::max()) {
        capabilities::shell_panic("a byte string too long to frame");
    }
    std::vector<std::uint8_t> out;
    out.reserve(payload.size() + 4);
    const auto count = static_cast<std::uint32_t>(payload.size());
    // Lowest byte first: a count of 300 is written as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(count >> shift));
    }
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<std::span<const std::uint8_t>> frame_payload(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        count |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    // The size check above keeps this subtraction from wrapping. Bytes past the count are left
    // out: ten bytes with a count of 3 give bytes 4 to 6.
    if (bytes.size() - 4 < count) {
        return std::nullopt;
    }
    return bytes.subspan(4, count);
}

}  // namespace orvella::app::binding
