// model::initialized::authenticated::cloud_session::CloudSession: the signed-in device's picture
// of its own client in the cloud, kept as long as the signed-in session lives. Pokes on the
// client's event stream, refreshes and a mismatching session check lead to polls of the client
// snapshot; every snapshot that names this device is timestamped, written to "cloud.toml" and
// only then swapped in. Failed polls are retried with back-off and never given up. A server
// refusal of the client, or any snapshot or session naming another client, rejects the session.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/model/initialized/authenticated/cloud_session/poke_receiver.hpp"
#include "app/core/model/initialized/authenticated/session_events.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/retry.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::model::initialized::authenticated::cloud_session {

// How the signed-in session ends when the server no longer accepts this client. `reason` is
// absent when the rejection was not a server verdict (a snapshot for another client).
struct AuthenticationRejected {
    encrypted::EncryptedContext encrypted;
    effects::storage::files::layout::LocalClientScope scope;
    std::optional<api::auth::authentication::ClientAuthenticationError> reason;
    // Whether a client token was held, so its keychain item is deleted too.
    bool has_client_token = false;
};

// A server refusal of the client: `reason` is the refusal's own for `authRejected`, absent for
// `unauthorized` and `forbidden`.
struct AuthenticationFailure {
    std::optional<api::auth::authentication::ClientAuthenticationError> reason;
};

// The refusal a server failure amounts to; nothing for any other failure.
std::optional<AuthenticationFailure> authentication_failure(
    const effects::http::types::CloudError& error);

struct CloudSession {
    encrypted::EncryptedContext encrypted_context;
    std::string api_base_url;
    api::client::ClientSnapshot snapshot;
    security::SecurityContext security_context;
    effects::storage::files::layout::LocalClientScope scope;
    poke_receiver::ClientPokeReceiver poke_receiver;
    // Polling never gives up: the largest attempt count on the transient answers' schedule.
    state_machine::retry::RetryPolicy poll_retry =
        workspace_sync::server_answer::transient_retry_policy(
            std::numeric_limits<std::uint32_t>::max());
    bool poll_retry_pending = false;
    temporal::time::Instant snapshot_received_at;
    // Polls sent and not answered yet.
    std::uint32_t polls_out = 0;
    // A poke arrived while a poll was out or the interval after a poke's poll ran: one more poll
    // is owed to it.
    bool poke_poll_owed = false;
    // The interval after a poke's poll runs until `OwedPollTimerFired`; pokes in it wait for its
    // end.
    bool poke_interval_running = false;

    // Keeps the encrypted context and the scope; the snapshot, the token and the outstanding
    // reconnect timer are dropped with the session.
    static AuthenticationRejected authentication_rejected(
        CloudSession session,
        std::optional<api::auth::authentication::ClientAuthenticationError> reason);

    // Unlocks the encrypted context with the passphrase just stored in the keychain.
    static void unlock_after_secret_stored(CloudSession& session,
                                           encryption::passphrase::Passphrase passphrase);

    // The bearer token when one is held; otherwise the client presents no credentials.
    api::auth::authentication::ClientAuthentication authentication() const;
    // GET "v2/client", answered by `Polled`.
    runtime::Command<CloudSessionEvent> poll();
    // A poll, unless a poll retry is outstanding.
    runtime::Command<CloudSessionEvent> poll_unless_pending();
    // A poll, unless a poll retry is outstanding or a poll is out: for what asks again on every
    // event (the open workspace waiting for a refresh), which the answer out serves as well.
    runtime::Command<CloudSessionEvent> poll_when_idle();
    // GET "v2/client/session", answered by `SessionReconciled`.
    runtime::Command<CloudSessionEvent> check_session() const;
    // Opens the client's event stream; its answers arrive as `PokeReceiver` events.
    runtime::Command<CloudSessionEvent> open_stream() const;
};

// What one cloud session event did to the session.
struct SessionStep {
    runtime::Command<CloudSessionEvent> command;
    // Set when the session must end; a reason only for a server verdict.
    std::optional<AuthenticationFailure> rejection;
    // A stored snapshot was swapped in.
    bool swapped = false;
    // The disk refused the write of the session's record, and why.
    std::optional<effects::storage::StorageFailureKind> refused_write = std::nullopt;
};

// Applies one event to the session. The caller has already dropped events of a closed receiver
// and of a session that is logging out.
SessionStep step(CloudSession& session, CloudSessionEvent event);

}  // namespace orvella::model::initialized::authenticated::cloud_session
