// The server-sent-events capability: one stream, answered by a series of responses under the
// request's identifier until it is disconnected or closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/answer_of.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::sse {

struct SseRequest {
    struct Open {
        std::string url;
        // Empty when the stream is opened without a token.
        std::optional<std::string> bearer_token;
        friend bool operator==(const Open&, const Open&) = default;
    };
    struct Close {
        friend bool operator==(const Close&, const Close&) = default;
    };
    Variant<Open, Close> value;
    friend bool operator==(const SseRequest&, const SseRequest&) = default;
};

// The two cases stay apart because an HTTP status can tell a rejected token (401 or 403) from an
// ordinary disconnect, while a stream error carries only text.
struct SseFailReason {
    struct HttpError {
        std::uint16_t status;
        friend bool operator==(const HttpError&, const HttpError&) = default;
    };
    struct StreamError {
        std::string message;
        friend bool operator==(const StreamError&, const StreamError&) = default;
    };
    Variant<HttpError, StreamError> value;
    friend bool operator==(const SseFailReason&, const SseFailReason&) = default;
};

struct SseResponse {
    struct Opened {
        friend bool operator==(const Opened&, const Opened&) = default;
    };
    struct Chunk {
        // Raw bytes, not yet known to be text: parse_chunk does the UTF-8 check and refuses the
        // chunk if it fails.
        std::vector<std::uint8_t> bytes;
        friend bool operator==(const Chunk&, const Chunk&) = default;
    };
    struct Disconnected {
        SseFailReason reason;
        friend bool operator==(const Disconnected&, const Disconnected&) = default;
    };
    // Carries no reason; a reason comes earlier, in a Disconnected answer, and several of those
    // may precede this one.
    struct Closed {
        friend bool operator==(const Closed&, const Closed&) = default;
    };
    Variant<Opened, Chunk, Disconnected, Closed> value;

    // The stream has ended: no further answer follows. A disconnect is not the end: the shell
    // still answers `closed` when its stream task finishes.
    bool is_final() const { return orvella::holds_alternative<Closed>(value); }
    friend bool operator==(const SseResponse&, const SseResponse&) = default;
};

}  // namespace orvella::effects::sse

ORVELLA_EFFECT_ANSWER(orvella::effects::sse::SseRequest, orvella::effects::sse::SseResponse);
// One request gets many answers, so it is marked as a stream; the answers end with the one for
// which is_final() holds.
template <>
inline constexpr bool orvella::effects::answered_by_stream<orvella::effects::sse::SseRequest> =
    true;

// In these three descriptions the count and the names follow the alternatives of the type's
// Variant, in the same order. An alternative that is added, removed or moved has to change in both
// places.
ORVELLA_WIRE_VARIANT(orvella::effects::sse::SseRequest, "SseRequest", 2, open, close);
ORVELLA_WIRE_VARIANT(orvella::effects::sse::SseFailReason, "SseFailReason", 2, httpError,
                     streamError);
ORVELLA_WIRE_VARIANT(orvella::effects::sse::SseResponse, "SseResponse", 4, open, chunk,
                     disconnected, closed);
// SseFailReason is not declared here by itself; it travels inside the Disconnected answer.
ORVELLA_WIRE_DECLARE(orvella::effects::sse::SseRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::sse::SseResponse);
