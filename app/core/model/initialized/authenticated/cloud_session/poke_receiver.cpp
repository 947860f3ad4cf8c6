/*
 * Turns the opening and the end of the client's event stream into timer commands and a connection
 * status. An end picks a delay from the counted retry policy, or from the offline one once that is
 * spent, and arms the reconnect timer; an open arms the steady timer. The receiver holds the id of
 * each outstanding timer, and the timer's answer comes back as a `PokeReceiver` event carrying
 * that same id. Nothing is sent from here: the returned commands must be run by the caller.
 */
#include "app/core/model/initialized/authenticated/cloud_session/poke_receiver.hpp"

#include <cstdint>
#include <limits>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::cloud_session::poke_receiver {

namespace {

constexpr auto target = "model::initialized::authenticated::cloud_session::poke_receiver";

// Despite the event's name, the outcome may also report that the timer was cleared, so it is
// passed on whole together with the id.
CloudSessionEvent retry_timer_fired(effects::time::TimerId id,
                                    effects::time::TimeResponse outcome) {
    return {CloudSessionEvent::PokeReceiver{
        {PokeReceiverEvent::RetryTimerFired{id, std::move(outcome)}}}};
}

CloudSessionEvent steady_timer_fired(effects::time::TimerId id,
                                     effects::time::TimeResponse outcome) {
    return {CloudSessionEvent::PokeReceiver{
        {PokeReceiverEvent::SteadyTimerFired{id, std::move(outcome)}}}};
}

// Clears the timer held in `held`, if any, and forgets it.
runtime::Command<CloudSessionEvent> clear(std::optional<effects::time::TimerId>& held) {
    if (!held) {
        return runtime::Command<CloudSessionEvent>::done();
    }
    // The slot is emptied as the command is built, not when the clearing is answered, so a second
    // call in between finds nothing to clear.
    const auto id = *std::exchange(held, std::nullopt);
    // The timer's own answer reports the clearing; this answer adds nothing.
    return effects::time::command::clear<CloudSessionEvent>(
        id, [](const effects::time::TimeResponse&) {
            return runtime::Command<CloudSessionEvent>::done();
        });
}

}  // namespace

std::string to_string(ConnectionStatus status) {
    switch (status) {
        case ConnectionStatus::Connecting:
            return "connecting";
        case ConnectionStatus::Online:
            return "online";
        case ConnectionStatus::Reconnecting:
            return "reconnecting";
        case ConnectionStatus::Offline:
            return "offline";
    }
    return "offline";
}

effects::time::Duration to_time_duration(state_machine::retry::Duration delay) {
    // The seconds may come from the server (Retry-After): a wait too long to count in nanoseconds
    // is the longest one, never a short one wrapped around.
    std::uint64_t nanos = 0;
    // The addition runs only if the product fitted. A delay of {2, 500} gives 2,000,000,500
    // nanoseconds; one above about 18.4 billion seconds no longer fits 64 bits and takes the
    // maximum.
    if (__builtin_mul_overflow(delay.seconds,
                               std::uint64_t{state_machine::retry::Duration::nanos_per_second},
                               &nanos) ||
        __builtin_add_overflow(nanos, std::uint64_t{delay.nanos}, &nanos)) {
        return {std::numeric_limits<std::uint64_t>::max()};
    }
    return {nanos};
}

// Status, `missed_pokes` and both retry policies stay as they are here; only the steady timer is
// replaced.
runtime::Command<CloudSessionEvent> ClientPokeReceiver::opened() {
    auto command = clear(steady_timer);
    const auto id = effects::time::command::next_timer_id();
    steady_timer = id;
    command.append(effects::time::command::notify_after<CloudSessionEvent>(
        id, to_time_duration(steady_stream_after), [id](effects::time::TimeResponse outcome) {
            return steady_timer_fired(id, std::move(outcome));
        }));
    return command;
}

runtime::Command<CloudSessionEvent> ClientPokeReceiver::clear_timers() {
    auto command = clear(steady_timer);
    command.append(clear(reconnect_timer));
    return command;
}

ClientPokeReceiver::Disconnected ClientPokeReceiver::handle_disconnected(
    ClientPokeReceiver& receiver) {
    receiver.missed_pokes = true;
    auto attempt = receiver.retry.next_attempt();
    if (attempt) {
        // The delay logged is the one before jitter, so the actual wait can differ.
        ORVELLA_LOG_INFO(target, "scheduling sse reconnect",
                         {{"attempt", std::to_string(attempt->number)},
                          {"delay_seconds", std::to_string(attempt->delay.seconds)}});
        receiver.status = ConnectionStatus::Reconnecting;
    } else {
        // Reached on every further end while the counted policy stays spent, so the warning is
        // tied to the change of status and logged once per outage.
        attempt = receiver.offline_retry.next_attempt();
        if (receiver.status != ConnectionStatus::Offline) {
            ORVELLA_LOG_WARN(target,
                             "sse reconnect attempts exhausted; offline, still reconnecting");
            receiver.status = ConnectionStatus::Offline;
        }
    }
    // Must come before the new timer is stored: run later, it would clear that one too. It also
    // drops the steady timer, so a stream that broke early can't count as steady.
    auto command = receiver.clear_timers();
    if (attempt) {
        const auto id = effects::time::command::next_timer_id();
        receiver.reconnect_timer = id;
        // Jittered as every server retry is, so the devices one outage dropped do not all
        // reconnect in the same second.
        command.append(effects::time::command::notify_after<CloudSessionEvent>(
            id, to_time_duration(workspace_sync::server_answer::jittered(attempt->delay)),
            [id](effects::time::TimeResponse outcome) {
                return retry_timer_fired(id, std::move(outcome));
            }));
    }
    command.append(effects::render<CloudSessionEvent>());
    // `true` is `poll_wanted`: every end asks the caller for a poll, whichever policy gave the
    // delay.
    return {std::move(command), true};
}

}  // namespace orvella::model::initialized::authenticated::cloud_session::poke_receiver
