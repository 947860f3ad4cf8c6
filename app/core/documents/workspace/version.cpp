/*
 * Gives a version two text forms, the bare number and a labelled one built from it, such as
 * WorkspaceDocumentVersion(1).
 */
#include "app/core/documents/workspace/version.hpp"

namespace orvella::documents::workspace {

std::string to_string(WorkspaceDocumentVersion version) {
    return std::to_string(version.value);
}

std::string debug_string(WorkspaceDocumentVersion version) {
    return "WorkspaceDocumentVersion(" + to_string(version) + ")";
}

}  // namespace orvella::documents::workspace
