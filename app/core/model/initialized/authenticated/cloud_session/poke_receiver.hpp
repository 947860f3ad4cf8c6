// The receiver of the client's event stream: the server pokes the device when something of its
// client changed. A stream that ends is reopened after 1, 2, 4, 8 and 16 seconds; after that the
// device shows itself offline and goes on reopening the stream, with a back-off of its own capped
// at 8 seconds, for as long as the session lives: a server back from an outage is heard again
// without a restart. The back-off starts again only once a stream has stayed open for a while: a
// server that opens the stream and breaks it at once (an unreadable or oversized event) is retried
// as slowly as one that refuses it. Logging out closes the receiver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/initialized/authenticated/session_events.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/retry.hpp"

namespace orvella::model::initialized::authenticated::cloud_session::poke_receiver {

// Shown as the session label: connecting, none, reconnecting, offline.
enum class ConnectionStatus : std::uint8_t {
    Connecting = 0,
    Online = 1,
    Reconnecting = 2,
    Offline = 3
};

std::string to_string(ConnectionStatus status);

struct ClientPokeReceiver {
    // The counted reconnect attempts; once they are spent the device shows itself offline.
    state_machine::retry::RetryPolicy retry{{1, 0}, {30, 0}, 5};
    // The reconnects past the counted ones: never given up.
    state_machine::retry::RetryPolicy offline_retry{{1, 0}, {8, 0}, 4'294'967'295U};
    // The one outstanding reconnect timer.
    std::optional<effects::time::TimerId> reconnect_timer;
    // Armed when the stream opens; when it fires with the stream still open, the back-off starts
    // again.
    std::optional<effects::time::TimerId> steady_timer;
    bool closed = false;
    ConnectionStatus status = ConnectionStatus::Connecting;
    // Set when the stream ended, cleared when it opens again: pokes sent in between were missed.
    bool missed_pokes = false;

    struct Disconnected {
        runtime::Command<CloudSessionEvent> command;
        bool poll_wanted = true;
    };

    // The stream ended: schedules the next reconnect; past the counted attempts, offline.
    static Disconnected handle_disconnected(ClientPokeReceiver& receiver);

    // The stream opened: arms the steady timer, in place of the one of an earlier open.
    runtime::Command<CloudSessionEvent> opened();

    // Clears the outstanding reconnect and steady timers, if any, and forgets them.
    runtime::Command<CloudSessionEvent> clear_timers();
};

// How long an open stream must last before its next end is taken as a fresh failure: the longest
// wait of the counted back-off.
inline constexpr state_machine::retry::Duration steady_stream_after{30, 0};

// A retry delay as the time capability's duration.
effects::time::Duration to_time_duration(state_machine::retry::Duration delay);

}  // namespace orvella::model::initialized::authenticated::cloud_session::poke_receiver
