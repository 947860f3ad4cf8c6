/*
 * Sorts a server reply into its body or one CloudError. A raw reply enters at classify_reply and a
 * failure of the runtime at to_cloud_error; both pass failed statuses to to_cloud_http_error,
 * which picks the class from the code and looks into the body where one code can mean several
 * things. A body that is missing or does not parse becomes nothing in parse_body, and its readers
 * then fall back to a plainer class or message. A wait time in the headers goes before one in the
 * body.
 */
#include "app/core/effects/http/classification.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "app/core/api/auth/recover.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/refusals.hpp"
#include "app/core/effects/http/failure_bodies.hpp"

namespace orvella::effects::http::command {

namespace {

using types::CloudConflict;
using types::CloudError;
using AuthError = api::auth::authentication::ClientAuthenticationError;

// The table is built on the first call and only read after that. It holds codes of 400 and above,
// so 200 gets the unknown text just as 599 does. The views refer to string literals and stay valid
// for the whole run.
std::string_view reason_phrase(std::uint16_t status) {
    static const std::map<std::uint16_t, std::string_view> phrases = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {418, "I'm a teapot"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Entity"},
        {423, "Locked"},
        {424, "Failed Dependency"},
        {425, "Too Early"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {506, "Variant Also Negotiates"},
        {507, "Insufficient Storage"},
        {508, "Loop Detected"},
        {510, "Not Extended"},
        {511, "Network Authentication Required"},
    };
    const auto found = phrases.find(status);
    return found == phrases.end() ? "<unknown status code>" : found->second;
}

// Bytes from 0x80 up fail whether char is signed or not: as negative numbers they miss the lower
// bound, as large ones the upper.
bool is_token_character(char c) {
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    return c > 0x20 && c < 0x7F && separators.find(c) == std::string_view::npos;
}

// A header the runtime keeps: a token for a name, no control character but tab in the value.
bool is_valid_header(const ReplyHeader& header) {
    // The test for an empty name is needed because all_of is true for an empty range. An empty
    // value passes, as none_of is true for it too.
    return !header.name.empty() &&
           std::all_of(header.name.begin(), header.name.end(), is_token_character) &&
           std::none_of(header.value.begin(), header.value.end(), [](char c) {
               // Without the cast, a byte such as 0xE9 would be negative where char is signed, and
               // would count as a control character.
               const auto byte = static_cast<unsigned char>(c);
               return (byte < 0x20 && byte != '\t') || byte == 0x7F;
           });
}

bool equals_ignoring_case(std::string_view left, std::string_view right) {
    // The sizes are compared first because this form of std::equal reads as many characters from
    // the right as the left has, and would run past a shorter right side.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               const auto lower = [](char c) {
                   // Lowers ASCII letters only and asks no locale: 'R' is 82, and 82 - 65 + 97 is
                   // 114, 'r'. The arithmetic is done in int, hence the conversion back to char.
                   return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
               };
               return lower(a) == lower(b);
           });
}

// Gives the whole number or nothing, never a part of it. "120" gives 120, "+5" gives 5 and "007"
// gives 7, while " 5", "-5", "1.5" and a date give nothing. Blanks are not trimmed.
std::optional<std::uint64_t> parse_seconds(std::string_view text) {
    if (std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return !(byte == '\t' || (byte >= 0x20 && byte <= 0x7E));
        })) {
        return std::nullopt;
    }
    // Drops one plus sign at most; in "++5" the second one fails the digit test below.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // Catches both an empty value and a lone "+", which would otherwise pass through the loop
    // untouched and read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t seconds = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, because unsigned overflow would wrap silently. The largest
        // value is 18446744073709551615: with 1844674407370955161 read so far, a next digit 5 is
        // still accepted and gives exactly that value, while a 6 lowers the bound to
        // 1844674407370955160 and is refused.
        if (seconds > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        seconds = seconds * 10 + digit;
    }
    return seconds;
}

std::optional<api::json::Value> parse_body(std::optional<std::span<const std::uint8_t>> body) {
    if (!body) {
        return std::nullopt;
    }
    auto parsed = api::json::parse(*body);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed).value();
}

// Used for a 429 without a usable header. The member has to be a non-negative JSON integer: 30 is
// taken, while -30, 30.5 and the string "30" give nothing.
std::optional<std::uint64_t> retry_after_from_body(
    std::optional<std::span<const std::uint8_t>> body) {
    const auto parsed = parse_body(body);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const auto member = parsed->find(std::string(rate_limit_seconds_key));
    if (member == parsed->end() || !member->is_number_unsigned()) {
        return std::nullopt;
    }
    return member->get<std::uint64_t>();
}

