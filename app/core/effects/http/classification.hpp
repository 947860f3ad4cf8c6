// Turns every server reply into its body or one CloudError. Pure functions: nothing is kept,
// nothing fails, and the same reply always gives the same outcome. A body that cannot be read only
// changes which class is chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/http.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::http::command {

using Body = std::vector<std::uint8_t>;

// A header of the reply exactly as the shell reported it.
using ReplyHeader = HttpHeader;

// A reply as the shell reported it: any status, the headers in the shell's order, the body.
struct HttpReply {
    std::uint16_t status = 0;
    std::vector<ReplyHeader> headers;
    Body body;
};

// The failures of the HTTP runtime: the shell's three transport failures and four of its own.
struct HttpRuntimeError {
    struct Url {
        std::string message;
    };
    struct Io {
        std::string message;
    };
    struct Timeout {};
    struct Status {
        std::uint16_t status = 0;
        std::string message;
        std::vector<ReplyHeader> headers;
        std::optional<Body> body;
    };
    struct Json {
        std::string message;
    };
    struct BodyAlreadyTaken {};
    struct InvalidStatusCode {
        std::uint16_t status = 0;
    };
    Variant<Url, Io, Timeout, Status, Json, BodyAlreadyTaken, InvalidStatusCode> value;
};

// The body of a reply whose status is 100 to 399 or 600 to 999, moved out; the failure otherwise.
Result<Body, types::CloudError> classify_reply(HttpReply reply);

types::CloudError to_cloud_error(HttpRuntimeError error);

// The class of a failed status (400 to 599); the body is read for 401, 403, 409 and 429 only.
types::CloudError to_cloud_http_error(std::uint16_t status, std::string message,
                                      std::optional<std::uint64_t> retry_after_seconds,
                                      std::optional<std::span<const std::uint8_t>> body);

std::optional<api::auth::authentication::ClientAuthenticationError> parse_auth_rejection_body(
    std::optional<std::span<const std::uint8_t>> body);

types::CloudConflict parse_conflict_body(std::optional<std::span<const std::uint8_t>> body,
                                         std::string message);

// The first valid "retry-after" header (name in any case) as whole seconds: an optional "+" and
// decimal digits, within 64 bits; any other form gives nothing.
std::optional<std::uint64_t> retry_after_hint(std::span<const ReplyHeader> headers);

// The code, a blank and its reason phrase ("<unknown status code>" without one): "409 Conflict".
std::string status_text(std::uint16_t status);

}  // namespace orvella::effects::http::command
