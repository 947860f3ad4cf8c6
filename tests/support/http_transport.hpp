// The shell's part of one HTTP exchange, carried out for real: the reply as it arrived (any
// status), a failed transfer as an `io` error, an address other than plain "http://" as an
// invalid URL, and a body past what its endpoint can send as an `io` error, as the shell's
// executor refuses it.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/http/http.hpp"

namespace orvella::testing::support {

// An absolute "http://host:port/path?query" address cut where the request target begins.
struct HttpAddress {
    // "http://host:port"
    std::string origin;
    // "/path?query"
    std::string target;
};

std::optional<HttpAddress> http_address(const std::string& url);

effects::http::HttpResult perform_http(const effects::http::HttpRequest& request);

}  // namespace orvella::testing::support
