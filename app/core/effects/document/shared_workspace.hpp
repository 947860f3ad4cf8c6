// A workspace document that a save shares with the open document instead of copying it. Requests
// and answers holding one are equal when their documents are, whoever holds them.
#pragma once

#include <memory>

#include "app/core/documents/workspace/workspace_document.hpp"

namespace orvella::effects::document {

using SharedWorkspaceDocument = std::shared_ptr<const documents::workspace::WorkspaceDocument>;

inline bool equal_documents(const SharedWorkspaceDocument& left,
                            const SharedWorkspaceDocument& right) {
    return left == right || (left && right && *left == *right);
}

}  // namespace orvella::effects::document
