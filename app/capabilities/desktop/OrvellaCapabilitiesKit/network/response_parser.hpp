// Reads one HTTP/1.1 response as its bytes arrive, in whatever slices: the head, then the body
// framed by Content-Length, chunked coding or the connection's close. It holds nothing of the
// body and at most a bounded line of everything else, so a hostile server cannot make it grow: a
// head, a chunk-size line or trailers past their bound end the response as a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvella::capabilities::network {

struct ResponseLimits {
    std::size_t head_bytes = 64 * 1024;
    std::size_t chunk_line_bytes = 1024;
    std::size_t trailer_bytes = 16 * 1024;
};

struct ResponseHead {
    std::uint16_t status = 0;
    // As the server wrote them, in order.
    std::vector<std::pair<std::string, std::string>> headers;

    bool operator==(const ResponseHead&) const = default;
};

class ResponseParser {
  public:
    // More bytes are needed before anything else can be said.
    struct NeedMore {
        bool operator==(const NeedMore&) const = default;
    };
    struct Head {
        ResponseHead head;
        bool operator==(const Head&) const = default;
    };
    // A slice of the body, a view into the input given to next().
    struct Body {
        std::string_view bytes;
        bool operator==(const Body&) const = default;
    };
    struct End {
        // Whether the connection may carry another request: the server kept it open and the
        // body's end was framed, not the connection's close.
        bool reusable;
        bool operator==(const End&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    using Event = std::variant<NeedMore, Head, Body, End, Failed>;

    // `body_expected` is false for the reply to a HEAD request, which has none whatever it says.
    explicit ResponseParser(bool body_expected = true, ResponseLimits limits = {});

    // Takes bytes from the front of `input` up to the next event. After End or Failed it takes
    // nothing more and says so again.
    Event next(std::string_view& input);
    // The connection closed: the end of a body that runs to the close, otherwise a failure.
    Event close();
    // Whether any byte of a response has arrived.
    bool begun() const { return begun_; }

  private:
    enum class State {
        head,
        length_body,
        close_body,
        chunk_line,
        chunk_data,
        chunk_end,
        trailers,
        done,
        failed
    };

    Event take_head_line(std::string_view line);
    Event head_complete();
    Event fail(std::string message);

    bool body_expected_;
    ResponseLimits limits_;
    State state_ = State::head;
    bool begun_ = false;
    bool status_seen_ = false;
    bool keep_alive_ = true;
    std::size_t head_used_ = 0;
    std::size_t trailer_used_ = 0;
    std::uint64_t remaining_ = 0;
    std::string line_;
    ResponseHead head_;
    std::string failure_;
};

}  // namespace orvella::capabilities::network
