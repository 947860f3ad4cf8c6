// Reads a request's body whatever its framing, under one cap: a declared length, the chunked
// coding, or neither (then there is no body, as HTTP/1.1 says, and nothing is waited for).
#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>

#include "server/http/connection_stream.hpp"

namespace orvella::devserver::http {

struct BodyRead {
    enum class Outcome { Read, TooLarge, Malformed, TimedOut };
    Outcome outcome = Outcome::Read;
    std::string body;
    // Why a malformed body was refused.
    std::string why;
};

BodyRead read_body(ConnectionStream& stream, const httplib::Request& head,
                   std::uint64_t most_bytes);

}  // namespace orvella::devserver::http
