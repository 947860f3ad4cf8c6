// Dragging a contact out of a view onto a group. One drag carries the contact's identifier (the
// payload of contact_drag.hpp) with the avatar and name as its picture, is recorded in the
// window's drag session while it runs, dims what was dragged meanwhile, and when it ends, dropped
// or not, tells the core to forget any move it proposed. `ContactDragSource` makes widgets start
// such a drag when the pointer moves far enough with the button held; a click stays a click.
#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"

namespace orvella::kit::workspace {

struct DraggedContact {
    std::string id;
    std::string name;
    view::authenticated::active::ready::avatar::AvatarStatusViewModel avatar;
};

// Runs the drag from `source` until it ends; `dim` is told when it starts (true) and ends.
// `session` is the window's, none outside a workspace frame.
void run_contact_drag(QWidget& source, CoreUpdater& updater, ContactDragSessionState* session,
                      const DraggedContact& contact, const std::function<void(bool)>& dim);

// The drag session of the window `widget` is in; none outside a workspace frame.
ContactDragSessionState* window_drag_session(const QWidget& widget);

class ContactDragSource final : public QObject {
  public:
    // The widgets it watches are dimmed together while one of them is dragged.
    ContactDragSource(CoreUpdater& updater, std::vector<QWidget*> widgets);
    // None: the widgets are not drag sources (the user's own screen).
    void apply(std::optional<DraggedContact> contact);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void dim(bool dimmed);

    CoreUpdater& updater_;
    std::vector<QWidget*> widgets_;
    std::optional<DraggedContact> contact_;
    std::optional<QPoint> pressed_;
};

}  // namespace orvella::kit::workspace
