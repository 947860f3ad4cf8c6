/*
 * Keeps a device's view of its cloud client current by polling the server, listening to an event
 * stream for pokes, and storing the snapshots that come back. Events enter through `step`, which
 * changes the session in place and returns a command whose answers arrive as later events. A
 * polled snapshot is stamped with the time, written to disk and only then swapped into memory. The
 * count of polls out and the flags for a waiting retry, an owed poll and a running interval decide
 * together when pokes lead to a poll. An authentication refusal or a mismatched identity gives a
 * step that carries a failure instead.
 */
#include "app/core/model/initialized/authenticated/cloud_session/cloud_session.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/sse/client_events.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::cloud_session {

namespace {

constexpr auto target = "model::initialized::authenticated::cloud_session";
// The least time between two polls sent for pokes: a stream that pokes in bursts, however
// often, costs a poll an interval. Not jittered, so no draw makes it shorter.
constexpr state_machine::retry::Duration poke_poll_interval{1, 0};

using api::auth::authentication::ClientAuthentication;
using api::auth::authentication::ClientAuthenticationError;
using api::client::ClientSnapshot;
using effects::http::types::CloudError;
using poke_receiver::PokeReceiverEvent;
using Command = runtime::Command<CloudSessionEvent>;
using Reason = std::optional<ClientAuthenticationError>;

// The client id must match for every kind of snapshot; the user id is compared only for an active
// one, whose account is read here. A snapshot of another kind therefore passes on the client id
// alone.
bool names_this_device(const ClientSnapshot& snapshot,
                       const effects::storage::files::layout::LocalClientScope& scope) {
    if (snapshot.client().id != scope.client) {
        return false;
    }
    const auto* active = orvella::get_if<ClientSnapshot::Active>(&snapshot.value);
    return active == nullptr || active->account->user.id == scope.user;
}

// A step that carries an authentication failure and no work. The reason is empty where the
// mismatch was found on this side rather than told by the server.
SessionStep rejecting(Reason reason) {
    return {Command::done(), AuthenticationFailure{reason}, false};
}

// A step with work to do, no failure, and the last flag false: the snapshot in memory was not
// replaced.
SessionStep continuing(Command command) {
    return {std::move(command), std::nullopt, false};
}

// Keeps at most one retry pending: sets the flag, then asks for a timer whose firing sends the
// next poll. Callers must sort out authentication refusals first, since any error given here is
// treated as worth retrying.
Command schedule_poll_retry(CloudSession& session, const CloudError& error) {
    ORVELLA_LOG_WARN(target, "poll error: " + effects::http::types::to_string(error) +
                                 ", scheduling retry instead of immediate refresh loop");
    // Polls can overlap. If two are out and both fail, the first failure starts the timer and the
    // second stops here, so it neither adds a timer nor uses up another attempt of the retry
    // sequence.
    if (session.poll_retry_pending) {
        return Command::done();
    }
    // The sequence may have no attempt left; the longest transient delay then stands in, so
    // polling goes on instead of ending. The error goes into the calculation too, so the delay
    // used can differ from the attempt's own.
    const auto attempt = session.poll_retry.next_attempt();
    const auto delay = workspace_sync::server_answer::retry_delay(
        attempt ? attempt->delay : workspace_sync::server_answer::longest_transient_delay, error);
    ORVELLA_LOG_INFO(target, "scheduling poll retry",
                     {{"delay_seconds", std::to_string(delay.seconds)}});
    // Cleared when the retry timer fires or a poll succeeds. Until then pokes and
    // `poll_unless_pending` send nothing, because the timer will poll anyway.
    session.poll_retry_pending = true;
    return effects::time::command::notify_after<CloudSessionEvent>(
        poke_receiver::to_time_duration(delay), [](const effects::time::TimeResponse&) {
            return CloudSessionEvent{CloudSessionEvent::PollRetryTimerFired{}};
        });
}

// A poll for pokes, and the interval that must pass before the next one.
Command poll_for_pokes(CloudSession& session) {
    // This poll serves the pokes heard so far, so the mark is cleared before it goes out; a poke
    // that arrives later sets it again.
    session.poke_poll_owed = false;
    session.poke_interval_running = true;
    auto command = session.poll();
    // The interval runs from the sending of the poll, not from its answer. A slow answer can
    // therefore outlast it, which is why `owed_poll` is tried at both events.
    command.append(effects::time::command::notify_after<CloudSessionEvent>(
        poke_receiver::to_time_duration(poke_poll_interval),
        [](const effects::time::TimeResponse&) {
            return CloudSessionEvent{CloudSessionEvent::OwedPollTimerFired{}};
        }));
    return command;
}

// A poke asks for a poll: at once after a quiet spell. Those that arrive while a poll is out, or
// within the interval after the last poll for pokes, are owed a single poll, however many
// arrive, sent once both are over; a poll retry serves them instead.
Command on_poke(CloudSession& session) {
    if (session.poll_retry_pending) {
        return Command::done();
    }
    // The count covers polls sent for any purpose, not just for pokes. A poll already out may have
    // been answered by the server before this poke's change, so it cannot stand in for the owed
    // one.
    if (session.polls_out > 0 || session.poke_interval_running) {
        session.poke_poll_owed = true;
        return Command::done();
    }
    ORVELLA_LOG_INFO(target, "notifying session of poke");
    ORVELLA_LOG_INFO(target, "poke receiver requested poll");
    return poll_for_pokes(session);
}

// After a poll's answer or at the end of the interval: the poll owed to the pokes heard
// meanwhile, once no poll is out and the interval is over.
Command owed_poll(CloudSession& session) {
    // The waiting retry will fetch the same snapshot, so the mark is dropped; left set, it would
    // cause a second poll after the retry's answer.
    if (session.poll_retry_pending) {
        session.poke_poll_owed = false;
        return Command::done();
    }
    // Example: pokes at 0.0 s, 0.2 s and 0.5 s. The first polls at once, the others set the mark.
    // If the answer comes at 0.3 s, the interval still runs and the timer at 1.0 s sends the one
    // owed poll. If it comes at 1.4 s, the timer finds a poll out and the answer sends it.
    if (!session.poke_poll_owed || session.polls_out > 0 || session.poke_interval_running) {
        return Command::done();
    }
    ORVELLA_LOG_INFO(target, "polling for the pokes heard while a poll was out or waited");
    return poll_for_pokes(session);
}

// Whether `fired` is the elapsed answer of the timer held in `held`, which it then ends; a
// cleared or replaced timer's answer is stale.
template <class Fired>
bool takes_timer(std::optional<effects::time::TimerId>& held, const Fired& fired) {
    // An empty `held` compares unequal to every id, so a cleared timer fails this test without a
    // separate check. On a mismatch `held` is left alone, and a newer timer stays valid.
    if (!orvella::holds_alternative<effects::time::TimeResponse::DurationElapsed>(
            fired.outcome.value) ||
        held != fired.id) {
        return false;
    }
    held.reset();
    return true;
}

// Handles the stream's events on the receiver inside the session. Losing the stream leads to the
// receiver's own disconnect handling plus a poll, so the state of the credentials is learned from
// the poll's answer in `on_polled`.
SessionStep on_poke_receiver(CloudSession& session, PokeReceiverEvent event) {
    auto& receiver = session.poke_receiver;
    return orvella::visit(
        [&session, &receiver](auto&& payload) -> SessionStep {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, PokeReceiverEvent::SseOpen>) {
                ORVELLA_LOG_INFO(target, "sse connection opened");
                auto command = receiver.opened();
                // Reads and clears the mark in one step, so one outage costs one catch-up poll. On
                // an opening with nothing missed, no poll is added.
                if (!std::exchange(receiver.missed_pokes, false)) {
                    return continuing(std::move(command));
                }
                // What changed while the stream was down sent pokes nobody heard: poll now, even
                // with a poll retry still waiting, since the open stream shows the server is back.
                ORVELLA_LOG_INFO(target, "sse reopened; polling for what the stream missed");
                command.append(session.poll());
                return continuing(std::move(command));
            } else if constexpr (std::is_same_v<Payload, PokeReceiverEvent::SteadyTimerFired>) {
                if (!takes_timer(receiver.steady_timer, payload)) {
                    return continuing(Command::done());
                }
                ORVELLA_LOG_INFO(target, "sse connection steady, resetting retry");
                // The retry sequences start over only once the stream has held until this timer.
                // Resetting them on opening would let a stream that opens and drops at once
                // reconnect at the first delay every time.
                receiver.retry.reset();
                receiver.offline_retry.reset();
                return continuing(Command::done());
            } else if constexpr (std::is_same_v<Payload, PokeReceiverEvent::SsePoked>) {
                return continuing(on_poke(session));
            } else if constexpr (std::is_same_v<Payload, PokeReceiverEvent::RetryTimerFired>) {
                if (!takes_timer(receiver.reconnect_timer, payload)) {
                    return continuing(Command::done());
                }
                ORVELLA_LOG_INFO(target, "reconnecting after retry timer");
                // Offline stays until a poll succeeds: the window does not flicker back to
                // "Reconnecting…" at every attempt of a long outage.
                if (receiver.status != poke_receiver::ConnectionStatus::Offline) {
                    receiver.status = poke_receiver::ConnectionStatus::Reconnecting;
                }
                // The new stream reports back through the same events: an opening leads to the
                // branch above, a failure to the disconnect branch below.
                return continuing(session.open_stream());
            } else {
                if constexpr (std::is_same_v<Payload, PokeReceiverEvent::SseAuthRejected>) {
                    // The stream's refusal alone never ends the session: the poll decides.
                    ORVELLA_LOG_WARN(
                        target, "sse auth rejected; verifying through authoritative client poll");
                }
                // Shared by a refused and a dropped stream: both go through the same reconnect
                // handling.
                auto disconnected =
                    poke_receiver::ClientPokeReceiver::handle_disconnected(receiver);
                ORVELLA_LOG_INFO(target, "poke receiver requested poll");
                // With a poll retry waiting no extra poll is sent, so a stream that keeps failing
                // during an outage does not get around the retry delay.
                disconnected.command.append(session.poll_unless_pending());
                return continuing(std::move(disconnected.command));
            }
        },
        std::move(event.value));
}

