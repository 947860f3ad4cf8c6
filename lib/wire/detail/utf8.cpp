/*
 * Validates by decoding: each sequence's lead byte gives its length and first bits, the
 * continuation bytes add six bits each, and the resulting scalar is range-checked. Runs of ASCII
 * skip the decoding, eight bytes at a time where possible.
 */
#include "lib/wire/detail/utf8.hpp"

#include <cstddef>
#include <cstring>

namespace orvella::wire::detail {
namespace {

constexpr std::uint64_t high_bits = 0x8080808080808080ULL;

// `smallest` is the lowest scalar that needs this length; anything below it is an overlong form.
struct SequenceStart {
    std::size_t length;
    std::uint32_t initial_bits;
    std::uint32_t smallest;
};

bool sequence_start(std::uint8_t lead, SequenceStart& start) {
    if ((lead & 0xE0U) == 0xC0U) {
        start = {2, lead & 0x1FU, 0x80};
    } else if ((lead & 0xF0U) == 0xE0U) {
        start = {3, lead & 0x0FU, 0x800};
    } else if ((lead & 0xF8U) == 0xF0U) {
        start = {4, lead & 0x07U, 0x10000};
    } else {
        // Reached by a stray continuation byte (0x80 to 0xBF) and by leads from 0xF8 up.
        return false;
    }
    return true;
}

}  // namespace

bool is_valid_utf8(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // Most text is ASCII: skip eight such bytes at a time.
        if (size - i >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & high_bits) == 0) {
                i += 8;
                continue;
            }
        }
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        SequenceStart start{};
        // The length check comes before the loop below, which would otherwise read past the end on
        // a cut-off sequence.
        if (!sequence_start(lead, start) || size - i < start.length) {
            return false;
        }
        std::uint32_t scalar = start.initial_bits;
        for (std::size_t k = 1; k < start.length; ++k) {
            const std::uint8_t continuation = bytes[i + k];
            if ((continuation & 0xC0U) != 0x80U) {
                return false;
            }
            // E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC, which is above 0x800 and
            // accepted. C0 80 yields 0, below 0x80, and is refused.
            scalar = (scalar << 6) | (continuation & 0x3FU);
        }
        const bool surrogate = scalar >= 0xD800 && scalar <= 0xDFFF;
        if (scalar < start.smallest || scalar > 0x10FFFF || surrogate) {
            return false;
        }
        i += start.length;
    }
    return true;
}

}  // namespace orvella::wire::detail
