// The server commands of signing in, registering, recovering an account and rotating its
// recovery key, and the health probe. Each takes the runtime kind and the API base URL first,
// then its credentials, then its own values; its continuation receives the command's result.
#pragma once

#include <optional>
#include <utility>

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/effects/http/endpoint.hpp"

namespace orvella::effects::http::command {

using environment::ApiBaseUrl;
using environment::RuntimeKind;

namespace health {

// Never carries credentials, whatever the device holds.
template <class E, class F>
runtime::Command<E> fetch_api_health(RuntimeKind kind, const ApiBaseUrl& base, F continuation) {
    // The two std::nullopt arguments stand where the other commands pass their credentials and
    // their JSON body, in that order, so this request has neither.
    return build_no_response<E>(Method::Get, endpoint::to_url({endpoint::Endpoint::Health{}}, base),
                                kind, std::nullopt, std::nullopt, ResponseDependency::Required,
                                std::move(continuation));
}

}  // namespace health

namespace auth {

using endpoint::AuthEndpoint;

// E appears only in the return type, so a caller has to name it, while F is deduced from the
// continuation. That is why E comes first in every template here.
template <class E, class F>
runtime::Command<E> request_verification(
    RuntimeKind kind, const ApiBaseUrl& base,
    const api::auth::verify::PostAuthRequestVerificationRequest& body, F continuation) {
    // No response type is named, whereas verify names the one its reply is read into. The
    // continuation is taken by value and moved on, so a move-only callable can be passed and
    // nothing may use it after this call.
    return build_no_response<E>(
        Method::Post, endpoint::to_url({AuthEndpoint::RequestVerification}, base), kind,
        std::nullopt, json_body(body), ResponseDependency::Required, std::move(continuation));
}

// Has to succeed before register_ can be called for a new account, because the token register_
// presents comes out of this reply. There is no client yet at this point, so no parameter for an
// authentication exists.
template <class E, class F>
runtime::Command<E> verify(RuntimeKind kind, const ApiBaseUrl& base,
                           const api::auth::verify::PostAuthVerifyRequest& body, F continuation) {
    // The response type is the first template argument and E the second. Both are written out
    // because no argument of the call carries them.
    return build_with_headers<api::auth::verify::PostAuthVerifyResponse, E>(
        Method::Post, endpoint::to_url({AuthEndpoint::Verify}, base), kind, std::nullopt,
        json_body(body), {}, ResponseDependency::Required, std::move(continuation));
}

// Presents the registration token of the verify reply's registration requirement.
template <class E, class F>
runtime::Command<E> register_(RuntimeKind kind, const ApiBaseUrl& base,
                              const api::token::RegistrationToken& token,
                              const api::auth::register_::PostAuthRegisterRequest& body,
                              F continuation) {
    // bearer(token) takes the credentials position that credentials_of(client) fills in the
    // commands of a client. The trailing underscore of the name is needed because register is a
    // reserved word in C++.
    return build_with_headers<api::auth::register_::PostAuthRegisterResponse, E>(
        Method::Post, endpoint::to_url({AuthEndpoint::Register}, base), kind, bearer(token),
        json_body(body), {}, ResponseDependency::Required, std::move(continuation));
}

}  // namespace auth

namespace recovery {

using endpoint::AuthEndpoint;

// Has the name and shape of auth::request_verification but another endpoint and body type. The
// namespace tells the two apart, so call it qualified.
template <class E, class F>
runtime::Command<E> request_verification(
    RuntimeKind kind, const ApiBaseUrl& base,
    const api::auth::recover::PostAuthRecoverRequestVerificationRequest& body, F continuation) {
    // Only the body tells the server who is asking: a client authentication first comes into play
    // in recovery::verify.
    return build_no_response<E>(
        Method::Post, endpoint::to_url({AuthEndpoint::RecoverRequestVerification}, base), kind,
        std::nullopt, json_body(body), ResponseDependency::Required, std::move(continuation));
}

// The reply supplies the client that recovery::verify authenticates as, so the continuation has to
// keep it for that step. A 409 answer to this request may hold RecoverRequiresInvalidClient, the
// first shape parse_conflict_body looks for.
template <class E, class F>
runtime::Command<E> verify_email(RuntimeKind kind, const ApiBaseUrl& base,
                                 const api::auth::recover::PostAuthRecoverVerifyEmailRequest& body,
                                 F continuation) {
    return build_with_headers<api::auth::recover::PostAuthRecoverVerifyEmailResponse, E>(
        Method::Post, endpoint::to_url({AuthEndpoint::RecoverVerifyEmail}, base), kind,
        std::nullopt, json_body(body), {}, ResponseDependency::Required, std::move(continuation));
}

// Authenticated as the recovering client of the verify-email reply.
template <class E, class F>
runtime::Command<E> verify(RuntimeKind kind, const ApiBaseUrl& base,
                           const api::auth::authentication::ClientAuthentication& client,
                           const api::auth::recover::PostAuthRecoverVerifyRequest& body,
                           F continuation) {
    // credentials_of may give nothing, since a cookie client presents no credentials. No response
    // type is read here, so a success brings no further values.
    return build_no_response<E>(Method::Post, endpoint::to_url({AuthEndpoint::RecoverVerify}, base),
                                kind, credentials_of(client), json_body(body),
                                ResponseDependency::Required, std::move(continuation));
}

}  // namespace recovery

namespace rotate {

using endpoint::AuthEndpoint;

// Sends the empty object "{}".
template <class E, class F>
runtime::Command<E> request_verification(
    RuntimeKind kind, const ApiBaseUrl& base,
    const api::auth::authentication::ClientAuthentication& client, F continuation) {
    // EmptyRequest still goes through json_body, so the request has a body. With std::nullopt, as
    // in account::request_deletion_verification, it would have none and no "content-type" either.
    return build_no_response<E>(Method::Post,
                                endpoint::to_url({AuthEndpoint::RotateRequestVerification}, base),
                                kind, credentials_of(client), json_body(EmptyRequest{}),
                                ResponseDependency::Required, std::move(continuation));
}

// Takes the client's authentication already at this step, unlike recovery::verify_email, which
// runs before there is a client to present. All three rotation commands are made by the same kind
// of authenticated caller.
template <class E, class F>
runtime::Command<E> verify_email(RuntimeKind kind, const ApiBaseUrl& base,
                                 const api::auth::authentication::ClientAuthentication& client,
                                 const api::auth::rotate::PostAuthRotateVerifyEmailRequest& body,
                                 F continuation) {
    return build_with_headers<api::auth::rotate::PostAuthRotateVerifyEmailResponse, E>(
        Method::Post, endpoint::to_url({AuthEndpoint::RotateVerifyEmail}, base), kind,
        credentials_of(client), json_body(body), {}, ResponseDependency::Required,
        std::move(continuation));
}

// The function has the name of its namespace, so callers outside write rotate::rotate.
template <class E, class F>
runtime::Command<E> rotate(RuntimeKind kind, const ApiBaseUrl& base,
                           const api::auth::authentication::ClientAuthentication& client,
                           const api::auth::rotate::PostAuthRotateRequest& body, F continuation) {
    return build_no_response<E>(Method::Post, endpoint::to_url({AuthEndpoint::Rotate}, base), kind,
                                credentials_of(client), json_body(body),
                                ResponseDependency::Required, std::move(continuation));
}

}  // namespace rotate

}  // namespace orvella::effects::http::command
