/*
 * Puts cloud errors and conflicts into words and decides which errors may pass by themselves.
 * to_string gives a sentence to read, debug_string the name of the alternative with its values;
 * for a conflict, the CloudError overload of each hands over to the CloudConflict one. Fixed texts
 * come from two tables indexed by the position of the alternative, so reordering the variant means
 * reordering both tables. is_transient goes by the alternative and, for a server error, by the
 * status, and never by the texts.
 */
#include "app/core/effects/http/cloud_error.hpp"

#include <array>
#include <string_view>
#include <type_traits>

namespace orvella::effects::http::types {

namespace {

std::string generation(const api::ring::RingGeneration& value) {
    return api::number::to_string(value);
}

// Gives the readable form of a head, for to_string only. The debug texts call
// api::client::debug_string directly, so the two forms can differ.
std::string head(const api::client::WorkspaceHead& value) {
    return api::client::to_string(value);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Names the ring generation or head the server reported wherever the conflict has one, so the text
// shows what the local state collided with.
std::string to_string(const CloudConflict& conflict) {
    using C = CloudConflict;
    return orvella::visit(
        [](const auto& shape) -> std::string {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, C::RingGeneration>) {
                return "ring generation conflict: server has ring v" +
                       generation(shape.current_ring_generation);
            } else if constexpr (std::is_same_v<Shape, C::WorkspaceBasisSuperseded>) {
                return "workspace basis was superseded by " + head(shape.current_head);
            } else if constexpr (std::is_same_v<Shape, C::SnapshotRequired>) {
                return "workspace snapshot is required from " + head(shape.current_head);
            } else if constexpr (std::is_same_v<Shape, C::RekeySnapshotRequired>) {
                return "workspace rekey snapshot is required from " + head(shape.current_head) +
                       " to ring v" + generation(shape.current_ring_generation);
            } else if constexpr (std::is_same_v<Shape, C::RekeyNotRequired>) {
                return "workspace " + head(shape.current_head) + " already uses ring v" +
                       generation(shape.current_ring_generation);
            } else if constexpr (std::is_same_v<Shape, C::OperationIdConflict>) {
                return "workspace operation id conflicts with an accepted operation";
            } else if constexpr (std::is_same_v<Shape, C::AssetIdConflict>) {
                return "workspace asset id conflicts with an accepted asset";
            } else if constexpr (std::is_same_v<Shape, C::StorageQuotaExceeded>) {
                return "workspace storage quota exceeded";
            } else if constexpr (std::is_same_v<Shape, C::RecoverRequiresInvalidClient>) {
                return "recovery requires an inactive client";
            } else {
                // Only Message is left here, and its text is passed on unchanged. Another
                // alternative without a message member would stop the build at this line.
                return shape.message;
            }
        },
        conflict.value);
}

std::string to_string(const CloudError& error) {
    // A rejection and a conflict are dealt with before the table because their texts depend on the
    // values they carry.
    if (const auto* rejected = orvella::get_if<CloudError::AuthRejected>(&error.value)) {
        return "stored authentication was rejected: " +
               std::string(api::auth::authentication::to_string(rejected->reason));
    }
    if (const auto* conflict = orvella::get_if<CloudError::Conflict>(&error.value)) {
        return to_string(conflict->conflict);
    }
    // The order is that of the alternatives in CloudError: index 3 is NotFound and index 8 is
    // BadRequest. The first and last entries belong to the two cases handled above and are never
    // read; they only keep the others in place.
    static constexpr std::array<std::string_view, 12> sentences = {
        "",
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
        "",
    };
    // The index is not checked against the size, so a new alternative needs a new entry. The
    // message inside a parse, network or server error is left out of this text; debug_string shows
    // it.
    return std::string(sentences[error.value.index()]);
}

std::string debug_string(const CloudConflict& conflict) {
    using C = CloudConflict;
    return orvella::visit(
        [](const auto& shape) -> std::string {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, C::RingGeneration>) {
                return "RingGeneration { current_ring_generation: " +
                       generation(shape.current_ring_generation) + " }";
            } else if constexpr (std::is_same_v<Shape, C::WorkspaceBasisSuperseded>) {
                return "WorkspaceBasisSuperseded { current_head: " +
                       api::client::debug_string(shape.current_head) + " }";
            } else if constexpr (std::is_same_v<Shape, C::SnapshotRequired>) {
                return "SnapshotRequired { current_head: " +
                       api::client::debug_string(shape.current_head) + " }";
            } else if constexpr (std::is_same_v<Shape, C::RekeySnapshotRequired> ||
                                 std::is_same_v<Shape, C::RekeyNotRequired>) {
                // Both shapes have the same two members, so one branch serves them and only the
                // name differs. The name is wrapped in std::string because two C strings cannot be
                // joined with +.
                return std::string(std::is_same_v<Shape, C::RekeyNotRequired>
                                       ? "RekeyNotRequired"
                                       : "RekeySnapshotRequired") +
                       " { current_ring_generation: " + generation(shape.current_ring_generation) +
                       ", current_head: " + api::client::debug_string(shape.current_head) + " }";
            } else if constexpr (std::is_same_v<Shape, C::OperationIdConflict>) {
                return "OperationIdConflict";
            } else if constexpr (std::is_same_v<Shape, C::AssetIdConflict>) {
                return "AssetIdConflict";
            } else if constexpr (std::is_same_v<Shape, C::StorageQuotaExceeded>) {
                return "StorageQuotaExceeded";
            } else if constexpr (std::is_same_v<Shape, C::RecoverRequiresInvalidClient>) {
                return "RecoverRequiresInvalidClient";
            } else {
                // The quotes set free text apart from the fixed names, as in Message("409
                // Conflict").
                return "Message(" + quoted(shape.message) + ")";
            }
        },
        conflict.value);
}

// Answers whether the same request might succeed later. Rejections, conflicts, missing resources
// and bad or oversized requests give false, since they depend on the request or on the state of
// the server.
bool is_transient(const CloudError& error) {
    if (const auto* server = orvella::get_if<CloudError::ServerError>(&error.value)) {
        // Without a status the failure came from no HTTP answer, so it counts as passing; that
        // test also has to come first, as the others read the value. 503 and 408 give true, 422
        // gives false.
        return !server->status || *server->status < 400 || *server->status > 499 ||
               *server->status == 408;
    }
    return orvella::holds_alternative<CloudError::TooManyRequests>(error.value) ||
           orvella::holds_alternative<CloudError::NetworkError>(error.value) ||
           orvella::holds_alternative<CloudError::ParseError>(error.value);
}

std::string debug_string(const CloudError& error) {
    using E = CloudError;
    // The error is captured because the last branch needs the index of the variant, which the
    // visited shape does not know.
    return orvella::visit(
        [&error](const auto& shape) -> std::string {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, E::AuthRejected>) {
                return "AuthRejected(" +
                       std::string(api::auth::authentication::to_string(shape.reason)) + ")";
            } else if constexpr (std::is_same_v<Shape, E::TooManyRequests>) {
                // A hint of 30 prints as Some(30) and a missing one as None, so a hint of 0 can be
                // told from no hint.
                return "TooManyRequests { retry_after_seconds: " +
                       (shape.retry_after_seconds
                            ? "Some(" + std::to_string(*shape.retry_after_seconds) + ")"
                            : std::string("None")) +
                       " }";
            } else if constexpr (std::is_same_v<Shape, E::ParseError>) {
                return "ParseError(" + quoted(shape.message) + ")";
            } else if constexpr (std::is_same_v<Shape, E::NetworkError>) {
                return "NetworkError(" + quoted(shape.message) + ")";
            } else if constexpr (std::is_same_v<Shape, E::ServerError>) {
                // Prints the message only. The status and the wait time are not shown as separate
                // values, but to_cloud_http_error writes the status into the message.
                return "ServerError(" + quoted(shape.message) + ")";
            } else if constexpr (std::is_same_v<Shape, E::Conflict>) {
                // Calls the overload for conflicts, so the result is nested:
                // Conflict(OperationIdConflict).
                return "Conflict(" + debug_string(shape.conflict) + ")";
            } else {
                // Follows the same order as the sentences in to_string. Alternatives with their
                // own branch above keep their entry, since without it the later names would move
                // up by one.
                static constexpr std::array<std::string_view, 12> names = {
                    "AuthRejected", "Unauthorized",    "Forbidden",   "NotFound",
                    "Gone",         "TooManyRequests", "ParseError",  "NetworkError",
                    "BadRequest",   "PayloadTooLarge", "ServerError", "Conflict"};
                return std::string(names[error.value.index()]);
            }
        },
        error.value);
}

}  // namespace orvella::effects::http::types
