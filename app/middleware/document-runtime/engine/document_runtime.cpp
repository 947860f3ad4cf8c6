/*
 * Routes each document request to the `run` overload of its kind and wraps the Outcome, value or
 * error, in a response carrying that request's label. Hydrating builds the state the other
 * operations work on: it decrypts the accepted snapshot, loads this device's uploads over it,
 * reads the workspace from the result and stores everything under a new session id. `open_state`
 * then hands that state out only for a trace naming this session. A reset drops it, after which a
 * workspace must be hydrated again.
 */
#include "app/middleware/document-runtime/engine/document_runtime.hpp"

#include <utility>

#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/document_changes.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::document_runtime::engine {

using namespace effects::document;

namespace {

// Builds the response from whichever side the outcome holds. The label is taken by value, so it
// stays intact when the operation moves parts out of the request.
template <class Reply, class Label, class Value>
Reply reply(Label label, Outcome<Value> outcome) {
    if (outcome) {
        return Reply{std::move(label), std::move(*outcome)};
    }
    return Reply{std::move(label), std::move(outcome).error()};
}

// The accepted snapshot, or an empty document when there is none yet.
Outcome<crdt::Document> open_snapshot(const encryption::passphrase::Identity& identity,
                                      const std::optional<EncryptedPayload>& snapshot) {
    if (!snapshot) {
        return crdt::Document();
    }
    auto plain = identity.decrypt(*snapshot);
    if (!plain) {
        return fail<DocumentRuntimeError::Decrypt>(plain.error());
    }
    // Handed over: the document keeps the snapshot for its next saves instead of a copy of it.
    auto document = crdt::Document::load(std::move(*plain));
    if (!document) {
        return fail<DocumentRuntimeError::Hydrate>(document.error());
    }
    return std::move(*document);
}

}  // namespace

void DocumentRuntime::between_requests() noexcept {
    // There is nothing to copy ahead before the first hydration, after a reset, or while the state
    // holds no written records.
    if (state_ && state_->written) {
        state_->written->make_spare();
    }
}

DocumentResponse DocumentRuntime::process_request(DocumentRequest request) {
    // The visitor takes the operation by reference into this call's own copy of the request, so a
    // `run` overload may move large parts out of it.
    return orvella::visit([this](auto& operation) { return DocumentResponse{run(operation)}; },
                          request.value);
}

HydrateWorkspaceResponse DocumentRuntime::run(HydrateWorkspaceRequest& request) {
    return reply<HydrateWorkspaceResponse>(request.document_request_id, hydrate(request));
}

CreateInitialWorkspaceSnapshotResponse DocumentRuntime::run(
    CreateInitialWorkspaceSnapshotRequest& request) {
    return reply<CreateInitialWorkspaceSnapshotResponse>(
        request.document_request_id,
        create_initial_workspace_snapshot(request.recipients, request.workspace));
}

SaveWorkspaceResponse DocumentRuntime::run(SaveWorkspaceRequest& request) {
    return reply<SaveWorkspaceResponse>(request.trace, save_projection(request));
}

ApplyVersionsResponse DocumentRuntime::run(ApplyVersionsRequest& request) {
    return reply<ApplyVersionsResponse>(request.trace, apply_versions(request));
}

ConsolidateAckResponse DocumentRuntime::run(ConsolidateAckRequest& request) {
    return reply<ConsolidateAckResponse>(request.trace, consolidate_ack(request));
}

RekeyWorkspaceResponse DocumentRuntime::run(RekeyWorkspaceRequest& request) {
    return reply<RekeyWorkspaceResponse>(request.trace, rekey_workspace(request));
}

ResetRuntimeResponse DocumentRuntime::run(ResetRuntimeRequest&) {
    state_.reset();
    return {ResetRuntimeResponse::Done{}};
}

TakeBackSaveResponse DocumentRuntime::run(TakeBackSaveRequest& request) {
    return reply<TakeBackSaveResponse>(request.trace, take_back_save(request));
}

Outcome<RuntimeState*> DocumentRuntime::open_state(const DocumentTrace& trace) {
    if (!state_) {
        return fail<DocumentRuntimeError::Runtime>("document runtime has not been hydrated");
    }
    // Hydrating again replaces the session id, so a request still labelled with the earlier one is
    // refused here instead of acting on the newer document.
    if (trace.session_id != state_->session_id) {
        return fail<DocumentRuntimeError::StaleSession>("runtime session " +
                                                        to_string(trace.session_id) + " is stale");
    }
    // Points into `state_`: a reset or another hydration leaves the pointer dangling, so it must
    // not be kept between requests.
    return &*state_;
}

Outcome<HydratedWorkspace> DocumentRuntime::hydrate(HydrateWorkspaceRequest& request) {
    auto identity = crypto::deserialize_identity(std::move(request.identity));
    if (!identity) {
        return Unexpected{std::move(identity).error()};
    }
    auto base_heads = parse_heads(request.base_heads);
    if (!base_heads) {
        return Unexpected{std::move(base_heads).error()};
    }
    auto document = open_snapshot(*identity, request.accepted_snapshot);
    if (!document) {
        return Unexpected{std::move(document).error()};
    }
    // Must come before the workspace and heads are read, so that both include this device's stored
    // uploads. With base heads {A} and a pending upload adding change B on top of A, the answer
    // carries {A} as its base and {B} as its heads.
    if (auto applied =
            apply_uploads(*identity, *document, request.pending_upload, request.inflight_upload);
        !applied) {
        return Unexpected{std::move(applied).error()};
    }
    auto workspace = hydrate_document(*document);
    if (!workspace) {
        return Unexpected{std::move(workspace).error()};
    }
    const auto heads = document->heads();
    const auto session = SessionId::generate();
    // Built before the next statement moves the workspace into the answer.
    WrittenRecords written(*workspace);
    HydratedWorkspace hydrated{session, std::move(*workspace), heads_text(*base_heads),
                               heads_text(heads)};
    // Comes last because every failure above returns early, leaving an already open session
    // untouched. The base heads are moved only now, after their text went into the answer.
    state_.emplace(RuntimeState{std::move(*document), std::nullopt, std::move(*base_heads), session,
                                std::move(*identity), std::move(written)});
    return hydrated;
}

}  // namespace orvella::document_runtime::engine
