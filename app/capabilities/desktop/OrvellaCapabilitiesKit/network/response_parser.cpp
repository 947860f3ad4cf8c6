/*
 * Turns response bytes into events with a state machine driven by next(): head lines are collected
 * until a blank one, head_complete() then picks how the body is framed, and the body states hand
 * out slices until End. A line that straddles two inputs waits in line_, and the counters keep the
 * limits across calls. next() returns one event at a time, so it has to be called again until it
 * answers NeedMore, End or Failed, even when the input is already empty. close() settles what the
 * connection's end means in the current state.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/response_parser.hpp"

#include <algorithm>
#include <optional>

namespace orvella::capabilities::network {
namespace {

enum class Line { complete, partial, overflow };

// ASCII only and independent of the locale, unlike std::tolower. Header names, connection options,
// codings and hex digits all go through it.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool is_token_char(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Refuses DEL and the control characters other than tab. The cast to unsigned keeps bytes from
// 0x80 up out of the first test, so text in UTF-8 passes.
bool is_field_value(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

// Calls `each` with every element of a comma-separated list, trimmed; empty ones are skipped.
template <typename Each>
void for_each_element(std::string_view list, Each each) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto element = trimmed(list.substr(0, comma));
        if (!element.empty()) {
            each(element);
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

// Digits only: a sign, a space or an empty text gives none. The length is checked first, which
// lets the loop multiply without an overflow test.
std::optional<std::uint64_t> decimal(std::string_view text) {
    // Nineteen digits always fit; no body is longer.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Reads the hex digits at the front, then allows only blanks or an extension opened by a
// semicolon. "1A;x=y" gives 1 * 16 + 10 = 26, while "1A x" and ";x" give none. Leading zeros count
// toward the digit limit.
std::optional<std::uint64_t> chunk_size(std::string_view line) {
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; digits < line.size(); ++digits) {
        const char c = lower(line[digits]);
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            break;
        }
        // Fifteen hex digits always fit; no chunk is longer.
        if (digits == 15) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    const auto rest = trimmed(line.substr(digits));
    if (digits == 0 || !(rest.empty() || rest.front() == ';') || !is_field_value(rest)) {
        return std::nullopt;
    }
    return value;
}

// Takes bytes of one line from `input` into `line` (without its LF or CR), counting them in
// `used` against `bound`.
Line collect_line(std::string_view& input, std::string& line, std::size_t& used,
                  std::size_t bound) {
    // The line end counts against the bound too: with a bound of 2, CR LF fits, but one more
    // character before it overflows. An overflow leaves the input, the line and the count
    // untouched.
    const auto lf = input.find('\n');
    const auto taken = lf == std::string_view::npos ? input.size() : lf + 1;
    if (used + taken > bound) {
        return Line::overflow;
    }
    used += taken;
    line.append(input.substr(0, lf == std::string_view::npos ? taken : lf));
    input.remove_prefix(taken);
    if (lf == std::string_view::npos) {
        return Line::partial;
    }
    // The CR may have come with an earlier slice, so it is looked for in the collected line and
    // not in this input. A bare LF ends a line as well.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return Line::complete;
}

}  // namespace

ResponseParser::ResponseParser(bool body_expected, ResponseLimits limits)
    : body_expected_(body_expected), limits_(limits) {}

ResponseParser::Event ResponseParser::fail(std::string message) {
    state_ = State::failed;
    failure_ = std::move(message);
    line_.clear();
    return Failed{failure_};
}

ResponseParser::Event ResponseParser::next(std::string_view& input) {
    while (true) {
        switch (state_) {
            case State::head: {
                if (input.empty()) {
                    return NeedMore{};
                }
                begun_ = true;
                // The count runs over the status line and the headers together, so the bound holds
                // for the whole head and not for each line.
                const auto line = collect_line(input, line_, head_used_, limits_.head_bytes);
                if (line == Line::overflow) {
                    return fail("response head too large");
                }
                if (line == Line::partial) {
                    return NeedMore{};
                }
                // line_ is emptied for the next line, and the temporary lives until the call
                // returns, so the view passed in stays valid. NeedMore here only says that the
                // head goes on: the loop then looks at the rest of the input.
                auto event = take_head_line(std::exchange(line_, {}));
                if (!std::holds_alternative<NeedMore>(event)) {
                    return event;
                }
                break;
            }
            case State::length_body:
            case State::chunk_data: {
                // Tested before the input is, so a body of length 0, or one just read in full,
                // ends without waiting for a byte that may never come. A finished chunk still has
                // its own line end to pass.
                if (remaining_ == 0) {
                    if (state_ == State::length_body) {
                        state_ = State::done;
                        return End{keep_alive_};
                    }
                    state_ = State::chunk_end;
                    break;
                }
                if (input.empty()) {
                    return NeedMore{};
                }
                // The minimum is taken in 64 bits and fits size_t, being no larger than the input.
                // With 10 bytes remaining and 4 in the input, 4 go out and 6 remain.
                const auto n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, input.size()));
                remaining_ -= n;
                const Body body{input.substr(0, n)};
                input.remove_prefix(n);
                return body;
            }
            case State::close_body: {
                if (input.empty()) {
                    return NeedMore{};
                }
                // No byte ends this body; its End comes from close().
                const Body body{input};
                input = {};
                return body;
            }
            case State::chunk_line:
            case State::chunk_end: {
                if (input.empty()) {
                    return NeedMore{};
                }
                // Until its LF arrives, a line has used exactly what line_ holds, so no counter
                // has to be reset between chunks. A chunk's end is allowed 2 bytes, just enough
                // for CR LF even when they arrive apart.
                auto used = line_.size();
                const auto bound = state_ == State::chunk_line ? limits_.chunk_line_bytes : 2;
                const auto line = collect_line(input, line_, used, bound);
                if (line == Line::overflow) {
                    return fail(state_ == State::chunk_line ? "chunk size line too long"
                                                            : "invalid chunk end");
                }
                if (line == Line::partial) {
                    return NeedMore{};
                }
                const auto text = std::exchange(line_, {});
                if (state_ == State::chunk_end) {
                    if (!text.empty()) {
                        return fail("invalid chunk end");
                    }
                    state_ = State::chunk_line;
                    break;
                }
                const auto size = chunk_size(text);
                if (!size) {
                    return fail("invalid chunk size");
                }
                remaining_ = *size;
                // A chunk of size 0 is the last one and carries no data or chunk end, only the
                // trailers and their closing blank line.
                state_ = *size == 0 ? State::trailers : State::chunk_data;
                break;
            }
            case State::trailers: {
                if (input.empty()) {
                    return NeedMore{};
                }
                const auto line = collect_line(input, line_, trailer_used_, limits_.trailer_bytes);
                if (line == Line::overflow) {
                    return fail("response trailers too large");
                }
                if (line == Line::partial) {
                    return NeedMore{};
                }
                // Trailers carry nothing this client reads.
                if (std::exchange(line_, {}).empty()) {
                    state_ = State::done;
                    return End{keep_alive_};
                }
                break;
            }
            case State::done:
                return End{keep_alive_};
            case State::failed:
                return Failed{failure_};
        }
    }
}

// A body that runs to the close is complete here, and a response already ended stays ended.
// Clearing keep_alive_ makes later calls of next() report the connection as not reusable too. A
// framed body that has not reached its End is a failure.
ResponseParser::Event ResponseParser::close() {
    switch (state_) {
        case State::head:
            return fail(begun_ ? "response head cut short" : "closed before a response");
        case State::close_body:
        case State::done:
            state_ = State::done;
            keep_alive_ = false;
            return End{false};
        case State::failed:
            return Failed{failure_};
        default:
            return fail("response cut short");
    }
}

// Answers NeedMore for an accepted line, Failed for a bad one, and Head once the blank line
// completes a final response. "HTTP/1.1 200" is 12 characters long, so the length test must come
// before the fixed positions are read.
ResponseParser::Event ResponseParser::take_head_line(std::string_view line) {
    if (!status_seen_) {
        // HTTP/1.x SP 3DIGIT [SP reason]
        if (line.size() < 12 || !line.starts_with("HTTP/1.") || line[7] < '0' || line[7] > '9' ||
            line[8] != ' ' || (line.size() > 12 && line[12] != ' ') ||
            !is_field_value(line.substr(12))) {
            return fail("not an HTTP/1.1 response");
        }
        const auto code = decimal(line.substr(9, 3));
        if (!code || *code < 100) {
            return fail("not an HTTP/1.1 response");
        }
        status_seen_ = true;
        head_.status = static_cast<std::uint16_t>(*code);
        // HTTP/1.1 keeps connections open by default; a 1.0 server has to say keep-alive, which
        // head_complete() takes into account.
        keep_alive_ = line[7] != '0';
        return NeedMore{};
    }
    if (line.empty()) {
        return head_complete();
    }
    if (is_space(line.front())) {
        // A folded line continues the previous value.
        if (head_.headers.empty() || !is_field_value(line)) {
            return fail("invalid response header");
        }
        head_.headers.back().second.append(" ").append(trimmed(line));
        return NeedMore{};
    }
    // Only the first colon divides the line, so a value may hold more of them. A blank before the
    // colon is no token character and fails the header.
    const auto colon = line.find(':');
    const auto name = line.substr(0, colon);
    if (colon == std::string_view::npos || name.empty() ||
        !std::all_of(name.begin(), name.end(), is_token_char) ||
        !is_field_value(line.substr(colon + 1))) {
        return fail("invalid response header");
    }
    head_.headers.emplace_back(std::string(name), std::string(trimmed(line.substr(colon + 1))));
    return NeedMore{};
}

ResponseParser::Event ResponseParser::head_complete() {
    const auto status = head_.status;
    if (status == 101) {
        return fail("unexpected protocol switch");
    }
    // The next status line sets keep_alive_ anew, and the byte count starts over, so the following
    // head has the full bound to itself.
    if (status < 200) {
        // An interim response: the final one follows on the same connection.
        head_ = {};
        status_seen_ = false;
        head_used_ = 0;
        return NeedMore{};
    }
    std::vector<std::string> codings;
    std::optional<std::uint64_t> length;
    bool length_seen = false;
    bool length_valid = true;
    bool close = false;
    bool keep = false;
    for (const auto& [name, value] : head_.headers) {
        if (same_name(name, "connection")) {
            for_each_element(value, [&](std::string_view option) {
                close = close || same_name(option, "close");
                keep = keep || same_name(option, "keep-alive");
            });
        } else if (same_name(name, "transfer-encoding")) {
            for_each_element(value, [&](std::string_view coding) { codings.emplace_back(coding); });
        } else if (same_name(name, "content-length")) {
            length_seen = true;
            // Repeated lengths must agree: "5, 5" or two headers of 5 give 5, while "5, 6" clears
            // length_valid for good. A header without any element leaves the length unset, which
            // fails below.
            for_each_element(value, [&](std::string_view element) {
                const auto parsed = decimal(element);
                length_valid = length_valid && parsed && (!length || *length == *parsed);
                length = parsed;
            });
        }
    }
    // A close option wins over keep-alive when both are present.
    keep_alive_ = !close && (keep_alive_ || keep);
    // Tested before the framing headers, because a reply to HEAD may state the length a GET would
    // have had. Length framing with nothing remaining makes the next call answer End.
    if (!body_expected_ || status == 204 || status == 304) {
        state_ = State::length_body;
        remaining_ = 0;
    } else if (!codings.empty()) {
        // A length beside a coding may have framed the body differently for someone on the way.
        keep_alive_ = keep_alive_ && !length_seen;
        // The last coding decides: "gzip, chunked" is read as chunks, while "chunked, gzip" runs
        // to the close.
        if (same_name(codings.back(), "chunked")) {
            state_ = State::chunk_line;
        } else {
            state_ = State::close_body;
            keep_alive_ = false;
        }
    } else if (length_seen) {
        if (!length_valid || !length) {
            return fail("invalid Content-Length");
        }
        state_ = State::length_body;
        remaining_ = *length;
    } else {
        state_ = State::close_body;
        keep_alive_ = false;
    }
    return Head{std::move(head_)};
}

}  // namespace orvella::capabilities::network
