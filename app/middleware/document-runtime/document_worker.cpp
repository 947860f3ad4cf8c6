/*
 * Starts the document worker behind the WorkerPort interface, and holds the one explicit
 * instantiation of its handler template, which the handler's header declares extern.
 */
#include "app/middleware/document-runtime/document_worker.hpp"

#include "app/middleware/document-runtime/document_handler.hpp"

template class orvella::runtime::WorkerHandler<
    orvella::document_runtime::middleware::DocumentProcessor>;

namespace orvella::document_runtime::middleware {

std::unique_ptr<runtime::WorkerPort> start_document_worker(
    const std::weak_ptr<runtime::EffectResolver>& core) {
    return std::make_unique<DocumentHandler>(core);
}

}  // namespace orvella::document_runtime::middleware
