// The detail column's stack read from the core's navigation path (root first), and what going
// back on it sends: the stack never keeps a path of its own, it follows the core's.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

// The identifiers of the entries above the root, in path order.
std::vector<std::string> stacked_ids(const std::vector<NavigationEntryModel>& path);

// The command to send when the stack is set to `kept`: the `return_to` of the entry that comes to
// the top, only for a pop to a prefix of the stacked identifiers and only while it is enabled.
// Any other change (a push, a replacement, the same length) sends nothing.
const Command* return_command(const std::vector<NavigationEntryModel>& path,
                              const std::vector<std::string>& kept);

}  // namespace orvella::kit::workspace
