// The classified failure of a server request, its conflict detail, and the answer of a request
// without a reply body. States act on these classes alone, never on statuses or transport
// messages. Both error types cross the bridge in declaration order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/client/workspace_head.hpp"
#include "app/core/api/ring/generation.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::http::types {

// What a 409 reply says conflicts with the request.
struct CloudConflict {
    struct RingGeneration {
        api::ring::RingGeneration current_ring_generation;
        friend bool operator==(const RingGeneration&, const RingGeneration&) = default;
    };
    struct WorkspaceBasisSuperseded {
        api::client::WorkspaceHead current_head;
        friend bool operator==(const WorkspaceBasisSuperseded&,
                               const WorkspaceBasisSuperseded&) = default;
    };
    struct SnapshotRequired {
        api::client::WorkspaceHead current_head;
        friend bool operator==(const SnapshotRequired&, const SnapshotRequired&) = default;
    };
    struct RekeySnapshotRequired {
        api::ring::RingGeneration current_ring_generation;
        api::client::WorkspaceHead current_head;
        friend bool operator==(const RekeySnapshotRequired&,
                               const RekeySnapshotRequired&) = default;
    };
    struct RekeyNotRequired {
        api::ring::RingGeneration current_ring_generation;
        api::client::WorkspaceHead current_head;
        friend bool operator==(const RekeyNotRequired&, const RekeyNotRequired&) = default;
    };
    struct OperationIdConflict {
        friend bool operator==(const OperationIdConflict&, const OperationIdConflict&) = default;
    };
    struct AssetIdConflict {
        friend bool operator==(const AssetIdConflict&, const AssetIdConflict&) = default;
    };
    struct StorageQuotaExceeded {
        friend bool operator==(const StorageQuotaExceeded&, const StorageQuotaExceeded&) = default;
    };
    struct RecoverRequiresInvalidClient {
        friend bool operator==(const RecoverRequiresInvalidClient&,
                               const RecoverRequiresInvalidClient&) = default;
    };
    // Any other conflict: the server's text, or the status text.
    struct Message {
        std::string message;
        friend bool operator==(const Message&, const Message&) = default;
    };
    Variant<RingGeneration, WorkspaceBasisSuperseded, SnapshotRequired, RekeySnapshotRequired,
            RekeyNotRequired, OperationIdConflict, AssetIdConflict, StorageQuotaExceeded,
            RecoverRequiresInvalidClient, Message>
        value;
    friend bool operator==(const CloudConflict&, const CloudConflict&) = default;
};

struct CloudError {
    // The server refused the stored credential and said why (401 or 403).
    struct AuthRejected {
        api::auth::authentication::ClientAuthenticationError reason;
        friend bool operator==(const AuthRejected&, const AuthRejected&) = default;
    };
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
        // The failed status, when a reply had one: a 4xx other than 408 is a refusal the server
        // gives again however often it is asked.
        std::optional<std::uint16_t> status{};
        // The reply's Retry-After, read as for 429: a 503's says when the server is back.
        std::optional<std::uint64_t> retry_after_seconds{};
        friend bool operator==(const ServerError&, const ServerError&) = default;
    };
    struct Conflict {
        CloudConflict conflict;
        friend bool operator==(const Conflict&, const Conflict&) = default;
    };

    Variant<AuthRejected, Unauthorized, Forbidden, NotFound, Gone, TooManyRequests, ParseError,
            NetworkError, BadRequest, PayloadTooLarge, ServerError, Conflict>
        value;
    friend bool operator==(const CloudError&, const CloudError&) = default;
};

// The fixed sentence of the class; the messages some classes carry never show here.
std::string to_string(const CloudError& error);
std::string to_string(const CloudConflict& conflict);
// The case name with its payload, messages included: for logs.
std::string debug_string(const CloudError& error);
// True for an answer the server may not give again: a 5xx or 408 (`serverError`), 429
// (`tooManyRequests`), a dropped connection or time-out (`networkError`), a body that does not
// read as what the endpoint sends (`parseError`). The refusals the server means as final
// (credentials, conflicts, missing or removed resources, bad requests, any other 4xx) are not
// transient: asking again would only be refused again, forever.
bool is_transient(const CloudError& error);
std::string debug_string(const CloudConflict& conflict);

// A server reply without a body: success, or the classified failure.
using EmptyCloudResponse = Result<void, CloudError>;

}  // namespace orvella::effects::http::types

ORVELLA_WIRE_VARIANT(orvella::effects::http::types::CloudConflict, "CloudConflict", 10,
                     ringGeneration, workspaceBasisSuperseded, snapshotRequired,
                     rekeySnapshotRequired, rekeyNotRequired, operationIdConflict, assetIdConflict,
                     storageQuotaExceeded, recoverRequiresInvalidClient, message);
ORVELLA_WIRE_VARIANT(orvella::effects::http::types::CloudError, "CloudError", 12, authRejected,
                     unauthorized, forbidden, notFound, gone, tooManyRequests, parseError,
                     networkError, badRequest, payloadTooLarge, serverError, conflict);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::http::types::CloudConflict);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::http::types::CloudError);
// Travels inside the session events that report a server failure.
ORVELLA_WIRE_DECLARE(orvella::effects::http::types::CloudError);
