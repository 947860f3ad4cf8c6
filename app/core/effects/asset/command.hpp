// Builders of asset-worker requests, and the mapping of the worker's answer to the reply its
// request expects: an answer of another kind becomes that reply's failure, with the request's
// trace.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/request.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::asset::command {

namespace detail {

// Indexed by the answer's case order.
inline constexpr std::array<std::string_view, 4> kind_names{"prepare", "hydrate", "rekey",
                                                            "forget identity"};

template <std::size_t Expected>
using Reply = orvella::variant_alternative_t<Expected, decltype(AssetResponse::value)>;

template <std::size_t Expected>
Reply<Expected> expect(AssetResponse answer, document::DocumentTrace trace) {
    if (auto* reply = orvella::get_if<Expected>(&answer.value)) {
        return std::move(*reply);
    }
    const std::string message = "asset runtime returned " +
                                std::string(kind_names[answer.value.index()]) + " response to " +
                                std::string(kind_names[Expected]) + " request";
    return Reply<Expected>{std::move(trace),
                           Unexpected{AssetRuntimeError{AssetRuntimeError::Runtime{message}}}};
}

template <class E, class Request, class Narrow, class F>
runtime::Command<E> ask(Request request, Narrow narrow, F continuation) {
    auto trace = request.trace;
    return request_once<E>(AssetRequest{std::move(request)},
                           [trace = std::move(trace), narrow,
                            continuation = std::move(continuation)](AssetResponse answer) mutable {
                               return continuation(narrow(std::move(answer), trace));
                           });
}

}  // namespace detail

inline PrepareAssetResponse prepare_response(AssetResponse answer, document::DocumentTrace trace) {
    return detail::expect<0>(std::move(answer), std::move(trace));
}

inline HydrateAssetResponse hydrate_response(AssetResponse answer, document::DocumentTrace trace) {
    return detail::expect<1>(std::move(answer), std::move(trace));
}

inline RekeyAssetResponse rekey_response(AssetResponse answer, document::DocumentTrace trace) {
    return detail::expect<2>(std::move(answer), std::move(trace));
}

// The continuation receives a PrepareAssetResponse.
template <class E, class F>
runtime::Command<E> prepare_asset(PrepareAssetRequest request, F continuation) {
    return detail::ask<E>(std::move(request), &prepare_response, std::move(continuation));
}

// The continuation receives a HydrateAssetResponse.
template <class E, class F>
runtime::Command<E> hydrate_asset(HydrateAssetRequest request, F continuation) {
    return detail::ask<E>(std::move(request), &hydrate_response, std::move(continuation));
}

// The continuation receives a RekeyAssetResponse.
template <class E, class F>
runtime::Command<E> rekey_asset(RekeyAssetRequest request, F continuation) {
    return detail::ask<E>(std::move(request), &rekey_response, std::move(continuation));
}

// The continuation takes nothing: once the worker answered, in whatever kind, or found itself
// ended, it keeps no identity of the session.
template <class E, class F>
runtime::Command<E> forget_identity(F continuation) {
    return request_once<E>(
        AssetRequest{ForgetIdentityRequest{}},
        [continuation = std::move(continuation)](AssetResponse) mutable { return continuation(); });
}

}  // namespace orvella::effects::asset::command
