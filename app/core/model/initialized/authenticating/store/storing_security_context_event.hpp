// The answers that the storing of a security context feeds itself. None crosses the bridge.
#pragma once

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::store {

struct StoringSecurityContextEvent {
    // A keychain write's reply: the key that was stored, or why not.
    struct SecretStoreResponse {
        effects::secret::SecretStoreResponse response;
        friend bool operator==(const SecretStoreResponse&, const SecretStoreResponse&) = default;
    };
    // The instant the snapshot is stored as received at.
    struct CloudSnapshotTimestamped {
        temporal::time::Instant now;
        api::client::ClientSnapshot snapshot;
        friend bool operator==(const CloudSnapshotTimestamped&,
                               const CloudSnapshotTimestamped&) = default;
    };
    struct CloudFileStored {
        effects::storage::response::StorageWriteResponse response;
        effects::storage::files::CloudFile cloud_file;
        friend bool operator==(const CloudFileStored&, const CloudFileStored&) = default;
    };
    struct CurrentSessionStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const CurrentSessionStored&, const CurrentSessionStored&) = default;
    };
    Variant<SecretStoreResponse, CloudSnapshotTimestamped, CloudFileStored, CurrentSessionStored>
        value;
    friend bool operator==(const StoringSecurityContextEvent&,
                           const StoringSecurityContextEvent&) = default;
};

// The variant's name and "([REDACTED])": the payloads hold keys, snapshots and stored files.
std::string to_string(const StoringSecurityContextEvent& event);

}  // namespace orvella::model::initialized::authenticating::store

ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::store::StoringSecurityContextEvent,
    "StoringSecurityContextEvent", 0, SecretStoreResponse, CloudSnapshotTimestamped,
    CloudFileStored, CurrentSessionStored);
