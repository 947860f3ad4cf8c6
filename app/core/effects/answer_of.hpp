// The answer type of each request kind; notifications have none.
#pragma once

#include <type_traits>

#include "app/core/effects/effect.hpp"

namespace orvella::effects {

struct NoAnswer {};

template <class Request>
struct AnswerOf;

#define ORVELLA_EFFECT_ANSWER(Request, Response) \
    template <>                                  \
    struct AnswerOf<Request> {                   \
        using type = Response;                   \
    }

ORVELLA_EFFECT_ANSWER(RenderOperation, NoAnswer);
ORVELLA_EFFECT_ANSWER(http::HttpEffect, http::HttpResult);
ORVELLA_EFFECT_ANSWER(time::TimeRequest, time::TimeResponse);
ORVELLA_EFFECT_ANSWER(time::timezone::TimezoneRequest, time::timezone::TimezoneResponse);
ORVELLA_EFFECT_ANSWER(secret::SecretRequest, secret::SecretResponse);
ORVELLA_EFFECT_ANSWER(device::DeviceRequest, device::DeviceResponse);
ORVELLA_EFFECT_ANSWER(sse::SseRequest, sse::SseResponse);
ORVELLA_EFFECT_ANSWER(storage::StorageRequest, storage::StorageResponse);
ORVELLA_EFFECT_ANSWER(clipboard::ClipboardRequest, clipboard::ClipboardResponse);
ORVELLA_EFFECT_ANSWER(navigation::NavigationOperation, navigation::NavigationOutcome);
ORVELLA_EFFECT_ANSWER(identity::IdentityRequest, identity::IdentityResponse);
ORVELLA_EFFECT_ANSWER(document::DocumentRequest, document::DocumentResponse);
ORVELLA_EFFECT_ANSWER(asset::AssetRequest, asset::AssetResponse);
ORVELLA_EFFECT_ANSWER(command_feed::CommandFeed, NoAnswer);

#undef ORVELLA_EFFECT_ANSWER

template <class Request>
using AnswerOfT = typename AnswerOf<Request>::type;

// Render and command-feed requests are never answered.
template <class Request>
inline constexpr bool is_notification = std::is_same_v<AnswerOfT<Request>, NoAnswer>;

// Server-sent events are the one kind answered by a stream of answers.
template <class Request>
inline constexpr bool answered_by_stream = std::is_same_v<Request, sse::SseRequest>;

}  // namespace orvella::effects