// Sorts a poll's answer into three ends: an authentication refusal or a foreign snapshot gives a
// failure, any other error a retry, and a good snapshot goes on to be timestamped. The session's
// own snapshot is not touched yet.
SessionStep on_polled(CloudSession& session, CloudSessionEvent::Polled polled) {
    // Counted down first, on every outcome, because `owed_poll` below sends nothing while a poll
    // is out. The guard keeps the count from going below zero.
    if (session.polls_out > 0) {
        --session.polls_out;
    }
    if (!polled.result) {
        // Must come before the retry: refused credentials end in a failure, and no timer is
        // started for them.
        if (auto failure = authentication_failure(polled.result.error())) {
            ORVELLA_LOG_WARN(target, "poll auth rejected: " +
                                         effects::http::types::to_string(polled.result.error()));
            return rejecting(failure->reason);
        }
        auto retry = schedule_poll_retry(session, polled.result.error());
        // The retry flag is set by now, so this call sends nothing and just drops the mark of any
        // owed poll, which the retry will serve.
        retry.append(owed_poll(session));
        return continuing(std::move(retry));
    }
    auto snapshot = std::move(polled.result).value();
    if (!names_this_device(snapshot, session.scope)) {
        ORVELLA_LOG_ERROR(target,
                          "polled client snapshot does not match the selected local client");
        return rejecting(std::nullopt);
    }
    ORVELLA_LOG_INFO(target, "polled client: " + api::client::to_string(snapshot));
    // Both resets must precede `owed_poll`: with the flag still set it would take a retry for
    // waiting and drop the owed poll.
    session.poll_retry.reset();
    session.poll_retry_pending = false;
    // The time is asked for by command and comes back in an event together with the snapshot,
    // which travels in the callback. The lambda is `mutable` so that the snapshot can be moved out
    // again; in a const call it would be copied.
    auto command = effects::time::command::now_instant<CloudSessionEvent>(
        [snapshot = std::move(snapshot)](temporal::time::Instant now) mutable {
            return CloudSessionEvent{
                CloudSessionEvent::CloudSnapshotTimestamped{std::move(snapshot), now}};
        });
    command.append(owed_poll(session));
    // The shown connection status changes here, while the snapshot may still be waiting for
    // its write: render now, or "Connecting…" stays until some other change renders.
    if (std::exchange(session.poke_receiver.status, poke_receiver::ConnectionStatus::Online) !=
        poke_receiver::ConnectionStatus::Online) {
        command.append(effects::render<CloudSessionEvent>());
    }
    return continuing(std::move(command));
}

