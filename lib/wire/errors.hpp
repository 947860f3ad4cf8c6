// The two halves of the byte interface and the errors their codecs report.
#pragma once

#include <string>

namespace orvella::wire {

// Which half's rules a codec applies. The core ignores bytes after a complete value and accepts
// any length the input can hold; the shell rejects trailing bytes and lengths of 2^31 or more,
// and reports errors with the shell's fixed texts.
enum class Side { core, shell };

struct EncodeError {
    std::string message;
    friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

struct DecodeError {
    std::string message;
    friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

}  // namespace orvella::wire
