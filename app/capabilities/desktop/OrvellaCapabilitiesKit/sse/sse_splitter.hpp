// Cuts an event stream's body into events: an event ends at a blank line, with lines ended by LF
// or CRLF. Each chunk holds the event's lines together with the blank line. Bytes before the
// first line of an event that are only blank lines are dropped; an unfinished event is held, up
// to the bounds of one line and of one event, and given up whole past either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orvella::capabilities::sse {

struct SseBounds {
    // Of one line, its line end included.
    std::size_t max_line_bytes;
    std::size_t max_event_bytes;
};

class SseSplitter {
  public:
    using Emit = std::function<bool(std::vector<std::uint8_t> chunk)>;

    explicit SseSplitter(SseBounds bounds) : bounds_(bounds) {}

    // Hands each completed event to `emit`, which returns false to stop at once (the stream was
    // cancelled meanwhile). False when an unfinished line or event would exceed its bound; the
    // bytes held are released then, and the splitter takes nothing more.
    bool feed(std::span<const std::uint8_t> bytes, const Emit& emit);

  private:
    bool refuse();

    SseBounds bounds_;
    std::vector<std::uint8_t> buffer_;
    // Where the current line starts in the buffer.
    std::size_t line_start_ = 0;
    bool refused_ = false;
};

}  // namespace orvella::capabilities::sse
