/*
 * Splits the address with `http_address`, sends one blocking request through httplib and converts
 * the outcome to an `HttpResult`. Two callbacks enforce the size bound while the reply arrives and
 * share the `refused` flag with the code after send, which must look at it before the reply
 * itself.
 */
#include "tests/support/http_transport.hpp"

#include <httplib.h>
#include <malloc.h>

#include <vector>

#include "app/core/effects/http/reply_bounds.hpp"

namespace orvella::testing::support {

using effects::http::HttpError;
using effects::http::HttpResult;

namespace {

// The shell's idle time-out; a loaded test machine may take seconds to answer.
constexpr time_t idle_seconds = 60;

}  // namespace

std::optional<HttpAddress> http_address(const std::string& url) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) {
        return std::nullopt;
    }
    const auto slash = url.find('/', scheme.size());
    if (slash == scheme.size()) {
        return std::nullopt;
    }
    if (slash == std::string::npos) {
        return HttpAddress{url, "/"};
    }
    return HttpAddress{url.substr(0, slash), url.substr(slash)};
}

HttpResult perform_http(const effects::http::HttpRequest& request) {
    const auto address = http_address(request.url);
    if (!address) {
        return {HttpResult::Err{{HttpError::Url{"Invalid URL"}}}};
    }
    httplib::Client client(address->origin);
    client.set_read_timeout(idle_seconds, 0);
    client.set_write_timeout(idle_seconds, 0);
    httplib::Request outgoing;
    outgoing.method = request.method;
    outgoing.path = address->target;
    for (const auto& header : request.headers) {
        outgoing.headers.emplace(header.name, header.value);
    }
    outgoing.body.assign(request.body.begin(), request.body.end());
    // Bounded as the shell's executor bounds it: refused at an announced length past the bound
    // before any body is read, or as soon as the body read passes it, keeping none of it.
    const auto bound = effects::http::bounds::largest_reply_bytes(request);
    std::vector<std::uint8_t> body;
    bool refused = false;
    outgoing.response_handler = [&refused, bound](const httplib::Response& reply) {
        // A reply without the header reads as 0 and passes here, which leaves the bound to the
        // content receiver.
        const auto announced = reply.get_header_value<std::uint64_t>("Content-Length");
        refused = announced > bound;
        return !refused;
    };
    outgoing.content_receiver = [&body, &refused, bound](const char* data, std::size_t length,
                                                         std::uint64_t, std::uint64_t) {
        // Tested before the bytes are added, so `body` never grows past the bound. With a bound of
        // 100 and 90 bytes held, 10 more are taken and 11 are refused.
        if (body.size() + length > bound) {
            refused = true;
            return false;
        }
        body.insert(body.end(), data, data + length);
        return true;
    };
    const auto reply = client.send(outgoing);
    // A callback that returned false also makes send fail, so this comes first; otherwise the
    // caller would get the cancellation as the error.
    if (refused) {
        // Swapping with an empty vector gives up the capacity, which clear() would keep, and
        // malloc_trim then hands free heap memory back to the system.
        std::vector<std::uint8_t>().swap(body);
        malloc_trim(0);
        return {HttpResult::Err{{HttpError::Io{"response body too large"}}}};
    }
    if (!reply) {
        return {HttpResult::Err{{HttpError::Io{httplib::to_string(reply.error())}}}};
    }
    effects::http::HttpResponse response{static_cast<std::uint16_t>(reply->status), {}, {}};
    for (const auto& [name, value] : reply->headers) {
        response.headers.push_back({name, value});
    }
    // A 404 or 500 ends up here too: only a transfer that failed or was refused is an `Err`.
    response.body = std::move(body);
    return {HttpResult::Ok{std::move(response)}};
}

}  // namespace orvella::testing::support
