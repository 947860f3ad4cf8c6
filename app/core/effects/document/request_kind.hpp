// Where a request stands among the eight kinds, and the label its answer carries: its trace, its
// document request identifier, or (resetting) nothing.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {

namespace detail {

template <class T, class Variant>
struct IndexIn;
template <class T, class... Alternatives>
struct IndexIn<T, Variant<Alternatives...>> {
    static constexpr std::size_t value = [] {
        std::size_t index = 0;
        (void)((std::is_same_v<T, Alternatives> ? true : (++index, false)) || ...);
        return index;
    }();
};

}  // namespace detail

// The kind of a request type: its index in DocumentRequest, and its answer's in DocumentResponse.
template <class Request>
inline constexpr std::size_t kind_of =
    detail::IndexIn<Request, decltype(DocumentRequest::value)>::value;

template <std::size_t Kind>
using ReplyOf = orvella::variant_alternative_t<Kind, decltype(DocumentResponse::value)>;

template <class Request>
auto label_of(const Request& request) {
    if constexpr (requires { request.trace; }) {
        return std::tuple{request.trace};
    } else if constexpr (requires { request.document_request_id; }) {
        return std::tuple{request.document_request_id};
    } else {
        return std::tuple{};
    }
}

// The reply of the given kind failing with the error, labelled with a label_of tuple.
template <std::size_t Kind, class Label>
ReplyOf<Kind> failed_reply(const Label& label, DocumentRuntimeError error) {
    return std::apply(
        [&error](const auto&... parts) {
            return ReplyOf<Kind>{parts..., std::move(error)};
        },
        label);
}

}  // namespace orvella::effects::document
