// The failed answer of a request's own kind, labelled like the request: by its trace, by its
// document request identifier, or (resetting) by nothing.
#pragma once

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/document/runtime_error.hpp"

namespace orvella::effects::document {

DocumentResponse failed_response(const DocumentRequest& request, DocumentRuntimeError error);

}  // namespace orvella::effects::document
