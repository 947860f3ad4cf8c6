// Reads a whole response through the parser as a connection would, its bytes cut into slices of
// a given size: what the parser said, for tests and the fuzzer to compare.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/response_parser.hpp"

namespace orvella::capabilities::network::testing {

struct ResponseReading {
    std::vector<ResponseHead> heads;
    std::string body;
    // Set once the response ended: whether its connection may be reused.
    std::optional<bool> reusable;
    std::string failure;
    // Bytes taken before the end or the failure.
    std::size_t taken = 0;
};

// Feeds `bytes` in slices of `slice` bytes; the connection closes after them if `closes`.
inline ResponseReading read_response(std::string_view bytes, std::size_t slice, bool closes,
                                     bool body_expected = true, ResponseLimits limits = {}) {
    ResponseParser parser(body_expected, limits);
    ResponseReading reading;
    // False once the response ended or failed.
    const auto take = [&](ResponseParser::Event event) {
        if (auto* head = std::get_if<ResponseParser::Head>(&event)) {
            reading.heads.push_back(std::move(head->head));
        } else if (const auto* body = std::get_if<ResponseParser::Body>(&event)) {
            reading.body.append(body->bytes);
        } else if (const auto* end = std::get_if<ResponseParser::End>(&event)) {
            reading.reusable = end->reusable;
            return false;
        } else if (const auto* failure = std::get_if<ResponseParser::Failed>(&event)) {
            reading.failure = failure->message;
            return false;
        }
        return true;
    };
    for (std::size_t at = 0; at < bytes.size(); at += slice) {
        auto input = bytes.substr(at, slice);
        const auto size = input.size();
        while (true) {
            auto event = parser.next(input);
            const bool need_more = std::holds_alternative<ResponseParser::NeedMore>(event);
            if (!take(std::move(event))) {
                reading.taken += size - input.size();
                return reading;
            }
            if (need_more) {
                break;
            }
        }
        reading.taken += size;
    }
    if (closes) {
        take(parser.close());
    }
    return reading;
}

}  // namespace orvella::capabilities::network::testing
