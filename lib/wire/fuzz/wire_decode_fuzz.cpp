// Decodes arbitrary bytes as nested wire types on both sides. Whatever decodes must encode again:
// a type without maps re-encodes to exactly the bytes read (the core may leave trailing input
// unread, the shell may not); a type with maps, whose input may repeat or reorder keys, must at
// least re-encode the same way twice. Cut into segments, the same bytes decode to the same value or
// not at all, also when read again over what they gave.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "lib/wire/decode_over.hpp"
#include "lib/wire/testing/test_types.hpp"

namespace {

using orvella::wire::Segment;
using orvella::wire::Side;
using orvella::wire::test_types::Batch;
using orvella::wire::test_types::Journal;
using orvella::wire::test_types::SharedPages;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "wire fuzz: %s\n", what);
        std::abort();
    }
}

void check_exact_reencoding(std::span<const std::uint8_t> input, Side side) {
    const auto decoded = orvella::wire::decode<Journal>(input, side);
    if (!decoded.has_value()) {
        return;
    }
    const auto encoded = orvella::wire::encode(*decoded, side);
    require(encoded.has_value(), "a decoded value does not encode");
    require(encoded->size() <= input.size(), "re-encoding is longer than the input");
    const bool prefix = std::equal(encoded->begin(), encoded->end(), input.begin());
    require(prefix, "re-encoding differs from the bytes read");
    require(side == Side::core || encoded->size() == input.size(), "the shell left bytes unread");
}

void check_stable_reencoding(std::span<const std::uint8_t> input, Side side) {
    const auto decoded = orvella::wire::decode<Batch>(input, side);
    if (!decoded.has_value()) {
        return;
    }
    const auto encoded = orvella::wire::encode(*decoded, side);
    require(encoded.has_value(), "a decoded value does not encode");
    const auto again = orvella::wire::decode<Batch>(*encoded, side);
    require(again.has_value(), "an encoded value does not decode");
    const auto reencoded = orvella::wire::encode(*again, side);
    require(reencoded.has_value() && *reencoded == *encoded, "re-encoding is not stable");
}

// The middle third under a serial, as a shared value's bytes the core referred to.
void check_segments(std::span<const std::uint8_t> input, Side side) {
    const std::size_t first = input.size() / 3;
    const std::size_t second = 2 * input.size() / 3;
    const std::array<Segment, 3> segments{{{input.first(first), 0},
                                           {input.subspan(first, second - first), 1},
                                           {input.subspan(second), 0}}};
    auto held = orvella::wire::decode<SharedPages>(segments, side);
    if (!held.has_value()) {
        return;
    }
    const auto whole = orvella::wire::decode<SharedPages>(input, side);
    require(whole.has_value() && *whole == *held,
            "segments decode to another value than their bytes");
    require(orvella::wire::decode_over(*held, segments, side).has_value() && *held == *whole,
            "segments read over what they gave give another value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    for (const Side side : {Side::core, Side::shell}) {
        check_exact_reencoding(input, side);
        check_stable_reencoding(input, side);
        check_segments(input, side);
    }
    return 0;
}
