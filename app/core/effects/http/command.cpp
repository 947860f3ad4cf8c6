/*
 * Builds the outgoing request from its parts and turns the shell's one answer into a reply body or
 * a CloudError. Both decoders here start with protocol_body, so a transport failure or a refused
 * status ends the work before the body is looked at. Nothing is shared between calls; values are
 * moved from step to step.
 */
#include "app/core/effects/http/command.hpp"

#include <string>

#include "app/core/api/json/document.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::http::command {

namespace {

// Compares byte ranges instead of asking the locale, so "X-Trace" becomes "x-trace" and bytes
// outside A to Z, UTF-8 ones included, stay as they are.
std::string lowered_ascii(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

HttpRuntimeError runtime_error_of(HttpError error) {
    return orvella::visit(
        [](auto&& failure) -> HttpRuntimeError {
            using Failure = std::decay_t<decltype(failure)>;
            if constexpr (std::is_same_v<Failure, HttpError::Url>) {
                return {HttpRuntimeError::Url{std::move(failure.message)}};
            } else if constexpr (std::is_same_v<Failure, HttpError::Io>) {
                return {HttpRuntimeError::Io{std::move(failure.message)}};
            } else {
                // Takes every case other than Url and Io, so a case added to HttpError would
                // compile and be reported as a time-out.
                return {HttpRuntimeError::Timeout{}};
            }
        },
        std::move(error.value));
}

}  // namespace

std::string_view to_string(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
        case Method::Delete:
            return "DELETE";
    }
    // Reached only by a value outside the four enumerators.
    return "GET";
}

std::optional<Credentials> credentials_of(
    const api::auth::authentication::ClientAuthentication& authentication) {
    using api::auth::authentication::ClientAuthentication;
    if (const auto* bearer = orvella::get_if<ClientAuthentication::Bearer>(&authentication.value)) {
        return Credentials{bearer->token.as_str()};
    }
    // Without a value, assemble leaves the authorization header out altogether.
    return std::nullopt;
}

HttpEffect assemble(Method method, std::string url, environment::RuntimeKind kind,
                    const std::optional<Credentials>& credentials, std::optional<JsonBody> body,
                    std::span<const HttpHeader> extra_headers, ResponseDependency dependency) {
    HttpRequest request{std::string(to_string(method)), std::move(url), {}, {}};
    // Presence decides, not content: a body of "{}" still gets its content-type, while a missing
    // one leaves both the header and the bytes out.
    if (body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body = std::move(body->bytes);
    }
    if (kind == environment::RuntimeKind::Development) {
        request.headers.push_back({"x-forwarded-for", "127.0.0.1"});
    }
    if (credentials) {
        request.headers.push_back({"authorization", "Bearer " + credentials->token});
    }
    // Appended, not merged: a name already set above stands in the list twice.
    for (const auto& header : extra_headers) {
        request.headers.push_back({lowered_ascii(header.name), header.value});
    }
    return {std::move(request), dependency};
}

Result<Body, types::CloudError> protocol_body(HttpResult result) {
    if (auto* failed = orvella::get_if<HttpResult::Err>(&result.value)) {
        return Unexpected(to_cloud_error(runtime_error_of(std::move(failed->error))));
    }
    // The Err case has returned, so Ok is held here. That only means a reply arrived: a 404 comes
    // in as Ok and leaves classify_reply as an error.
    auto& response = orvella::get<HttpResult::Ok>(result.value).response;
    return classify_reply(
        HttpReply{response.status, std::move(response.headers), std::move(response.body)});
}

types::EmptyCloudResponse decode_empty_response(HttpResult result) {
    auto body = protocol_body(std::move(result));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    return {};
}

types::EmptyCloudResponse decode_null_response(HttpResult result) {
    auto body = protocol_body(std::move(result));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    auto value = api::json::parse(*body);
    if (!value) {
        return Unexpected(parse_error(value.error()));
    }
    // A body such as {} parses but is not null. invalid_type reports that by throwing, and the
    // catch turns its text into the same ParseError that a syntax failure gives.
    if (!value->is_null()) {
        try {
            api::json::invalid_type(*value, "unit");
        } catch (const api::json::DecodeFailure& failure) {
            return Unexpected(parse_error(failure.what()));
        }
    }
    return {};
}

types::CloudError parse_error(std::string_view reader_message) {
    return {types::CloudError::ParseError{"Could not parse json: " + std::string(reader_message)}};
}

}  // namespace orvella::effects::http::command
