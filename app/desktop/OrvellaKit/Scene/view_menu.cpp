/*
 * Keeps one menu item in step with the sidebar of the workspace frame inside a window. Both the
 * toggle and the refresh go through frame(), which finds the frame on demand, so the menu can be
 * built before any workspace exists. The item's text and enabled state are derived from the frame
 * each time.
 */
#include "app/desktop/OrvellaKit/Scene/view_menu.hpp"

#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Components/interface_text.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"

namespace orvella::kit {

ViewMenu::ViewMenu(QWidget& window)
    : window_(window), menu_(new QMenu(&window)), toggle_(new QAction(menu_)) {
    menu_->setObjectName(QStringLiteral("app.view.menu"));
    menu_->setTitle(interface_text("commands.view.title"));
    toggle_->setObjectName(QStringLiteral("app.view.sidebar.menu.button"));
    toggle_->setShortcut(QKeySequence(Qt::Key_F9));
    menu_->addAction(toggle_);
    // The handler holds this object's address, so the ViewMenu must not move after construction.
    QObject::connect(toggle_, &QAction::triggered, menu_, [this] {
        if (auto* shown = frame()) {
            shown->set_sidebar_shown(!shown->sidebar_shown());
        }
        refresh();
    });
    // The sidebar or the content may have changed by other means since the last refresh.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { refresh(); });
    refresh();
}

workspace::ReadyWorkspaceView* ViewMenu::frame() {
    // The pointer clears itself when the frame is destroyed, and the next call then searches
    // again.
    if (frame_.isNull()) {
        // The frame's class has no meta-object of its own: it is told from the other stacks by
        // its C++ type.
        for (auto* stack : window_.findChildren<QStackedWidget*>()) {
            if (auto* found = dynamic_cast<workspace::ReadyWorkspaceView*>(stack)) {
                frame_ = found;
                break;
            }
        }
    }
    // Visibility is asked relative to the window, so a frame on the current page counts even while
    // the window itself is hidden.
    const bool showing =
        frame_ != nullptr && frame_->isVisibleTo(&window_) && frame_->has_sidebar();
    return showing ? frame_.data() : nullptr;
}

void ViewMenu::refresh() {
    auto* shown = frame();
    // With no frame this is false, so the disabled item reads as the hide command.
    const bool hidden = shown != nullptr && !shown->sidebar_shown();
    const auto text =
        interface_text(hidden ? "commands.view.show_sidebar" : "commands.view.hide_sidebar");
    if (toggle_->text() != text) {
        toggle_->setText(text);
    }
    if (toggle_->isEnabled() != (shown != nullptr)) {
        toggle_->setEnabled(shown != nullptr);
    }
}

}  // namespace orvella::kit
