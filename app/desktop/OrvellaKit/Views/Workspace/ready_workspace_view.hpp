// The opened workspace's frame. While onboarding: the onboarding step alone. While active: the
// sidebar beside the detail column, which shows the active workspace's screen when the navigation
// path is empty and its navigation stack otherwise. Over either, the one open workflow as a
// sheet: an account workflow's or a workspace activity's.
#pragma once

#include <QSplitter>
#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::account {
class ReadyWorkflowSheet;
}  // namespace orvella::kit::account

namespace orvella::kit::sidebar {
class SidebarView;
}  // namespace orvella::kit::sidebar

namespace orvella::kit::workspace {

class WorkspaceActivityView;
class DetailColumn;
class WorkspaceWorkflowSheet;

class ReadyWorkspaceView final : public QStackedWidget {
  public:
    explicit ReadyWorkspaceView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ready_models::ReadyWorkspaceViewModel& model);

    account::ReadyWorkflowSheet& account_sheet() { return *account_sheet_; }
    WorkspaceWorkflowSheet& workspace_sheet() { return *workspace_sheet_; }
    // Brings the detail column into view when the sidebar has pushed it aside.
    void reveal_selection();
    // Whether the frame shows the sidebar column at all: only beside an active workspace.
    bool has_sidebar() const { return currentWidget() == split_; }
    bool sidebar_shown() const;
    // Hides the sidebar (the detail column takes the whole width and the keyboard focus) or shows
    // it again as wide as it was.
    void set_sidebar_shown(bool shown);
    // The contact drag of this window, shared by its drag sources and drop targets.
    ContactDragSessionState& contact_drag_session() { return contact_drag_session_; }

  private:
    // Made before the views that share it, kept as long as the frame.
    ContactDragSessionState contact_drag_session_;
    WorkspaceActivityView* onboarding_;
    QSplitter* split_;
    sidebar::SidebarView* sidebar_;
    DetailColumn* detail_;
    account::ReadyWorkflowSheet* account_sheet_;
    WorkspaceWorkflowSheet* workspace_sheet_;
};

}  // namespace orvella::kit::workspace
