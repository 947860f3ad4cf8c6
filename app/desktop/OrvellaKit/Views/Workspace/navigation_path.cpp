#include "app/desktop/OrvellaKit/Views/Workspace/navigation_path.hpp"

#include <algorithm>

namespace orvella::kit::workspace {

std::vector<std::string> stacked_ids(const std::vector<NavigationEntryModel>& path) {
    std::vector<std::string> ids;
    for (std::size_t index = 1; index < path.size(); ++index) {
        ids.push_back(path[index].id);
    }
    return ids;
}

const Command* return_command(const std::vector<NavigationEntryModel>& path,
                              const std::vector<std::string>& kept) {
    const auto current = stacked_ids(path);
    const std::size_t n = kept.size();
    if (n >= current.size() || !std::equal(kept.begin(), kept.end(), current.begin())) {
        return nullptr;
    }
    // Position 0 is the root, so the entry at `n` is the one left on top.
    const Command& command = path[n].return_to;
    return command.enabled ? &command : nullptr;
}

}  // namespace orvella::kit::workspace
