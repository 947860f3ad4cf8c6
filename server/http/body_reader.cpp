/*
 * Turns the bytes after a request's head into one body string. read_body picks the framing from
 * the headers and hands over to a Reader, which pulls from the ConnectionStream until the declared
 * length, or the zero-sized chunk and its trailer, is complete. After an outcome other than Read
 * the stream may stand in the middle of a body, so its next bytes cannot be taken for a new
 * request.
 */
#include "server/http/body_reader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvella::devserver::http {

namespace {

using Outcome = BodyRead::Outcome;

// A chunk's size line or a trailer line; no client needs more.
constexpr std::size_t longest_line = 1024;
constexpr std::size_t most_trailer_lines = 64;

std::string lower_trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class Reader {
  public:
    Reader(ConnectionStream& stream, std::uint64_t most_bytes)
        : stream_(stream), most_bytes_(most_bytes) {}

    BodyRead with_length(const std::string& declared) {
        std::uint64_t length = 0;
        const auto end = declared.data() + declared.size();
        const auto [stop, error] = std::from_chars(declared.data(), end, length);
        // from_chars stops quietly at the first character it cannot use, so "12x" yields 12 with
        // stop short of the end; a number beyond 64 bits comes back as an error.
        if (declared.empty() || error != std::errc() || stop != end) {
            return malformed("the Content-Length is not a decimal number");
        }
        // Compared before the resize, so a declared length above the cap allocates nothing.
        if (length > most_bytes_) {
            return {Outcome::TooLarge, {}, {}};
        }
        BodyRead read;
        read.body.resize(static_cast<std::size_t>(length));
        if (!exactly(read.body.data(), read.body.size())) {
            return failed("the body ended before its Content-Length");
        }
        return read;
    }

    BodyRead chunked() {
        BodyRead read;
        for (;;) {
            std::string line;
            if (!next_line(line)) {
                return failed("a chunk's size line is missing or too long");
            }
            const auto size_text = lower_trimmed(line.substr(0, line.find(';')));
            std::uint64_t size = 0;
            const auto end = size_text.data() + size_text.size();
            const auto [stop, error] = std::from_chars(size_text.data(), end, size, 16);
            if (size_text.empty() || error != std::errc() || stop != end) {
                return malformed("a chunk's size is not a hexadecimal number");
            }
            if (size == 0) {
                return trailers(std::move(read));
            }
            // The body held so far never exceeds the cap, so this subtraction cannot wrap, while
            // adding size to its length could. With a cap of 100 and 90 bytes held, a chunk size
            // of "14" (20 bytes) is over the 10 left.
            if (size > most_bytes_ - read.body.size()) {
                return {Outcome::TooLarge, {}, {}};
            }
            const auto at = read.body.size();
            read.body.resize(at + static_cast<std::size_t>(size));
            std::string ending;
            // The line end after the data belongs to the chunk. A chunk of size 3 sent as "abcd"
            // leaves "d" in ending, which is refused below.
            if (!exactly(read.body.data() + at, static_cast<std::size_t>(size)) ||
                !next_line(ending)) {
                return failed("a chunk ended early");
            }
            if (!ending.empty()) {
                return malformed("a chunk is longer than its size");
            }
        }
    }

  private:
    BodyRead trailers(BodyRead read) {
        // The blank closing line counts too, so at most 63 trailer lines fit; their contents are
        // dropped.
        for (std::size_t count = 0; count < most_trailer_lines; ++count) {
            std::string line;
            if (!next_line(line)) {
                return failed("the chunked body's trailer is malformed");
            }
            if (line.empty()) {
                return read;
            }
        }
        return malformed("the chunked body's trailer is too long");
    }

    bool exactly(char* into, std::size_t size) {
        // A read may deliver fewer bytes than asked, hence the loop; a size of 0 succeeds without
        // touching the stream.
        for (std::size_t done = 0; done < size;) {
            const auto count = stream_.read(into + done, size - done);
            if (count <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(count);
        }
        return true;
    }

    // A line ended by CRLF (or LF), without its ending.
    bool next_line(std::string& line) {
        // A CR counts until it is stripped: 1024 bytes before the LF, CR included, still pass.
        for (char byte = 0; line.size() <= longest_line;) {
            if (stream_.read(&byte, 1) != 1) {
                return false;
            }
            if (byte == '\n') {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                return true;
            }
            line += byte;
        }
        return false;
    }

    BodyRead malformed(std::string why) const { return {Outcome::Malformed, {}, std::move(why)}; }
    BodyRead failed(std::string why) const {
        // A failed read looks the same whether the peer left or the deadline passed; the stream's
        // flag tells them apart.
        return stream_.timed_out() ? BodyRead{Outcome::TimedOut, {}, {}}
                                   : malformed(std::move(why));
    }

    ConnectionStream& stream_;
    const std::uint64_t most_bytes_;
};

}  // namespace

BodyRead read_body(ConnectionStream& stream, const httplib::Request& head,
                   std::uint64_t most_bytes) {
    const auto lengths = head.get_header_value_count("Content-Length");
    const auto codings = head.get_header_value_count("Transfer-Encoding");
    Reader reader(stream, most_bytes);
    // Two declarations could put the body's end in different places, and the remainder would be
    // read as the next request. Even two equal lengths are refused.
    if (lengths > 1 || codings > 1 || (lengths > 0 && codings > 0)) {
        return {Outcome::Malformed, {}, "the body's length is declared more than once"};
    }
    if (codings > 0) {
        if (lower_trimmed(head.get_header_value("Transfer-Encoding")) != "chunked") {
            return {Outcome::Malformed, {}, "the only transfer coding understood is chunked"};
        }
        return reader.chunked();
    }
    if (lengths > 0) {
        return reader.with_length(head.get_header_value("Content-Length"));
    }
    return {};
}

}  // namespace orvella::devserver::http
