// A group's entry in the sidebar as the place to drop a dragged contact. While a contact drag of
// this window hovers over the entry, the entry tells the core once which contact would move there
// (`considerMove`); the core answers through the entry's move target with a candidate. The entry
// takes the drop, and shows it takes it, only while that candidate is the hovering contact and
// may move; the drop sends the move. Whenever a hover ends, with or without a drop, or the entry
// is hidden, it asks the core to forget the candidate. Main thread only.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"

class QMimeData;

namespace orvella::kit::sidebar {

using MoveTargetModel =
    view::authenticated::active::ready::move_contact_group::ContactGroupMoveTargetViewModel;

// The drag for which the entry last proposed a move, and its contact.
struct MoveHover {
    std::optional<workspace::ContactDragSessionState::SessionId> session_id;
    std::optional<std::string> contact_id;
    friend bool operator==(const MoveHover&, const MoveHover&) = default;
};

// True only when the hover is the window's running drag with the same contact, the target takes
// drops, and the core's candidate is that contact, may move, and its move command is enabled.
bool can_move(const MoveTargetModel& target, const MoveHover& hover,
              const workspace::ContactDragSessionState* session);

class GroupMoveDropTarget final : public QObject {
  public:
    // Watches `entry`'s drag events; `changed` runs when `can_move()` may have changed. `session`
    // is the window's, none outside a workspace frame (then nothing is ever proposed).
    GroupMoveDropTarget(QWidget& entry, CoreUpdater& updater,
                        workspace::ContactDragSessionState* session, std::function<void()> changed);
    void set_changed(std::function<void()> changed) { changed_ = std::move(changed); }
    void apply(const MoveTargetModel& target);
    bool can_move() const { return sidebar::can_move(target_, hover_, session_); }
    const MoveHover& hover() const { return hover_; }

    // One update of a drag over the entry: whether it is inside, and how many contacts it
    // carries.
    void drag_updated(bool inside, int items);
    // The drag left, or the entry went away.
    void clear();
    // A drop of this payload on the entry.
    void dropped(const QMimeData& payload);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void set_hover(MoveHover hover);
    void notify() const;

    QWidget& entry_;
    CoreUpdater& updater_;
    workspace::ContactDragSessionState* session_;
    std::function<void()> changed_;
    MoveTargetModel target_;
    MoveHover hover_;
};

}  // namespace orvella::kit::sidebar
