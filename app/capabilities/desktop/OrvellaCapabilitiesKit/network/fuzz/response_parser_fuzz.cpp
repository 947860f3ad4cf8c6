// Whatever the server's bytes and however they are cut into pieces, the response reader says the
// same: the same heads, body and end, never more body than it was given, and never a line past
// its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/response_parser.hpp"

namespace {

using orvella::capabilities::network::ResponseLimits;
using orvella::capabilities::network::ResponseParser;

struct Outcome {
    std::string heads;
    std::string body;
    std::string end;
    // Where a failure is noticed depends on the pieces; where a response ends does not.
    std::size_t taken = 0;
    bool operator==(const Outcome& o) const {
        const bool ended = end == "reusable" || end == "closing";
        return heads == o.heads && body == o.body && end == o.end && (!ended || taken == o.taken);
    }
};

constexpr ResponseLimits limits{.head_bytes = 512, .chunk_line_bytes = 32, .trailer_bytes = 64};

Outcome read(std::string_view bytes, std::size_t piece, bool body_expected) {
    ResponseParser parser(body_expected, limits);
    Outcome outcome;
    const auto take = [&](ResponseParser::Event event) {
        if (const auto* head = std::get_if<ResponseParser::Head>(&event)) {
            outcome.heads += std::to_string(head->head.status) + ";";
            for (const auto& [name, value] : head->head.headers) {
                if (name.size() + value.size() > limits.head_bytes) {
                    std::abort();
                }
                outcome.heads += name + ":" + value + ";";
            }
            return true;
        }
        if (const auto* body = std::get_if<ResponseParser::Body>(&event)) {
            outcome.body.append(body->bytes);
            return true;
        }
        if (const auto* end = std::get_if<ResponseParser::End>(&event)) {
            outcome.end = end->reusable ? "reusable" : "closing";
            return false;
        }
        if (const auto* failed = std::get_if<ResponseParser::Failed>(&event)) {
            outcome.end = failed->message;
            return false;
        }
        return true;
    };
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        auto input = bytes.substr(at, piece);
        const auto size = input.size();
        while (true) {
            auto event = parser.next(input);
            const bool need_more = std::holds_alternative<ResponseParser::NeedMore>(event);
            if (!take(std::move(event))) {
                outcome.taken += size - input.size();
                return outcome;
            }
            if (need_more) {
                break;
            }
        }
        outcome.taken += size;
    }
    take(parser.close());
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 13 + 1;
    const bool body_expected = (data[0] & 0x80) == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto whole = read(bytes, bytes.size() + 1, body_expected);
    const auto pieces = read(bytes, piece, body_expected);
    if (!(whole == pieces) || whole.body.size() > bytes.size() || whole.taken > bytes.size() ||
        whole.end.empty()) {
        std::abort();
    }
    return 0;
}
