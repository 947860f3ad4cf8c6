// document_runtime::middleware::DocumentHandler: the document worker thread and its queue. The
// worker keeps one DocumentRuntime, with the open workspace document, for its whole life.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/effects/document/failed_response.hpp"
#include "app/core/runtime/worker.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"

namespace orvella::document_runtime::middleware {

struct DocumentProcessor {
    using Request = effects::document::DocumentRequest;
    using Response = effects::document::DocumentResponse;
    static constexpr std::string_view log_target = "document_runtime::middleware";

    // Moves the request on rather than copying the workspace it carries. Its label (trace or
    // request identifier) is trivially copyable, so the moved-from request still labels a
    // failure answer.
    Response process(Request& request) {
        return worker_runtime.process_request(std::move(request));
    }
    static_assert(std::is_trivially_copyable_v<effects::document::DocumentTrace> &&
                  std::is_trivially_copyable_v<effects::document::DocumentRequestId>);
    void after_answer() noexcept { worker_runtime.between_requests(); }
    // A request the worker can no longer take fails within its own kind.
    static Response failure(const Request& request, std::string message) {
        using effects::document::DocumentRuntimeError;
        return failed_response(
            request, DocumentRuntimeError{DocumentRuntimeError::Runtime{std::move(message)}});
    }

    document_runtime::engine::DocumentRuntime worker_runtime;
};

using DocumentHandler = orvella::runtime::WorkerHandler<DocumentProcessor>;

}  // namespace orvella::document_runtime::middleware

// Instantiated once, in document_worker.cpp, rather than in every file that routes.
extern template class orvella::runtime::WorkerHandler<
    orvella::document_runtime::middleware::DocumentProcessor>;
