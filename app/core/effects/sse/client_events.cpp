/*
 * Turns answers of the event stream into the few events the calling state acts on. An opened
 * stream and a disconnect give one event each, while a chunk is split into messages that are
 * tested in order until one passes as a poke. Chunk data that cannot be read is logged and dropped
 * here, so the caller sees no decode error.
 */
#include "app/core/effects/sse/client_events.hpp"

#include <string>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/http/endpoint.hpp"
#include "app/core/effects/sse/event_parser.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::sse::command::client {

namespace {

constexpr const char* target = "effects::sse::command::client";

}  // namespace

Result<Poke, std::string> read_poke(const std::string& data) {
    auto value = api::json::parse(data);
    if (!value) {
        return Unexpected(std::move(value).error());
    }
    // Keys are not looked at, so {"a":1} passes as well as {}. An empty array passes too, but [1]
    // and null go on to the error below.
    if (value->is_object() || (value->is_array() && value->empty())) {
        return Poke{};
    }
    try {
        // Reports the mismatch by throwing; the catch turns its text into the error result, so
        // callers handle it like a parse error.
        api::json::invalid_type(*value, "a poke (an object or an empty array)");
    } catch (const api::json::DecodeFailure& failure) {
        return Unexpected(std::string(failure.what()));
    }
}

ClientSseEvent classify_disconnect(const SseFailReason& reason) {
    if (const auto* http = orvella::get_if<SseFailReason::HttpError>(&reason.value)) {
        if (http->status == 401 || http->status == 403) {
            return ClientSseEvent::AuthRejected;
        }
        ORVELLA_LOG_INFO(target, "classifying sse disconnect as HTTP error (" +
                                     std::to_string(http->status) + ")");
        return ClientSseEvent::Disconnected;
    }
    ORVELLA_LOG_INFO(target, "classifying sse disconnect as stream error (" +
                                 orvella::get<SseFailReason::StreamError>(reason.value).message +
                                 ")");
    return ClientSseEvent::Disconnected;
}

std::vector<ClientSseEvent> client_stream_events(SseResponse response) {
    if (orvella::holds_alternative<SseResponse::Opened>(response.value)) {
        return {ClientSseEvent::Opened};
    }
    if (auto* disconnected = orvella::get_if<SseResponse::Disconnected>(&response.value)) {
        return {classify_disconnect(disconnected->reason)};
    }
    auto* chunk = orvella::get_if<SseResponse::Chunk>(&response.value);
    if (chunk == nullptr) {
        return {};
    }
    auto messages = parse_chunk(chunk->bytes);
    // A decode error drops the whole chunk: none of its messages is looked at.
    if (!messages) {
        ORVELLA_LOG_WARN(target, "SSE decode error: " + messages.error());
        return {};
    }
    // Every poke asks for the same poll: the first of a chunk stands for the rest, which are not
    // read.
    for (const auto& message : *messages) {
        // With the messages [1], {} and {}, the first is logged, the second returns Poked and the
        // third is not parsed.
        const auto poke = read_poke(message.data);
        if (poke) {
            return {ClientSseEvent::Poked};
        }
        ORVELLA_LOG_WARN(target, "SSE message deserialization failed: " + poke.error());
    }
    return {};
}

std::string client_events_url(const environment::ApiBaseUrl& base) {
    return http::endpoint::to_url({http::endpoint::ClientEndpoint::Events}, base);
}

}  // namespace orvella::effects::sse::command::client
