// The answers of the logout operations, one case per operation. They only arrive from requests
// the core issued, so none crosses the bridge.
#pragma once

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::logging_out {

// The wrapper type, not the payload, tells the logout step which operation an answer belongs to:
// the token's and the access state's deletions both carry a SecretDeleteResponse and would be
// indistinguishable without their own cases.
struct LoggingOutEvent {
    // An answer of the event stream being closed.
    struct Sse {
        // Carries every answer of the stream, not just the closing one: an Opened that arrives
        // during logout leaves the stream in progress, and a Closed completes it.
        effects::sse::SseResponse response;
        friend bool operator==(const Sse&, const Sse&) = default;
    };
    struct ClientTokenDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const ClientTokenDeleted&, const ClientTokenDeleted&) = default;
    };
    struct ClientAccessStateDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const ClientAccessStateDeleted&,
                               const ClientAccessStateDeleted&) = default;
    };
    struct CloudSessionDeleted {
        // An error here settles the operation just as a success does, so a server that fails the
        // request doesn't hold up the logout.
        effects::http::types::EmptyCloudResponse result;
        friend bool operator==(const CloudSessionDeleted&, const CloudSessionDeleted&) = default;
    };
    // The one write among the deletions, so its answer is a StorageWriteResponse while the
    // workspace's removal answers with a StorageDeleteResponse.
    struct LoggedOutMarkerStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const LoggedOutMarkerStored&,
                               const LoggedOutMarkerStored&) = default;
    };
    struct WorkspaceDeleted {
        effects::storage::response::StorageDeleteResponse response;
        friend bool operator==(const WorkspaceDeleted&, const WorkspaceDeleted&) = default;
    };
    Variant<Sse, ClientTokenDeleted, ClientAccessStateDeleted, CloudSessionDeleted,
            LoggedOutMarkerStored, WorkspaceDeleted>
        value;
    friend bool operator==(const LoggingOutEvent&, const LoggingOutEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticated::logging_out
