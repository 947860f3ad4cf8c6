// A run of an encoding's bytes, as an encoding written in segments hands them out (see
// lib/wire/segments.hpp): the bytes a shared value's encoding keeps, referred to where they lie, or
// bytes written for that encoding alone.
#pragma once

#include <cstdint>
#include <span>

namespace orvella::wire {

struct Segment {
    std::span<const std::uint8_t> bytes;
    // Names a shared value's kept bytes: no other bytes get it while the process lives, so a reader
    // that decoded a value from them knows them again by it. 0 for bytes of one encoding alone.
    std::uint64_t serial = 0;
};

// A serial that no bytes had before.
std::uint64_t new_segment_serial();

}  // namespace orvella::wire
