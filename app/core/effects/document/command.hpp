// Builders of document-worker requests, and the narrowing of the worker's answer to the reply of
// the request's own kind. An answer of another kind becomes that reply's failure, labelled like
// the request, so the requesting state learns which of its requests failed.
#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/request_kind.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/request.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document::command {

namespace detail {

// "document runtime returned <answer's kind> response to <expected kind> request"
std::string mismatch(std::size_t answered_kind, std::size_t expected_kind);

// The reply of the expected kind; an answer of another kind becomes its failure.
template <std::size_t Kind, class Label>
ReplyOf<Kind> narrow(DocumentResponse response, const Label& label) {
    // The kinds are compared by index, which works only while requests and responses list their
    // cases in the same order.
    if (response.value.index() == Kind) {
        return orvella::get<Kind>(std::move(response.value));
    }
    // The response has not been moved from on this path, so its index still names the kind that
    // was answered. The failure takes the label of the request, not anything from the foreign
    // answer.
    return failed_reply<Kind>(label, DocumentRuntimeError{DocumentRuntimeError::Runtime{
                                         mismatch(response.value.index(), Kind)}});
}

// Sends the request and arranges for its answer to be narrowed before the continuation sees it.
// The kind is worked out from the request's type at compile time, so a caller cannot pair a
// request with the wrong reply.
template <class E, class Request, class F>
runtime::Command<E> ask(Request request, F continuation) {
    // The label has to be read before the request is moved into the DocumentRequest below;
    // afterwards its trace or identifier may be gone.
    auto label = label_of(request);
    return request_once<E>(
        DocumentRequest{std::move(request)},
        [continuation = std::move(continuation),
         label = std::move(label)](DocumentResponse response) mutable {
            // The lambda is mutable so that a continuation whose call operator is not const can
            // still be invoked from the capture.
            return continuation(narrow<kind_of<Request>>(std::move(response), label));
        });
}

}  // namespace detail

// This and the functions after it narrow an answer the caller already holds, using a label the
// caller kept, whereas the builders further down send the request too. The number given to narrow
// is the kind's place in the shared order, and the tuple must have the shape of that kind's label:
// an identifier for kinds 0 and 1, a trace for 2 to 5.
inline HydrateWorkspaceResponse hydrate_response(DocumentResponse response,
                                                 const DocumentRequestId& request) {
    return detail::narrow<0>(std::move(response), std::tuple{request});
}
inline CreateInitialWorkspaceSnapshotResponse create_initial_workspace_snapshot_response(
    DocumentResponse response, const DocumentRequestId& request) {
    return detail::narrow<1>(std::move(response), std::tuple{request});
}
// For example, a rekey answer (5) given here comes back as a failed save reply with this trace and
// the message "document runtime returned rekey response to save request".
inline SaveWorkspaceResponse save_response(DocumentResponse response, const DocumentTrace& trace) {
    return detail::narrow<2>(std::move(response), std::tuple{trace});
}
inline ApplyVersionsResponse apply_versions_response(DocumentResponse response,
                                                     const DocumentTrace& trace) {
    return detail::narrow<3>(std::move(response), std::tuple{trace});
}
inline ConsolidateAckResponse consolidate_ack_response(DocumentResponse response,
                                                       const DocumentTrace& trace) {
    return detail::narrow<4>(std::move(response), std::tuple{trace});
}
inline RekeyWorkspaceResponse rekey_workspace_response(DocumentResponse response,
                                                       const DocumentTrace& trace) {
    return detail::narrow<5>(std::move(response), std::tuple{trace});
}
// Resetting has no trace or identifier, so its label is the empty tuple and a failure cannot be
// matched to one particular reset.
inline ResetRuntimeResponse reset_runtime_response(DocumentResponse response) {
    return detail::narrow<6>(std::move(response), std::tuple{});
}

// Each builder's continuation receives the reply of its own request's kind.
template <class E, class F>
runtime::Command<E> hydrate_workspace(HydrateWorkspaceRequest request, F continuation) {
    // Only the event type is spelled out; the request type is deduced from the argument and
    // selects the reply kind, so no index has to be kept in step here.
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> create_initial_workspace_snapshot(CreateInitialWorkspaceSnapshotRequest request,
                                                      F continuation) {
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> save_workspace(SaveWorkspaceRequest request, F continuation) {
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> apply_versions(ApplyVersionsRequest request, F continuation) {
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> consolidate_ack(ConsolidateAckRequest request, F continuation) {
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> rekey_workspace(RekeyWorkspaceRequest request, F continuation) {
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> take_back_save(TakeBackSaveRequest request, F continuation) {
    // Kind 7 has no narrowing function of its own above; its reply is narrowed only inside ask.
    return detail::ask<E>(std::move(request), std::move(continuation));
}
template <class E, class F>
runtime::Command<E> reset_runtime(F continuation) {
    // There is nothing for the caller to fill in, so the empty request is made here and only the
    // continuation is taken.
    return detail::ask<E>(ResetRuntimeRequest{}, std::move(continuation));
}

}  // namespace orvella::effects::document::command
