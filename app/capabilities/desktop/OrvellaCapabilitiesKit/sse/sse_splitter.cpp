/*
 * Gathers bytes until a blank line completes an event, then passes the event on whole. The buffer
 * and the start of the current line last from one feed to the next, so it does not matter where
 * packets are cut.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_splitter.hpp"

#include <utility>

namespace orvella::capabilities::sse {

bool SseSplitter::feed(std::span<const std::uint8_t> bytes, const Emit& emit) {
    if (refused_) {
        return false;
    }
    for (const auto byte : bytes) {
        buffer_.push_back(byte);
        if (buffer_.size() - line_start_ > bounds_.max_line_bytes) {
            return refuse();
        }
        if (byte != '\n') {
            if (buffer_.size() > bounds_.max_event_bytes) {
                return refuse();
            }
            continue;
        }
        const auto line_length = buffer_.size() - 1 - line_start_;
        // After "a\n" the line starts at 2; a further "\n" makes the length 3 - 1 - 2 = 0, which
        // is blank. A lone "\r" before the line feed counts as blank too.
        const bool blank = line_length == 0 || (line_length == 1 && buffer_[line_start_] == '\r');
        if (!blank) {
            line_start_ = buffer_.size();
        } else if (line_start_ == 0) {
            // A blank line with no event before it.
            buffer_.clear();
        } else {
            line_start_ = 0;
            if (!emit(std::exchange(buffer_, {}))) {
                // Stopping on request is no refusal; the rest of these bytes is dropped.
                return true;
            }
        }
        if (buffer_.size() > bounds_.max_event_bytes) {
            return refuse();
        }
    }
    return true;
}

bool SseSplitter::refuse() {
    refused_ = true;
    line_start_ = 0;
    // Swapping frees the memory, which clear() would keep.
    std::vector<std::uint8_t>().swap(buffer_);
    return false;
}

}  // namespace orvella::capabilities::sse
