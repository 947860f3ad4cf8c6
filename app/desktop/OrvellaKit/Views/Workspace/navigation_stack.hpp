// The detail column's navigation stack over the core's navigation path: one level per entry, only
// the top one on screen. The stack's identity is the root entry's: a new root drops every level.
// Going back sends the `return_to` of the entry that comes to the top; the levels move only when
// the core's path does.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"

namespace orvella::kit::workspace {

class NavigationStack final : public QWidget {
  public:
    explicit NavigationStack(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ActiveWorkspaceModel& model);
    // What the stack does when it is set to keep these identifiers above the root.
    void go_back_to(const std::vector<std::string>& kept);

  private:
    CoreUpdater& updater_;
    std::vector<NavigationEntryModel> path_;
    QVBoxLayout* levels_layout_;
    // Keyed by the root's identifier and the entry's, so a new root makes every level anew.
    KeyedList<std::string, ActiveWorkspaceView> levels_;
};

}  // namespace orvella::kit::workspace