// Carries over the values the server reported, so the caller learns the current ring generation or
// head without asking again.
CloudConflict conflict_of(const api::workspace::versions::PostWorkspaceVersionError& error) {
    using E = api::workspace::versions::PostWorkspaceVersionError;
    return orvella::visit(
        [](const auto& shape) -> CloudConflict {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, E::RingGenerationConflict>) {
                return {CloudConflict::RingGeneration{shape.current_ring_generation}};
            } else if constexpr (std::is_same_v<Shape, E::WorkspaceBasisSuperseded>) {
                return {CloudConflict::WorkspaceBasisSuperseded{shape.current_head}};
            } else if constexpr (std::is_same_v<Shape, E::SnapshotRequired>) {
                return {CloudConflict::SnapshotRequired{shape.current_head}};
            } else if constexpr (std::is_same_v<Shape, E::RekeySnapshotRequired>) {
                return {CloudConflict::RekeySnapshotRequired{shape.current_ring_generation,
                                                             shape.current_head}};
            } else if constexpr (std::is_same_v<Shape, E::RekeyNotRequired>) {
                return {CloudConflict::RekeyNotRequired{shape.current_ring_generation,
                                                        shape.current_head}};
            } else if constexpr (std::is_same_v<Shape, E::OperationIdConflict>) {
                return {CloudConflict::OperationIdConflict{}};
            } else {
                // Takes whatever shape is left, which is the exceeded quota. A shape added to the
                // push error needs its own branch above, or it would be reported as a full quota
                // without any compile error.
                return {CloudConflict::StorageQuotaExceeded{}};
            }
        },
        error.value);
}

CloudConflict conflict_of(const api::workspace::asset::PutWorkspaceAssetError& error) {
    using E = api::workspace::asset::PutWorkspaceAssetError;
    if (const auto* ring = orvella::get_if<E::RingGenerationConflict>(&error.value)) {
        return {CloudConflict::RingGeneration{ring->current_ring_generation}};
    }
    if (orvella::holds_alternative<E::AssetIdConflict>(error.value)) {
        return {CloudConflict::AssetIdConflict{}};
    }
    // The last case is again taken without a test, so a new upload error has to be checked for
    // before this line.
    return {CloudConflict::StorageQuotaExceeded{}};
}

}  // namespace

std::string status_text(std::uint16_t status) {
    return std::to_string(status) + " " + std::string(reason_phrase(status));
}

std::optional<std::uint64_t> retry_after_hint(std::span<const ReplyHeader> headers) {
    for (const ReplyHeader& header : headers) {
        if (is_valid_header(header) && equals_ignoring_case(header.name, "retry-after")) {
            // The first valid header of that name decides, even when its value is no number:
            // "soon" followed by a second header "30" gives nothing. A header that fails
            // is_valid_header is passed over, and the search goes on.
            return parse_seconds(header.value);
        }
    }
    return std::nullopt;
}

Result<Body, CloudError> classify_reply(HttpReply reply) {
    // A code outside this range is treated as a failure of the runtime and not as an answer. The
    // resulting ServerError names the code only in its text.
    if (reply.status < 100 || reply.status > 999) {
        return Unexpected(to_cloud_error({HttpRuntimeError::InvalidStatusCode{reply.status}}));
    }
    const auto hint = retry_after_hint(reply.headers);
    if (reply.status >= 400 && reply.status <= 599) {
        // The body is passed as a view and not copied. It stays valid because this function owns
        // the reply until it returns.
        return Unexpected(
            to_cloud_http_error(reply.status, status_text(reply.status), hint, reply.body));
    }
    return std::move(reply.body);
}

// Takes the error by value and visits it as non-const so that the message can be moved out. A
// failed connection and a timeout become NetworkError, and a body that could not be used becomes
// ParseError.
CloudError to_cloud_error(HttpRuntimeError error) {
    using R = HttpRuntimeError;
    return orvella::visit(
        [](auto& shape) -> CloudError {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, R::Url>) {
                return {CloudError::ServerError{"Could not parse url: " + shape.message}};
            } else if constexpr (std::is_same_v<Shape, R::Io>) {
                return {CloudError::NetworkError{"Could not access server: " + shape.message}};
            } else if constexpr (std::is_same_v<Shape, R::Timeout>) {
                return {CloudError::NetworkError{"Server timed out"}};
            } else if constexpr (std::is_same_v<Shape, R::Status>) {
                std::optional<std::span<const std::uint8_t>> body;
                // An empty body counts as no body, so the readers below go straight to their
                // fallbacks. The view refers to bytes inside the visited error, which outlives the
                // call that reads them.
                if (shape.body && !shape.body->empty()) {
                    body = *shape.body;
                }
                return to_cloud_http_error(shape.status, std::move(shape.message),
                                           retry_after_hint(shape.headers), body);
            } else if constexpr (std::is_same_v<Shape, R::Json>) {
                return {CloudError::ParseError{"Could not parse json: " + shape.message}};
            } else if constexpr (std::is_same_v<Shape, R::BodyAlreadyTaken>) {
                return {CloudError::ParseError{"response body had already been taken"}};
            } else {
                // Only InvalidStatusCode is left for this branch. Another alternative without a
                // status member would fail to compile here instead of being misreported.
                return {CloudError::ServerError{"invalid HTTP status code: " +
                                                std::to_string(shape.status)}};
            }
        },
        error.value);
}

