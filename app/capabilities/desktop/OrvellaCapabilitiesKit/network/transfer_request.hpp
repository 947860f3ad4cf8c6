// What one HTTP exchange sends.
#pragma once

#include <QUrl>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/http/http.hpp"

namespace orvella::capabilities::network {

// Transfer holds this by value, so method, headers and body are still there for a redirect or
// second send.
struct TransferRequest {
    std::string method;
    QUrl url;
    std::vector<effects::http::HttpHeader> headers;
    std::vector<std::uint8_t> body;
};

}  // namespace orvella::capabilities::network
