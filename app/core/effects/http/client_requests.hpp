// The server commands of a signed-in client: its snapshot and session, admitting and revoking
// other clients, and deleting the account. Each takes the runtime kind and the API base URL, then
// the client's authentication (a cookie client presents no credentials), then its own values.
#pragma once

#include <optional>
#include <utility>

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/effects/http/endpoint.hpp"

namespace orvella::effects::http::command {

using environment::ApiBaseUrl;
using environment::RuntimeKind;
using ClientAuthentication = api::auth::authentication::ClientAuthentication;

namespace client {

using endpoint::ClientEndpoint;

template <class E, class F>
runtime::Command<E> get_client(RuntimeKind kind, const ApiBaseUrl& base,
                               const ClientAuthentication& client, F continuation) {
    // A GET without a body, hence std::nullopt after the credentials. The reply is read as the
    // general ClientSnapshot type, where the other commands that expect a value name a response
    // type of their own endpoint.
    return build_with_headers<api::client::ClientSnapshot, E>(
        Method::Get, endpoint::to_url({ClientEndpoint::Client}, base), kind, credentials_of(client),
        std::nullopt, {}, ResponseDependency::Required, std::move(continuation));
}

// Shares its endpoint with delete_session. Only the HTTP method tells reading the session from
// ending it, so the method must not be changed on its own.
template <class E, class F>
runtime::Command<E> get_session(RuntimeKind kind, const ApiBaseUrl& base,
                                const ClientAuthentication& client, F continuation) {
    return build_with_headers<api::client::session::GetClientSessionResponse, E>(
        Method::Get, endpoint::to_url({ClientEndpoint::Session}, base), kind,
        credentials_of(client), std::nullopt, {}, ResponseDependency::Required,
        std::move(continuation));
}

// There is no parameter for a session: the request is about the session of the client that makes
// it. Acting on another client goes through revoke_client.
template <class E, class F>
runtime::Command<E> delete_session(RuntimeKind kind, const ApiBaseUrl& base,
                                   const ClientAuthentication& client, F continuation) {
    return build_no_response<E>(Method::Delete, endpoint::to_url({ClientEndpoint::Session}, base),
                                kind, credentials_of(client), std::nullopt,
                                ResponseDependency::Required, std::move(continuation));
}

// The client parameter is the one that acts and is authenticated; what is to be admitted is
// described in the body. Keep the two apart when calling, since the request needs both.
template <class E, class F>
runtime::Command<E> admit_client(RuntimeKind kind, const ApiBaseUrl& base,
                                 const ClientAuthentication& client,
                                 const api::client::admit::PostClientAdmitRequest& body,
                                 F continuation) {
    // The reply is read into a type because the continuation gets values back from an admission; a
    // revocation, below, brings none.
    return build_with_headers<api::client::admit::PostClientAdmitResponse, E>(
        Method::Post, endpoint::to_url({ClientEndpoint::Admit}, base), kind, credentials_of(client),
        json_body(body), {}, ResponseDependency::Required, std::move(continuation));
}

// Sent as a POST with a body and not as a DELETE, because the endpoint is the same for every
// revocation and the details have to travel in the request.
template <class E, class F>
runtime::Command<E> revoke_client(RuntimeKind kind, const ApiBaseUrl& base,
                                  const ClientAuthentication& client,
                                  const api::client::revoke::PostClientRevokeRequest& body,
                                  F continuation) {
    // A success carries no value, so the continuation learns only that the request was accepted or
    // how it failed.
    return build_no_response<E>(Method::Post, endpoint::to_url({ClientEndpoint::Revoke}, base),
                                kind, credentials_of(client), json_body(body),
                                ResponseDependency::Required, std::move(continuation));
}

}  // namespace client

namespace account {

using endpoint::AccountEndpoint;

// Sends no body at all, so no "content-type" either.
template <class E, class F>
runtime::Command<E> request_deletion_verification(RuntimeKind kind, const ApiBaseUrl& base,
                                                  const ClientAuthentication& client,
                                                  F continuation) {
    // The matching rotation command sends "{}" instead, though both only ask for a verification.
    // Making the two alike would change what goes to the server.
    return build_no_response<E>(
        Method::Post, endpoint::to_url({AccountEndpoint::DeleteRequestVerification}, base), kind,
        credentials_of(client), std::nullopt, ResponseDependency::Required,
        std::move(continuation));
}

// Unlike the request for a verification, this one has a reply that is read into a type, so the
// continuation receives values of the server and not just a success.
template <class E, class F>
runtime::Command<E> verify_deletion(RuntimeKind kind, const ApiBaseUrl& base,
                                    const ClientAuthentication& client,
                                    const api::account::PostAccountDeleteVerifyRequest& body,
                                    F continuation) {
    return build_with_headers<api::account::PostAccountDeleteVerifyResponse, E>(
        Method::Post, endpoint::to_url({AccountEndpoint::DeleteVerify}, base), kind,
        credentials_of(client), json_body(body), {}, ResponseDependency::Required,
        std::move(continuation));
}

// The server answers a deletion with the JSON literal null.
template <class E, class F>
runtime::Command<E> delete_account(RuntimeKind kind, const ApiBaseUrl& base,
                                   const ClientAuthentication& client,
                                   const api::account::DeleteAccountRequest& body, F continuation) {
    // delete_session, also a DELETE, uses build_no_response and sends no body. This one sends a
    // JSON body and expects a reply with content, so the two builders cannot be swapped.
    return build_null_response<E>(Method::Delete,
                                  endpoint::to_url({AccountEndpoint::Account}, base), kind,
                                  credentials_of(client), json_body(body),
                                  ResponseDependency::Required, std::move(continuation));
}

}  // namespace account

}  // namespace orvella::effects::http::command
