// The shell's part of an exchange: the request carried out over HTTP, the reply handed back as
// it arrived.
#include <httplib.h>

#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {

HttpResult Harness::perform(const HttpRequest& request) const {
    httplib::Client client("127.0.0.1", port_);
    // The shell's idle time-out; a loaded test machine may take seconds to answer.
    client.set_read_timeout(60, 0);
    client.set_write_timeout(60, 0);
    httplib::Request outgoing;
    outgoing.method = request.method;
    outgoing.path = request.url.substr(base_url().size());
    for (const auto& header : request.headers) {
        outgoing.headers.emplace(header.name, header.value);
    }
    outgoing.body.assign(request.body.begin(), request.body.end());
    const auto reply = client.send(outgoing);
    if (!reply) {
        return {HttpResult::Err{{effects::http::HttpError::Io{httplib::to_string(reply.error())}}}};
    }
    effects::http::HttpResponse response{static_cast<std::uint16_t>(reply->status), {}, {}};
    for (const auto& [name, value] : reply->headers) {
        response.headers.push_back({name, value});
    }
    response.body.assign(reply->body.begin(), reply->body.end());
    return {HttpResult::Ok{std::move(response)}};
}

}  // namespace orvella::devserver::testing
