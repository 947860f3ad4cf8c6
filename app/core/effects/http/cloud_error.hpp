// The classified failure of a server request, and the answer of a request without a reply
// body. States act on these classes alone, never on statuses or transport messages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lib/result/result.hpp"

namespace orvella::effects::http::types {

// The refusal of stored credentials and the conflict cases join this list with the server
// API values they carry.
struct CloudError {
    struct Unauthorized {
        friend bool operator==(const Unauthorized&, const Unauthorized&) = default;
    };
    struct Forbidden {
        friend bool operator==(const Forbidden&, const Forbidden&) = default;
    };
    struct NotFound {
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };
    struct Gone {
        friend bool operator==(const Gone&, const Gone&) = default;
    };
    struct TooManyRequests {
        std::optional<std::uint64_t> retry_after_seconds;
        friend bool operator==(const TooManyRequests&, const TooManyRequests&) = default;
    };
    struct ParseError {
        std::string message;
        friend bool operator==(const ParseError&, const ParseError&) = default;
    };
    struct NetworkError {
        std::string message;
        friend bool operator==(const NetworkError&, const NetworkError&) = default;
    };
    struct BadRequest {
        friend bool operator==(const BadRequest&, const BadRequest&) = default;
    };
    struct PayloadTooLarge {
        friend bool operator==(const PayloadTooLarge&, const PayloadTooLarge&) = default;
    };
    struct ServerError {
        std::string message;
        friend bool operator==(const ServerError&, const ServerError&) = default;
    };

    std::variant<Unauthorized, Forbidden, NotFound, Gone, TooManyRequests, ParseError, NetworkError,
                 BadRequest, PayloadTooLarge, ServerError>
        value;
    friend bool operator==(const CloudError&, const CloudError&) = default;
};

// The fixed sentence of each class; the messages some classes carry are for debugging only.
inline std::string to_string(const CloudError& error) {
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(error.value)>>
        sentences = {
            "user is not authenticated to perform this action",
            "user is not allowed to perform this action",
            "the resource requested does not exist",
            "the resource requested has been removed",
            "the user performed this action too many times during a time period",
            "the response was malformed",
            "an unexpected network error occurred",
            "bad request",
            "request payload is too large",
            "an unexpected error occurred on the server",
        };
    return std::string(sentences[error.value.index()]);
}

// A server reply without a body: success, or the classified failure.
using EmptyCloudResponse = Result<void, CloudError>;

}  // namespace orvella::effects::http::types
