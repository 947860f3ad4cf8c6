// The main window's View menu: one item that hides the workspace's sidebar or shows it again,
// named for what it will do ("Hide Sidebar" while the sidebar shows), answering F9 as the side
// pane does on Linux desktops. The item is enabled only while the window shows a workspace with
// a sidebar (not during onboarding, a lock or the start-up).
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace orvella::kit::workspace {
class ReadyWorkspaceView;
}  // namespace orvella::kit::workspace

namespace orvella::kit {

class ViewMenu {
  public:
    // `window` holds the workspace frame whose sidebar the item toggles.
    explicit ViewMenu(QWidget& window);

    QMenu& menu() { return *menu_; }
    // Follows the window's content: enabled while a sidebar is there, named for the next toggle.
    void refresh();

  private:
    // The window's workspace frame while it shows its sidebar column, else null.
    workspace::ReadyWorkspaceView* frame();

    QWidget& window_;
    QMenu* menu_;
    QAction* toggle_;
    QPointer<workspace::ReadyWorkspaceView> frame_;
};

}  // namespace orvella::kit
