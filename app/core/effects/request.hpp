// The typed way to ask for outside work. Each builder pairs a request with the answer type its
// kind is answered with, so a continuation always receives what its request expects. A
// continuation returns either the caller's event or a whole command.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/effect.hpp"
#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::effects {

namespace detail {

template <class E, class Response, class F>
runtime::Command<E> continue_with(F& continuation, EffectResponse& response) {
    auto& typed = std::get<Response>(response);
    using Returned = std::invoke_result_t<F&, Response&&>;
    if constexpr (std::same_as<Returned, runtime::Command<E>>) {
        return continuation(std::move(typed));
    } else {
        return runtime::Command<E>::event(continuation(std::move(typed)));
    }
}

}  // namespace detail

// A request answered exactly once.
template <class E, class Request, class F, class Response = AnswerOfT<Request>>
requires(!is_notification<Request> &&
         !answered_by_stream<Request>) runtime::Command<E> request_once(Request request,
                                                                        F continuation) {
    return runtime::Command<E>::request(
        Effect(std::move(request)),
        runtime::Answer<E>::once(
            [continuation = std::move(continuation)](EffectResponse response) mutable {
                return detail::continue_with<E, Response>(continuation, response);
            }));
}

// A request answered by a stream of answers, the last of which reports `is_final()`.
template <class E, class Request, class F, class Response = AnswerOfT<Request>>
requires answered_by_stream<Request> runtime::Command<E> request_stream(Request request,
                                                                        F continuation) {
    return runtime::Command<E>::request(
        Effect(std::move(request)),
        runtime::Answer<E>::stream(
            [continuation = std::move(continuation)](EffectResponse response) mutable {
                return detail::continue_with<E, Response>(continuation, response);
            },
            [](const EffectResponse& response) {
                return std::get<Response>(response).is_final();
            }));
}

// A notification: consumes an identifier, never answered.
template <class E, class Request>
requires is_notification<Request> runtime::Command<E> notify(Request request) {
    return runtime::Command<E>::request(Effect(std::move(request)), runtime::Answer<E>::none());
}

// Asks the shell to read the view model again.
template <class E>
runtime::Command<E> render() {
    return notify<E>(RenderOperation{});
}

}  // namespace orvella::effects