// Second stage of a polled snapshot: check it again, since it has travelled through an event, then
// write it. Memory keeps the previous snapshot until the write has answered.
SessionStep on_timestamped(CloudSession& session,
                           CloudSessionEvent::CloudSnapshotTimestamped stamped) {
    if (!names_this_device(stamped.snapshot, session.scope)) {
        ORVELLA_LOG_ERROR(target,
                          "timestamped client snapshot does not match the selected local client");
        return rejecting(std::nullopt);
    }
    ORVELLA_LOG_INFO(target, "cloud snapshot timestamped; storing cloud.toml");
    effects::storage::files::CloudFile file{stamped.now, std::move(stamped.snapshot)};
    // The written file is handed back to the callback and travels on in the event, so what enters
    // memory later is what was saved, even if other polls were answered in between.
    return continuing(effects::storage::command::save_returning_to<CloudSessionEvent>(
        session.scope.cloud_file_path(), std::move(file),
        [](effects::storage::response::StorageWriteResponse response,
           effects::storage::files::CloudFile written) {
            using Write = effects::storage::response::StorageWriteResponse;
            if (const auto* error = orvella::get_if<Write::WriteError>(&response.value)) {
                return CloudSessionEvent{CloudSessionEvent::CloudFileStored{Unexpected(*error)}};
            }
            return CloudSessionEvent{CloudSessionEvent::CloudFileStored{std::move(written)}};
        }));
}

