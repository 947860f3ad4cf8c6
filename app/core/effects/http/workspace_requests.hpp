// The server commands of workspace sync: pushing and pulling versions, and downloading and
// uploading encrypted assets. Pushes and asset transfers never hold up the session.
#pragma once

#include <optional>
#include <utility>

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/effects/http/endpoint.hpp"

namespace orvella::effects::http::command::workspace {

using endpoint::WorkspaceEndpoint;
using environment::ApiBaseUrl;
using environment::RuntimeKind;
using ClientAuthentication = api::auth::authentication::ClientAuthentication;

// E, the caller's event type, appears in no parameter that could deduce it, so callers name it, as
// in push_version<Event>; F is deduced from the continuation.
template <class E, class F>
runtime::Command<E> push_version(RuntimeKind kind, const ApiBaseUrl& base,
                                 const ClientAuthentication& client,
                                 const api::workspace::versions::PostWorkspaceVersionRequest& body,
                                 F continuation) {
    // The response type named first is what the reply is read as. The empty braces add no extra
    // headers, and the dependency is fixed here, so a caller cannot make a push one that the
    // session waits for.
    return build_with_headers<api::workspace::versions::PostWorkspaceVersionResponse, E>(
        Method::Post, endpoint::to_url({WorkspaceEndpoint{WorkspaceEndpoint::Versions{}}}, base),
        kind, credentials_of(client), json_body(body), {}, ResponseDependency::Independent,
        std::move(continuation));
}

// The versions of a ring generation after a cursor (all of them without one).
template <class E, class F>
runtime::Command<E> pull_versions(RuntimeKind kind, const ApiBaseUrl& base,
                                  const ClientAuthentication& client,
                                  api::ring::RingGeneration generation,
                                  std::optional<api::workspace::versions::Cursor> after_cursor,
                                  ResponseDependency dependency, F continuation) {
    // The dependency is passed through from the caller, unlike in the other commands here. An
    // absent cursor stays absent down to the address: generation 7 without one ends in
    // ringGeneration=7, while cursor 0 adds afterCursor=0.
    return build_with_headers<api::workspace::versions::GetWorkspaceVersionsResponse, E>(
        Method::Get,
        endpoint::to_url(
            {WorkspaceEndpoint{WorkspaceEndpoint::VersionsAfter{generation, after_cursor}}}, base),
        kind, credentials_of(client), std::nullopt, {}, dependency, std::move(continuation));
}

// The asset identifier travels in the path alone, and nullopt stands where a body would go.
template <class E, class F>
runtime::Command<E> get_asset(RuntimeKind kind, const ApiBaseUrl& base,
                              const ClientAuthentication& client,
                              const api::id::WorkspaceAssetPublicId& asset, F continuation) {
    return build_with_headers<api::workspace::asset::GetWorkspaceAssetResponse, E>(
        Method::Get, endpoint::to_url({WorkspaceEndpoint{WorkspaceEndpoint::Asset{asset}}}, base),
        kind, credentials_of(client), std::nullopt, {}, ResponseDependency::Independent,
        std::move(continuation));
}

// Takes the same address as get_asset for the same identifier; the method selects upload or
// download. The body is written to JSON before this returns, so the reference need not outlive the
// call.
template <class E, class F>
runtime::Command<E> put_asset(RuntimeKind kind, const ApiBaseUrl& base,
                              const ClientAuthentication& client,
                              const api::id::WorkspaceAssetPublicId& asset,
                              const api::workspace::asset::PutWorkspaceAssetRequest& body,
                              F continuation) {
    // Goes through build_no_response, which names no response type, because the upload expects no
    // reply body to decode. A continuation written for the other commands, which receive a typed
    // response, therefore does not carry over.
    return build_no_response<E>(
        Method::Put, endpoint::to_url({WorkspaceEndpoint{WorkspaceEndpoint::Asset{asset}}}, base),
        kind, credentials_of(client), json_body(body), ResponseDependency::Independent,
        std::move(continuation));
}

}  // namespace orvella::effects::http::command::workspace
