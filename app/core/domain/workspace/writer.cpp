#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::workspace {

WorkspaceDocument new_workspace_document(const UserNames& names,
                                         const std::array<std::string, 4>& group_contexts) {
    return WorkspaceDocument::for_new_user(names.first_name, names.last_name, group_contexts);
}

}  // namespace orvella::domain::workspace
