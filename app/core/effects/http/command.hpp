// The server requests of the core: how one is assembled (method, URL, headers in a fixed order,
// JSON body) and how the shell's single answer becomes the typed reply or a classified failure.
// Each builder emits exactly one HTTP request when its command runs; it keeps no state and
// retries nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/token.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/http/classification.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/request.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::http::command {

enum class Method { Get, Post, Put, Delete };

// "GET", "POST", "PUT" or "DELETE".
std::string_view to_string(Method method);

// A token presented as "Bearer <text>".
struct Credentials {
    std::string token;
};

// A bearer client presents its token; a cookie client presents nothing.
std::optional<Credentials> credentials_of(
    const api::auth::authentication::ClientAuthentication& authentication);

template <class Kind>
Credentials bearer(const api::token::Token<Kind>& token) {
    return {token.as_str()};
}

// A request body as compact JSON, keys in declaration order.
struct JsonBody {
    std::vector<std::uint8_t> bytes;
};

namespace rotate {
// The body of a request that carries no fields: "{}".
struct EmptyRequest {};
}  // namespace rotate

// The JSON text of a request value; defined for the request types in json_bodies.cpp. A value
// that cannot be written (text that is not UTF-8) stops the core: the request types never hold one.
template <class T>
JsonBody json_body(const T& value);
template <>
JsonBody json_body(const rotate::EmptyRequest& value);

// A reply body read strictly as T, only white space after it; the failure is the reader's
// message. Defined for the reply types in json_bodies.cpp.
template <class T>
Result<T, std::string> read_json(std::span<const std::uint8_t> body);

// The request with its headers in order: "content-type" when a body is sent, "x-forwarded-for"
// in development, "authorization" with credentials, then the extra headers with their names'
// ASCII capitals lowered. No other header is ever set.
HttpEffect assemble(Method method, std::string url, environment::RuntimeKind kind,
                    const std::optional<Credentials>& credentials, std::optional<JsonBody> body,
                    std::span<const HttpHeader> extra_headers, ResponseDependency dependency);

// The reply body of a successful exchange, or its classified failure.
Result<Body, types::CloudError> protocol_body(HttpResult result);

// Success whatever the body holds; the body is not read.
types::EmptyCloudResponse decode_empty_response(HttpResult result);

// Success only when the body is the JSON literal null (white space around it allowed).
types::EmptyCloudResponse decode_null_response(HttpResult result);

// A failed read of a successful reply's body.
types::CloudError parse_error(std::string_view reader_message);

template <class T>
Result<T, types::CloudError> decode_response(HttpResult result) {
    auto body = protocol_body(std::move(result));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    auto value = read_json<T>(*body);
    if (!value) {
        return Unexpected(parse_error(value.error()));
    }
    return std::move(value).value();
}

namespace detail {

template <class E, class Decode, class F>
runtime::Command<E> send(HttpEffect effect, Decode decode, F continuation) {
    return request_once<E>(std::move(effect), [decode, continuation = std::move(continuation)](
                                                  HttpResult result) mutable {
        return continuation(decode(std::move(result)));
    });
}

}  // namespace detail

// A request whose reply is read as T; the continuation receives Result<T, CloudError>.
template <class T, class E, class F>
runtime::Command<E> build_with_headers(Method method, std::string url,
                                       environment::RuntimeKind kind,
                                       const std::optional<Credentials>& credentials,
                                       std::optional<JsonBody> body,
                                       std::span<const HttpHeader> extra_headers,
                                       ResponseDependency dependency, F continuation) {
    return detail::send<E>(assemble(method, std::move(url), kind, credentials, std::move(body),
                                    extra_headers, dependency),
                           &decode_response<T>, std::move(continuation));
}

// A request whose reply body is ignored; the continuation receives an EmptyCloudResponse.
template <class E, class F>
runtime::Command<E> build_no_response(Method method, std::string url, environment::RuntimeKind kind,
                                      const std::optional<Credentials>& credentials,
                                      std::optional<JsonBody> body, ResponseDependency dependency,
                                      F continuation) {
    return detail::send<E>(
        assemble(method, std::move(url), kind, credentials, std::move(body), {}, dependency),
        &decode_empty_response, std::move(continuation));
}

// A request whose reply must be null; the continuation receives an EmptyCloudResponse.
template <class E, class F>
runtime::Command<E> build_null_response(Method method, std::string url,
                                        environment::RuntimeKind kind,
                                        const std::optional<Credentials>& credentials,
                                        std::optional<JsonBody> body, ResponseDependency dependency,
                                        F continuation) {
    return detail::send<E>(
        assemble(method, std::move(url), kind, credentials, std::move(body), {}, dependency),
        &decode_null_response, std::move(continuation));
}

}  // namespace orvella::effects::http::command