// Last stage: the stored snapshot becomes the current one. A failed write changes nothing in
// memory and is not treated as a failure of the session.
SessionStep on_cloud_file_stored(CloudSession& session, CloudSessionEvent::CloudFileStored stored) {
    if (!stored.result) {
        ORVELLA_LOG_ERROR(target, "cloud.toml write failed: " + stored.result.error().message +
                                      "; keeping previous in-memory view");
        auto refused = continuing(Command::done());
        // The kind of the storage error travels in the step, so that the caller can react to it
        // while the session continues.
        refused.refused_write = stored.result.error().kind;
        return refused;
    }
    auto file = std::move(stored.result).value();
    if (!names_this_device(file.snapshot, session.scope)) {
        ORVELLA_LOG_ERROR(target, "stored cloud.toml does not match the selected local client");
        return rejecting(std::nullopt);
    }
    ORVELLA_LOG_INFO(target, "cloud.toml written, swapping current view");
    // The access state must be read before the next line moves the snapshot out of `file`. Setting
    // it here keeps the security context in agreement with the snapshot in memory.
    session.security_context.apply_client_snapshot_access_state(file.snapshot.access_state());
    session.snapshot = std::move(file.snapshot);
    session.snapshot_received_at = file.received_at;
    // The flag is true here and in no other step of this code: it tells the caller that the
    // current snapshot was replaced.
    return {Command::done(), std::nullopt, true};
}

// Compares the server's short answer about the session with the snapshot in memory. A differing
// status is not applied directly; it asks for a full poll, so the change takes the usual way
// through timestamp and disk.
SessionStep on_session_reconciled(CloudSession& session,
                                  CloudSessionEvent::SessionReconciled reconciled) {
    if (!reconciled.result) {
        const auto& error = reconciled.result.error();
        if (auto failure = authentication_failure(error)) {
            ORVELLA_LOG_WARN(target, "session reconciliation auth rejected: " +
                                         effects::http::types::to_string(error));
            return rejecting(failure->reason);
        }
        ORVELLA_LOG_WARN(target,
                         "session reconciliation error: " + effects::http::types::to_string(error));
        // No retry is scheduled for this check; the error is logged and the session stays as it
        // was.
        return continuing(Command::done());
    }
    const auto& server = reconciled.result.value();
    // Checked before the status is looked at, since the status of another client says nothing
    // about this one.
    if (server.client_id != session.scope.client) {
        ORVELLA_LOG_ERROR(target,
                          "reconciled session client does not match the selected local client");
        return rejecting(std::nullopt);
    }
    ORVELLA_LOG_INFO(target,
                     "reconciled session: " + std::string(api::client::to_string(server.status)));
    if (server.status == session.snapshot.access_state()) {
        return continuing(Command::done());
    }
    ORVELLA_LOG_INFO(target, "session access state differs from cloud.toml; refreshing /v2/client");
    return continuing(session.poll_unless_pending());
}

}  // namespace

