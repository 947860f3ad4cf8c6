// The events of the signed-in session's parts: the cloud session with its event-stream receiver,
// and the locked, failed and activating kinds.
#pragma once

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated {

namespace cloud_session {

namespace poke_receiver {

// Made inside the core from the answers of the client's event stream; the shell never sends
// them.
struct PokeReceiverEvent {
    struct SseOpen {
        friend bool operator==(const SseOpen&, const SseOpen&) = default;
    };
    struct SsePoked {
        friend bool operator==(const SsePoked&, const SsePoked&) = default;
    };
    // The stream's refusal (401 or 403) and any other end of it.
    struct SseAuthRejected {
        friend bool operator==(const SseAuthRejected&, const SseAuthRejected&) = default;
    };
    struct SseDisconnected {
        friend bool operator==(const SseDisconnected&, const SseDisconnected&) = default;
    };
    // The answer of the reconnect timer armed under `id`.
    struct RetryTimerFired {
        effects::time::TimerId id;
        effects::time::TimeResponse outcome;
        friend bool operator==(const RetryTimerFired&, const RetryTimerFired&) = default;
    };
    // The answer of the steady timer armed under `id` when the stream opened.
    struct SteadyTimerFired {
        effects::time::TimerId id;
        effects::time::TimeResponse outcome;
        friend bool operator==(const SteadyTimerFired&, const SteadyTimerFired&) = default;
    };
    Variant<SseOpen, SsePoked, SseAuthRejected, SseDisconnected, RetryTimerFired, SteadyTimerFired>
        value;
    friend bool operator==(const PokeReceiverEvent&, const PokeReceiverEvent&) = default;
};

}  // namespace poke_receiver

// The live session with the server: the event-stream receiver, polls of the client record and
// the stored cloud snapshot.
struct CloudSessionEvent {
    struct PokeReceiver {
        poke_receiver::PokeReceiverEvent event;
        friend bool operator==(const PokeReceiver&, const PokeReceiver&) = default;
    };
    struct Refresh {
        friend bool operator==(const Refresh&, const Refresh&) = default;
    };
    // Answers the core feeds itself: the poll, the snapshot's time stamp, the stored cloud file,
    // the session check, the timers and the keychain.
    struct Polled {
        Result<api::client::ClientSnapshot, effects::http::types::CloudError> result;
        friend bool operator==(const Polled&, const Polled&) = default;
    };
    struct CloudSnapshotTimestamped {
        api::client::ClientSnapshot snapshot;
        temporal::time::Instant now;
        friend bool operator==(const CloudSnapshotTimestamped&,
                               const CloudSnapshotTimestamped&) = default;
    };
    // The written record, or why the write failed.
    struct CloudFileStored {
        Result<effects::storage::files::CloudFile,
               effects::storage::response::StorageWriteResponse::WriteError>
            result;
        friend bool operator==(const CloudFileStored&, const CloudFileStored&) = default;
    };
    struct SessionReconciled {
        Result<api::client::session::GetClientSessionResponse, effects::http::types::CloudError>
            result;
        friend bool operator==(const SessionReconciled&, const SessionReconciled&) = default;
    };
    struct PollRetryTimerFired {
        friend bool operator==(const PollRetryTimerFired&, const PollRetryTimerFired&) = default;
    };
    struct RefreshTimerFired {
        friend bool operator==(const RefreshTimerFired&, const RefreshTimerFired&) = default;
    };
    struct SecretStored {
        effects::secret::SecretStoreResponse response;
        friend bool operator==(const SecretStored&, const SecretStored&) = default;
    };
    struct SecretDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const SecretDeleted&, const SecretDeleted&) = default;
    };
    // The interval after a poll for pokes is over: a poll owed to the pokes since goes out.
    struct OwedPollTimerFired {
        friend bool operator==(const OwedPollTimerFired&, const OwedPollTimerFired&) = default;
    };
    Variant<PokeReceiver, Refresh, Polled, CloudSnapshotTimestamped, CloudFileStored,
            SessionReconciled, PollRetryTimerFired, RefreshTimerFired, SecretStored, SecretDeleted,
            OwedPollTimerFired>
        value;
    friend bool operator==(const CloudSessionEvent&, const CloudSessionEvent&) = default;
};

}  // namespace cloud_session

namespace locked {

// The locked kind: the workspace stays closed until the passphrase is entered again.
struct LockedEvent {
    struct Passphrase {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Passphrase&, const Passphrase&) = default;
    };
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<Passphrase, Submit, Retry, Cancel> value;
    friend bool operator==(const LockedEvent&, const LockedEvent&) = default;
};

}  // namespace locked

namespace failed {

// The failed kind, entered when the active workspace fails.
struct FailedEvent {
    struct Restart {
        friend bool operator==(const Restart&, const Restart&) = default;
    };
    struct Logout {
        friend bool operator==(const Logout&, const Logout&) = default;
    };
    // Sets the damaged workspace file aside and downloads the workspace from the server.
    struct DownloadAgain {
        friend bool operator==(const DownloadAgain&, const DownloadAgain&) = default;
    };
    Variant<Restart, Logout, DownloadAgain> value;
    friend bool operator==(const FailedEvent&, const FailedEvent&) = default;
};

}  // namespace failed

namespace activating {

// The activating kind, a device waiting to be admitted, takes no event of its own.
struct ActivatingEvent {
    struct Placeholder {
        friend bool operator==(const Placeholder&, const Placeholder&) = default;
    };
    Variant<Placeholder> value;
    friend bool operator==(const ActivatingEvent&, const ActivatingEvent&) = default;
};

}  // namespace activating

}  // namespace orvella::model::initialized::authenticated

ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::cloud_session::poke_receiver::PokeReceiverEvent,
    "PokeReceiverEvent", 2, sseOpen, ssePoked, SseAuthRejected, SseDisconnected, RetryTimerFired,
    SteadyTimerFired);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::cloud_session::CloudSessionEvent,
                     "CloudSessionEvent", 2, pokeReceiver, refresh, Polled,
                     CloudSnapshotTimestamped, CloudFileStored, SessionReconciled,
                     PollRetryTimerFired, RefreshTimerFired, SecretStored, SecretDeleted,
                     OwedPollTimerFired);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::locked::LockedEvent, "LockedEvent",
                     4, passphrase, submit, retry, cancel);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::failed::FailedEvent, "FailedEvent",
                     3, restart, logout, downloadAgain);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::activating::ActivatingEvent,
                     "ActivatingEvent", 1, placeholder);
ORVELLA_WIRE_DECLARE(orvella::model::initialized::authenticated::cloud_session::CloudSessionEvent);
