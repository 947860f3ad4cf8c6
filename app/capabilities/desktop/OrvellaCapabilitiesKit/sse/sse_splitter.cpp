#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_splitter.hpp"

#include <utility>

namespace orvella::capabilities::sse {

bool SseSplitter::feed(std::span<const std::uint8_t> bytes, const Emit& emit) {
    for (const auto byte : bytes) {
        buffer_.push_back(byte);
        if (byte != '\n') {
            if (buffer_.size() > max_event_bytes_) {
                return false;
            }
            continue;
        }
        const auto line_length = buffer_.size() - 1 - line_start_;
        const bool blank = line_length == 0 || (line_length == 1 && buffer_[line_start_] == '\r');
        if (!blank) {
            line_start_ = buffer_.size();
        } else if (line_start_ == 0) {
            // A blank line with no event before it.
            buffer_.clear();
        } else {
            line_start_ = 0;
            if (!emit(std::exchange(buffer_, {}))) {
                return true;
            }
        }
        if (buffer_.size() > max_event_bytes_) {
            return false;
        }
    }
    return true;
}

}  // namespace orvella::capabilities::sse