// Tells refusals of the credentials from other errors. An explicit rejection passes on the reason
// it carries; unauthorized and forbidden answers count as refusals without one. An empty result
// means the session may go on, and callers treat the error as a passing one.
std::optional<AuthenticationFailure> authentication_failure(const CloudError& error) {
    if (const auto* rejected = orvella::get_if<CloudError::AuthRejected>(&error.value)) {
        return AuthenticationFailure{rejected->reason};
    }
    if (orvella::holds_alternative<CloudError::Unauthorized>(error.value) ||
        orvella::holds_alternative<CloudError::Forbidden>(error.value)) {
        return AuthenticationFailure{};
    }
    return std::nullopt;
}

// Consumes the session: the encrypted context and the scope are moved out for whoever takes over.
// The last value records whether a client token was held, that is, whether requests used a bearer
// token rather than the cookie.
AuthenticationRejected CloudSession::authentication_rejected(CloudSession session, Reason reason) {
    return {std::move(session.encrypted_context), std::move(session.scope), reason,
            session.security_context.client_token.has_value()};
}

// Unlocks the context in memory with the passphrase, which it takes over. It does not look at any
// storage result itself, and the `SecretStored` event in `step` only logs, so the unlocking
// depends on this call.
void CloudSession::unlock_after_secret_stored(CloudSession& session,
                                              encryption::passphrase::Passphrase passphrase) {
    session.encrypted_context.unlock(std::move(passphrase));
    ORVELLA_LOG_INFO(target, "encrypted context unlocked");
}

// Decided anew for every request, so a token that appears in or leaves the security context takes
// effect with the next one.
ClientAuthentication CloudSession::authentication() const {
    if (security_context.client_token) {
        return {ClientAuthentication::Bearer{*security_context.client_token}};
    }
    return {ClientAuthentication::Cookie{}};
}

// Counts the poll when the command is built, not when it runs. The returned command must therefore
// be run: a dropped one leaves the count above zero, and later pokes would be marked as owed
// without being sent.
Command CloudSession::poll() {
    ++polls_out;
    return effects::http::command::client::get_client<CloudSessionEvent>(
        scope.environment, effects::environment::ApiBaseUrl::from_text(api_base_url),
        authentication(), [](Result<ClientSnapshot, CloudError> result) {
            return CloudSessionEvent{CloudSessionEvent::Polled{std::move(result)}};
        });
}

// Holds back only for a waiting retry; it may send a poll while another is out. Use
// `poll_when_idle` where overlapping polls are not wanted.
Command CloudSession::poll_unless_pending() {
    return poll_retry_pending ? Command::done() : poll();
}

Command CloudSession::poll_when_idle() {
    return poll_retry_pending || polls_out > 0 ? Command::done() : poll();
}

// Not included in `polls_out`, so a check under way does not hold back a poll for pokes.
Command CloudSession::check_session() const {
    return effects::http::command::client::get_session<CloudSessionEvent>(
        scope.environment, effects::environment::ApiBaseUrl::from_text(api_base_url),
        authentication(),
        [](Result<api::client::session::GetClientSessionResponse, CloudError> result) {
            return CloudSessionEvent{CloudSessionEvent::SessionReconciled{std::move(result)}};
        });
}

