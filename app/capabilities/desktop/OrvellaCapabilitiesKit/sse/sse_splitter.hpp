// Cuts an event stream's body into events: an event ends at a blank line, with lines ended by LF
// or CRLF. Each chunk holds the event's lines together with the blank line. Bytes before the
// first line of an event that are only blank lines are dropped; an unfinished event is held, up
// to a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orvella::capabilities::sse {

class SseSplitter {
  public:
    using Emit = std::function<bool(std::vector<std::uint8_t> chunk)>;

    explicit SseSplitter(std::size_t max_event_bytes) : max_event_bytes_(max_event_bytes) {}

    // Hands each completed event to `emit`, which returns false to stop at once (the stream was
    // cancelled meanwhile). False when an unfinished event would exceed the bound.
    bool feed(std::span<const std::uint8_t> bytes, const Emit& emit);

  private:
    std::size_t max_event_bytes_;
    std::vector<std::uint8_t> buffer_;
    // Where the current line starts in the buffer.
    std::size_t line_start_ = 0;
};

}  // namespace orvella::capabilities::sse
