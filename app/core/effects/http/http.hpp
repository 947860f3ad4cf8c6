// The HTTP capability: one exchange with the server per request, performed by the shell and
// answered with one result. A status of the server is never an error here: `ok` carries every
// reply that arrived, and the core classifies statuses itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/answer_of.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::http {

// Whether the session waits on the reply. The shell logs it and treats both alike.
enum class ResponseDependency : std::uint32_t { Required, Independent };

// A name may occur more than once; lists keep their entries in order.
struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct HttpRequest {
    // Upper case: "GET", "POST", "PUT" or "DELETE".
    std::string method;
    // Absolute: the base address, the endpoint's path and its query.
    std::string url;
    std::vector<HttpHeader> headers;
    // Sent unchanged; empty means no body.
    std::vector<std::uint8_t> body;
    friend bool operator==(const HttpRequest&, const HttpRequest&) = default;
};

struct HttpEffect {
    HttpRequest request;
    ResponseDependency response_dependency = ResponseDependency::Required;
    friend bool operator==(const HttpEffect&, const HttpEffect&) = default;
};

struct HttpResponse {
    std::uint16_t status = 0;
    // In no particular order; readers look fields up by name.
    std::vector<HttpHeader> headers;
    std::vector<std::uint8_t> body;
    friend bool operator==(const HttpResponse&, const HttpResponse&) = default;
};

// Why no HTTP answer was obtained.
struct HttpError {
    // The address did not parse; the shell sends "Invalid URL".
    struct Url {
        std::string message;
        friend bool operator==(const Url&, const Url&) = default;
    };
    // The transfer failed, or the answer was not an HTTP response.
    struct Io {
        std::string message;
        friend bool operator==(const Io&, const Io&) = default;
    };
    struct Timeout {
        friend bool operator==(const Timeout&, const Timeout&) = default;
    };
    Variant<Url, Io, Timeout> value;
    friend bool operator==(const HttpError&, const HttpError&) = default;
};

struct HttpResult {
    struct Ok {
        HttpResponse response;
        friend bool operator==(const Ok&, const Ok&) = default;
    };
    struct Err {
        HttpError error;
        friend bool operator==(const Err&, const Err&) = default;
    };
    Variant<Ok, Err> value;
    friend bool operator==(const HttpResult&, const HttpResult&) = default;
};

}  // namespace orvella::effects::http

ORVELLA_EFFECT_ANSWER(orvella::effects::http::HttpEffect, orvella::effects::http::HttpResult);

ORVELLA_WIRE_ENUM(orvella::effects::http::ResponseDependency, "ResponseDependency", Required,
                  Independent);
ORVELLA_WIRE_VARIANT(orvella::effects::http::HttpError, "HttpError", 3, url, io, timeout);
ORVELLA_WIRE_VARIANT(orvella::effects::http::HttpResult, "HttpResult", 2, ok, err);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::http::HttpError);
ORVELLA_WIRE_DECLARE(orvella::effects::http::HttpEffect);
ORVELLA_WIRE_DECLARE(orvella::effects::http::HttpResult);
