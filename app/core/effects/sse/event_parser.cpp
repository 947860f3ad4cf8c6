/*
 * Checks that a chunk is UTF-8, drops a leading byte order mark, then cuts the text into lines and
 * feeds them one at a time to a Dispatcher, which gathers fields until a blank line turns them
 * into a message. The messages are moved out at the end, and fields still waiting for their blank
 * line go away with the Dispatcher. The check covers the whole chunk before a line is read, so one
 * bad byte also costs the complete events ahead of it.
 */
#include "app/core/effects/sse/event_parser.hpp"

#include <string_view>

namespace orvella::effects::sse {

namespace {

bool is_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are refused here and the
        // overlong test below needs lengths 3 and 4 only.
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            point = byte & 0x1Fu;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            point = byte & 0x0Fu;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            point = byte & 0x07u;
        } else {
            return false;
        }
        // A character cut off by the end of the text fails the whole chunk.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        // ED A0 80 has well-formed continuation bytes but yields 0xD800, a surrogate, so it is
        // refused here.
        if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The events being gathered between two blank lines.
class Dispatcher {
  public:
    void line(std::string_view line) {
        if (line.empty()) {
            dispatch();
            return;
        }
        if (line.front() == ':') {
            return;
        }
        const auto colon = line.find(':');
        // Without a colon the count is npos, so the whole line is the field name and its value is
        // empty.
        const std::string_view field = line.substr(0, colon);
        std::string_view value =
            colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        // Only one space goes: "data:  b" keeps " b".
        if (value.starts_with(' ')) {
            value.remove_prefix(1);
        }
        if (field == "data") {
            data_.append(value);
            data_.push_back('\n');
            has_data_ = true;
        } else if (field == "event") {
            event_ = value;
        }
        // "id", "retry" and unknown fields change nothing the core reads.
    }

    std::vector<SseMessage> take() && { return std::move(messages_); }

  private:
    void dispatch() {
        if (has_data_) {
            // Each data line added a line feed, so has_data_ guarantees there is one to remove.
            data_.pop_back();
            messages_.push_back({event_.empty() ? "message" : std::move(event_), std::move(data_)});
        }
        // The strings may have been moved from, and an event name without data must not leak into
        // the next event.
        data_.clear();
        event_.clear();
        has_data_ = false;
    }

    std::string event_;
    std::string data_;
    bool has_data_ = false;
    std::vector<SseMessage> messages_;
};

}  // namespace

Result<std::vector<SseMessage>, std::string> parse_chunk(std::span<const std::uint8_t> chunk) {
    std::string_view text(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    if (!is_utf8(text)) {
        return Unexpected(std::string("stream text is not valid UTF-8"));
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Dispatcher dispatcher;
    while (true) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            // An unterminated last line belongs to an event this chunk does not complete.
            break;
        }
        dispatcher.line(text.substr(0, end));
        // CR LF must count as one ending; taken singly, the LF would read as a blank line and
        // dispatch too early.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return std::move(dispatcher).take();
}

}  // namespace orvella::effects::sse
