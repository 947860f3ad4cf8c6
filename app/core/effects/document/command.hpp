// Builders of document-worker requests, and the narrowing of the worker's answer to the reply of
// the request's own kind. An answer of another kind becomes that reply's failure, labelled like
// the request, so the requesting state learns which of its requests failed.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/request.hpp"

namespace orvella::effects::document::command {

namespace detail {

// "document runtime returned <answer's kind> response to <expected kind> request"
std::string mismatch(std::size_t answered_kind, std::size_t expected_kind);

// The reply at variant index Kind; the labels are the request's, when it has any.
template <std::size_t Kind, class... Labels>
std::variant_alternative_t<Kind, decltype(DocumentResponse::value)> narrow(
    DocumentResponse response, const Labels&... labels) {
    if (response.value.index() == Kind) {
        return std::get<Kind>(std::move(response.value));
    }
    return {labels..., DocumentRuntimeError{
                           DocumentRuntimeError::Runtime{mismatch(response.value.index(), Kind)}}};
}

template <class E, std::size_t Kind, class Request, class F, class... Labels>
runtime::Command<E> ask(Request request, F continuation, Labels... labels) {
    return request_once<E>(
        DocumentRequest{std::move(request)},
        [continuation = std::move(continuation), labels...](DocumentResponse response) mutable {
            return continuation(narrow<Kind>(std::move(response), labels...));
        });
}

}  // namespace detail

inline HydrateWorkspaceResponse hydrate_response(DocumentResponse response,
                                                 const DocumentRequestId& request) {
    return detail::narrow<0>(std::move(response), request);
}
inline CreateInitialWorkspaceSnapshotResponse create_initial_workspace_snapshot_response(
    DocumentResponse response, const DocumentRequestId& request) {
    return detail::narrow<1>(std::move(response), request);
}
inline SaveWorkspaceResponse save_response(DocumentResponse response, const DocumentTrace& trace) {
    return detail::narrow<2>(std::move(response), trace);
}
inline ApplyVersionsResponse apply_versions_response(DocumentResponse response,
                                                     const DocumentTrace& trace) {
    return detail::narrow<3>(std::move(response), trace);
}
inline ConsolidateAckResponse consolidate_ack_response(DocumentResponse response,
                                                       const DocumentTrace& trace) {
    return detail::narrow<4>(std::move(response), trace);
}
inline RekeyWorkspaceResponse rekey_workspace_response(DocumentResponse response,
                                                       const DocumentTrace& trace) {
    return detail::narrow<5>(std::move(response), trace);
}
inline ResetRuntimeResponse reset_runtime_response(DocumentResponse response) {
    return detail::narrow<6>(std::move(response));
}

// Each builder's continuation receives the reply of its own request's kind.
template <class E, class F>
runtime::Command<E> hydrate_workspace(HydrateWorkspaceRequest request, F continuation) {
    const auto label = request.document_request_id;
    return detail::ask<E, 0>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> create_initial_workspace_snapshot(CreateInitialWorkspaceSnapshotRequest request,
                                                      F continuation) {
    const auto label = request.document_request_id;
    return detail::ask<E, 1>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> save_workspace(SaveWorkspaceRequest request, F continuation) {
    const auto label = request.trace;
    return detail::ask<E, 2>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> apply_versions(ApplyVersionsRequest request, F continuation) {
    const auto label = request.trace;
    return detail::ask<E, 3>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> consolidate_ack(ConsolidateAckRequest request, F continuation) {
    const auto label = request.trace;
    return detail::ask<E, 4>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> rekey_workspace(RekeyWorkspaceRequest request, F continuation) {
    const auto label = request.trace;
    return detail::ask<E, 5>(std::move(request), std::move(continuation), label);
}

template <class E, class F>
runtime::Command<E> reset_runtime(F continuation) {
    return detail::ask<E, 6>(ResetRuntimeRequest{}, std::move(continuation));
}

}  // namespace orvella::effects::document::command
