// The client's event stream: the server pokes a signed-in device whenever something of its
// account changed. The command opens the stream once; every answer of the shell becomes zero or
// more ClientSseEvents, handed to the calling state in arrival order until the stream is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/token.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::sse::command::client {

// A message of the client stream: a JSON object (its keys are ignored) or an empty JSON array.
struct Poke {
    friend bool operator==(const Poke&, const Poke&) = default;
};

Result<Poke, std::string> read_poke(const std::string& data);

enum class ClientSseEvent : std::uint32_t { Opened, Poked, AuthRejected, Disconnected };

// 401 and 403 reject the credentials; any other failure is a disconnect (logged).
ClientSseEvent classify_disconnect(const SseFailReason& reason);

// The events one answer of the stream yields: one `Poked` for a chunk that holds pokes, however
// many (a malformed chunk or a message that is not a poke is logged and skipped), none for
// `closed`.
std::vector<ClientSseEvent> client_stream_events(SseResponse response);

// "<base>/v2/client/events".
std::string client_events_url(const environment::ApiBaseUrl& base);

// Opens the stream with the client token as its bearer token; `to_event` turns each
// ClientSseEvent into the calling state's event.
template <class E, class F>
runtime::Command<E> client_events(const environment::ApiBaseUrl& base,
                                  const std::optional<api::token::ClientToken>& token, F to_event) {
    std::optional<std::string> bearer;
    if (token) {
        bearer = token->as_str();
    }
    return request_stream<E>(
        SseRequest{SseRequest::Open{client_events_url(base), std::move(bearer)}},
        [to_event = std::move(to_event)](SseResponse response) mutable {
            runtime::Command<E> events;
            for (const auto event : client_stream_events(std::move(response))) {
                events.append(runtime::Command<E>::event(to_event(event)));
            }
            return events;
        });
}

}  // namespace orvella::effects::sse::command::client