// Translates the stream's events into receiver events. The token is passed on as it is, possibly
// empty.
Command CloudSession::open_stream() const {
    using effects::sse::command::client::ClientSseEvent;
    return effects::sse::command::client::client_events<CloudSessionEvent>(
        effects::environment::ApiBaseUrl::from_text(api_base_url), security_context.client_token,
        [](ClientSseEvent event) {
            // The starting value already stands for `Opened`, which is why that case just breaks;
            // the others replace it.
            PokeReceiverEvent receiver{PokeReceiverEvent::SseOpen{}};
            switch (event) {
                case ClientSseEvent::Opened:
                    break;
                case ClientSseEvent::Poked:
                    receiver.value = PokeReceiverEvent::SsePoked{};
                    break;
                case ClientSseEvent::AuthRejected:
                    receiver.value = PokeReceiverEvent::SseAuthRejected{};
                    break;
                case ClientSseEvent::Disconnected:
                    receiver.value = PokeReceiverEvent::SseDisconnected{};
                    break;
            }
            return CloudSessionEvent{CloudSessionEvent::PokeReceiver{std::move(receiver)}};
        });
}

// Single entry for the session's events. Each payload is moved into its handler, which changes the
// session before the returned command runs, so flags and counts already describe the requested
// work.
SessionStep step(CloudSession& session, CloudSessionEvent event) {
    return orvella::visit(
        Overloaded{
            [&](CloudSessionEvent::PokeReceiver&& payload) -> SessionStep {
                return on_poke_receiver(session, std::move(payload.event));
            },
            [&](CloudSessionEvent::Refresh&&) -> SessionStep {
                // The handle is not kept: nothing ever clears this timer.
                return continuing(effects::time::command::notify_after<CloudSessionEvent>(
                    effects::time::Duration{state_machine::retry::Duration::nanos_per_second},
                    [](const effects::time::TimeResponse&) {
                        return CloudSessionEvent{CloudSessionEvent::RefreshTimerFired{}};
                    }));
            },
            [&](CloudSessionEvent::RefreshTimerFired&&) -> SessionStep {
                // Each `Refresh` starts a timer of its own, and the retry flag is looked at when
                // it fires, not when it was set. A poll that failed in the meantime thus keeps the
                // refresh from adding another.
                return continuing(session.poll_unless_pending());
            },
            [&](CloudSessionEvent::PollRetryTimerFired&&) -> SessionStep {
                ORVELLA_LOG_INFO(target, "poll retry timer fired, refreshing /v2/client");
                // Cleared before the poll goes out: if that poll fails as well,
                // `schedule_poll_retry` must find the flag down, or it would start no further
                // timer and the retries would stop.
                session.poll_retry_pending = false;
                return continuing(session.poll());
            },
            [&](CloudSessionEvent::Polled&& payload) -> SessionStep {
                return on_polled(session, std::move(payload));
            },
            [&](CloudSessionEvent::CloudSnapshotTimestamped&& payload) -> SessionStep {
                return on_timestamped(session, std::move(payload));
            },
            [&](CloudSessionEvent::CloudFileStored&& payload) -> SessionStep {
                return on_cloud_file_stored(session, std::move(payload));
            },
            [&](CloudSessionEvent::SessionReconciled&& payload) -> SessionStep {
                return on_session_reconciled(session, std::move(payload));
            },
            [&](CloudSessionEvent::OwedPollTimerFired&&) -> SessionStep {
                // Must be cleared first, because `owed_poll` sends nothing while the interval
                // runs. If it does send a poll, that starts a new interval at once.
                session.poke_interval_running = false;
                return continuing(owed_poll(session));
            },
            [&](CloudSessionEvent::SecretStored&& payload) -> SessionStep {
                // The answer is logged and nothing more; a failure to store does not change the
                // session here.
                ORVELLA_LOG_INFO(
                    target, "passphrase stored: " + effects::secret::to_string(payload.response));
                return continuing(Command::done());
            },
            [&](CloudSessionEvent::SecretDeleted&& payload) -> SessionStep {
                ORVELLA_LOG_INFO(
                    target, "passphrase deleted: " + effects::secret::to_string(payload.response));
                return continuing(Command::done());
            },
        },
        std::move(event.value));
}

}  // namespace orvella::model::initialized::authenticated::cloud_session
