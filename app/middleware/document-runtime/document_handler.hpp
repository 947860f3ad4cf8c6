// document_runtime::middleware::DocumentHandler: the document worker thread and its queue. Document work
// itself arrives with the document requests; until then every request is answered empty.
#pragma once

#include <string>
#include <string_view>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/worker.hpp"

namespace orvella::document_runtime::middleware {

struct DocumentProcessor {
    using Request = effects::document::DocumentRequest;
    using Response = effects::document::DocumentResponse;
    static constexpr std::string_view log_target = "document_runtime::middleware";

    Response process(const Request&) { return {}; }
    static Response failure(const Request&, std::string) { return {}; }
};

using DocumentHandler = runtime::WorkerHandler<DocumentProcessor>;

}  // namespace orvella::document_runtime::middleware
