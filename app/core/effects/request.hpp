// The typed way to ask for outside work. Each builder pairs a request with the answer type its
// kind is answered with (AnswerOf, declared beside the request type), so a continuation always
// receives what its request expects. A continuation returns either the caller's event or a whole
// command. Include this with the request types of the capabilities a state uses, nothing more.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/runtime/effect_payload.hpp"
#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects {

namespace detail {

// The routes answer a request with its own kind's answer; anything else breaks that contract.
template <class Response>
Response take_answer(runtime::EffectPayload& payload) {
    auto* typed = payload.get_if<Response>();
    if (typed == nullptr) {
        shared::panic(std::string("internal error: answer of another kind where ") +
                      typeid(Response).name() + " was expected");
    }
    return std::move(*typed);
}

template <class E, class Response, class F>
runtime::Command<E> continue_with(F& continuation, runtime::EffectPayload& payload) {
    using Returned = std::invoke_result_t<F&, Response&&>;
    if constexpr (std::same_as<Returned, runtime::Command<E>>) {
        return continuation(take_answer<Response>(payload));
    } else {
        return runtime::Command<E>::event(continuation(take_answer<Response>(payload)));
    }
}

}  // namespace detail

// A request answered exactly once.
template <class E, class Request, class F, class Response = AnswerOfT<Request>>
requires(!is_notification<Request> &&
         !answered_by_stream<Request>) runtime::Command<E> request_once(Request request,
                                                                        F continuation) {
    return runtime::Command<E>::request(
        runtime::EffectPayload::of(std::move(request)),
        runtime::Answer<E>::once(
            [continuation = std::move(continuation)](runtime::EffectPayload response) mutable {
                return detail::continue_with<E, Response>(continuation, response);
            }));
}

// A request answered by a stream of answers, the last of which reports `is_final()`.
template <class E, class Request, class F, class Response = AnswerOfT<Request>>
requires answered_by_stream<Request> runtime::Command<E> request_stream(Request request,
                                                                        F continuation) {
    return runtime::Command<E>::request(
        runtime::EffectPayload::of(std::move(request)),
        runtime::Answer<E>::stream(
            [continuation = std::move(continuation)](runtime::EffectPayload response) mutable {
                return detail::continue_with<E, Response>(continuation, response);
            },
            [](const runtime::EffectPayload& response) {
                const auto* typed = response.get_if<Response>();
                return typed == nullptr || typed->is_final();
            }));
}

// A notification: consumes an identifier, never answered.
template <class E, class Request>
requires is_notification<Request> runtime::Command<E> notify(Request request) {
    return runtime::Command<E>::request(runtime::EffectPayload::of(std::move(request)),
                                        runtime::Answer<E>::none());
}

// Asks the shell to read the view model again.
template <class E>
runtime::Command<E> render() {
    return notify<E>(RenderOperation{});
}

}  // namespace orvella::effects
