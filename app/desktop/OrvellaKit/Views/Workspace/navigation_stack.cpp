/*
 * Each apply copies the model's path, keeps one view per entry in the keyed list, hands every
 * level the same whole model and then leaves only the last entry's level visible. Going back reads
 * that stored copy, so it answers for the path applied last.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_stack.hpp"

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_path.hpp"

namespace orvella::kit::workspace {

namespace {

std::string level_key(const std::vector<NavigationEntryModel>& path,
                      const NavigationEntryModel& entry) {
    // Root "a" with entry "b" gives "a\nb", and the root's own key is "a\na". The path must not be
    // empty, which holds while keys are asked for its own entries.
    return path.front().id + '\n' + entry.id;
}

}  // namespace

NavigationStack::NavigationStack(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      levels_layout_(new QVBoxLayout(this)),
      levels_(*levels_layout_) {
    levels_layout_->setContentsMargins(0, 0, 0, 0);
}

void NavigationStack::apply(const ActiveWorkspaceModel& model) {
    path_ = model.navigation_path;
    levels_.apply<NavigationEntryModel>(
        path_, [this](const NavigationEntryModel& entry) { return level_key(path_, entry); },
        [this](const NavigationEntryModel& entry) {
            return new ActiveWorkspaceView(updater_, entry.id);
        },
        [&model](ActiveWorkspaceView& level, const NavigationEntryModel&) { level.apply(model); });
    for (const auto& entry : path_) {
        // Compared by address, so the loop must bind a reference into `path_`: a copy would never
        // be the top.
        const bool top = &entry == &path_.back();
        auto* level = levels_.find(level_key(path_, entry));
        if (level->isVisibleTo(this) != top) {
            level->setVisible(top);
        }
    }
}

void NavigationStack::go_back_to(const std::vector<std::string>& kept) {
    if (const Command* command = return_command(path_, kept)) {
        if (auto event = command_event(*command)) {
            updater_(*event);
        }
    }
}

}  // namespace orvella::kit::workspace
