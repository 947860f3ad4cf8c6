// The bytes of one HTTP/1.1 request: request line, headers and body.
#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/endpoint.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer_request.hpp"

namespace orvella::capabilities::network {

// Names that differ only in case are one header whose values are joined in list order; the
// framing headers are this client's own. None where the method or a header cannot be sent as it
// stands (a line end in a value, say).
std::optional<QByteArray> request_message(const TransferRequest& request, const Endpoint& endpoint);

bool same_header_name(std::string_view a, std::string_view b);

}  // namespace orvella::capabilities::network