CloudError to_cloud_http_error(std::uint16_t status, std::string message,
                               std::optional<std::uint64_t> retry_after_seconds,
                               std::optional<std::span<const std::uint8_t>> body) {
    switch (status) {
        case 400:
            return {CloudError::BadRequest{}};
        case 401:
        case 403:
            // A readable reason wins over the code, so a 401 and a 403 with the same reason give
            // the same AuthRejected. Only without one does the code decide between Unauthorized
            // and Forbidden.
            if (const auto reason = parse_auth_rejection_body(body)) {
                return {CloudError::AuthRejected{*reason}};
            }
            return status == 401 ? CloudError{CloudError::Unauthorized{}}
                                 : CloudError{CloudError::Forbidden{}};
        case 404:
            return {CloudError::NotFound{}};
        case 409:
            // The message is only a fallback here, used when the body offers nothing better.
            return {CloudError::Conflict{parse_conflict_body(body, std::move(message))}};
        case 410:
            return {CloudError::Gone{}};
        case 413:
            return {CloudError::PayloadTooLarge{}};
        case 429:
            // The header wins: with 120 there and 30 in the body the result is 120. A header of 0
            // is present too, so the body is not consulted. If neither gives a number, the hint
            // stays empty.
            return {CloudError::TooManyRequests{retry_after_seconds ? retry_after_seconds
                                                                    : retry_after_from_body(body)}};
        default:
            // Takes the failed codes not listed above, such as 408, 422 and 503. The status is
            // kept as a value because is_transient decides by it. From classify_reply the text
            // reads "server error: 503: 503 Service Unavailable", as the message already begins
            // with the code.
            return {
                CloudError::ServerError{"server error: " + std::to_string(status) + ": " + message,
                                        status, retry_after_seconds}};
    }
}

std::optional<AuthError> parse_auth_rejection_body(
    std::optional<std::span<const std::uint8_t>> body) {
    const auto parsed = parse_body(body);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const auto reason = parsed->find(std::string(auth_rejection_reason_key));
    if (reason == parsed->end() || !reason->is_string()) {
        return std::nullopt;
    }
    // get_ref reads the string in place without a copy. It throws when the value is not a string,
    // so the type check above has to stay in front.
    return api::auth::authentication::client_authentication_error_from_name(
        reason->get_ref<const std::string&>());
}

// Tries the known error shapes first and plain text last. The given message, "409 Conflict" for a
// reply from classify_reply, is returned when nothing in the body can be used.
CloudConflict parse_conflict_body(std::optional<std::span<const std::uint8_t>> body,
                                  std::string message) {
    const auto parsed = parse_body(body);
    if (!parsed) {
        return {CloudConflict::Message{std::move(message)}};
    }
    using api::auth::recover::PostAuthRecoverVerifyEmailError;
    if (api::json::try_read<PostAuthRecoverVerifyEmailError>(*parsed) ==
        PostAuthRecoverVerifyEmailError::RecoverRequiresInvalidClient) {
        return {CloudConflict::RecoverRequiresInvalidClient{}};
    }
    // The push and upload errors share the ring generation and quota shapes. Both conflict_of
    // functions turn these into the same conflict, so a body that fits either type gets the same
    // answer whichever is tried first.
    if (const auto push =
            api::json::try_read<api::workspace::versions::PostWorkspaceVersionError>(*parsed)) {
        return conflict_of(*push);
    }
    if (const auto upload =
            api::json::try_read<api::workspace::asset::PutWorkspaceAssetError>(*parsed)) {
        return conflict_of(*upload);
    }
    // For a body of no known shape, the server's own text is preferred to the status text.
    if (parsed->is_object()) {
        const auto error = parsed->find(std::string(conflict_message_key));
        if (error != parsed->end() && error->is_string()) {
            return {CloudConflict::Message{error->get<std::string>()}};
        }
    }
    return {CloudConflict::Message{std::move(message)}};
}

}  // namespace orvella::effects::http::command
