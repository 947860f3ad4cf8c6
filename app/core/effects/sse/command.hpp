// Builders of the server-sent-events stream requests.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/sse/sse.hpp"

namespace orvella::effects::sse::command {

// Opens the stream; the continuation receives every SseResponse until the stream ends.
template <class E, class F>
runtime::Command<E> open(std::string url, std::optional<std::string> bearer_token, F continuation) {
    return request_stream<E>(SseRequest{SseRequest::Open{std::move(url), std::move(bearer_token)}},
                             std::move(continuation));
}

// Closes the open stream; the continuation receives every SseResponse until `closed`.
template <class E, class F>
runtime::Command<E> close(F continuation) {
    return request_stream<E>(SseRequest{SseRequest::Close{}}, std::move(continuation));
}

}  // namespace orvella::effects::sse::command
