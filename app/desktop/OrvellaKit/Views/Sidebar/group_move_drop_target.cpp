/*
 * Turns the drag events of one widget into a move proposal and, on a drop, a move for the core.
 * The event filter boils an enter or move event down to `drag_updated`, which records the hover
 * and proposes the move. The core's answer arrives later through `apply`, and from then on
 * `can_move` lets the filter accept the drag. Since that answer rests on both `hover_` and
 * `target_`, a change to either one runs `notify`.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/group_move_drop_target.hpp"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit::sidebar {

namespace {

using ContactId = domain_identifiers::ContactIdValue;

QString payload_type() {
    return QString::fromLatin1(workspace::contact_drag_mime_type);
}

}  // namespace

bool can_move(const MoveTargetModel& target, const MoveHover& hover,
              const workspace::ContactDragSessionState* session) {
    if (!hover.session_id || session == nullptr || session->id() != hover.session_id ||
        hover.contact_id != session->contact_id() || !target.candidate || !target.enabled) {
        return false;
    }
    const auto& candidate = *target.candidate;
    // Two empty contacts compare equal in the test above, so the hover's contact must still be
    // checked for presence before it is read.
    return hover.contact_id && *hover.contact_id == candidate.contact_id && candidate.can_move &&
           candidate.move_contact.enabled;
}

GroupMoveDropTarget::GroupMoveDropTarget(QWidget& entry, CoreUpdater& updater,
                                         workspace::ContactDragSessionState* session,
                                         std::function<void()> changed)
    : QObject(&entry),
      entry_(entry),
      updater_(updater),
      session_(session),
      changed_(std::move(changed)) {
    // The target is the entry's child and is deleted along with it, which keeps `entry_` valid for
    // as long as events arrive.
    entry.installEventFilter(this);
}

void GroupMoveDropTarget::apply(const MoveTargetModel& target) {
    if (target_ == target) {
        return;
    }
    target_ = target;
    // Qt sends no drag events to a widget that refuses drops, so a disabled target proposes
    // nothing.
    entry_.setAcceptDrops(target.enabled);
    notify();
}

void GroupMoveDropTarget::notify() const {
    if (changed_) {
        changed_();
    }
}

void GroupMoveDropTarget::set_hover(MoveHover hover) {
    if (hover_ != hover) {
        // Stored before the callback runs, because the callback reads `can_move()`, which looks at
        // `hover_`.
        hover_ = std::move(hover);
        notify();
    }
}

void GroupMoveDropTarget::drag_updated(bool inside, int items) {
    if (!inside || items != 1 || session_ == nullptr || !session_->contact_id()) {
        clear();
        return;
    }
    const auto& contact = *session_->contact_id();
    // Move events repeat while the pointer travels; the same drag and contact are proposed once.
    // The session id counts too, so a later drag of this contact under another id is proposed
    // again.
    if (hover_.session_id == session_->id() && hover_.contact_id == contact) {
        return;
    }
    // Recorded before the core is told, so that a candidate applied at once already finds its
    // hover.
    set_hover({session_->id(), contact});
    if (auto id = ContactId::from_str(contact)) {
        updater_(into(app::ActiveWorkspaceEvent{
            app::ActiveWorkspaceEvent::ConsiderMove{std::move(id.value()), target_.destination}}));
    }
}

void GroupMoveDropTarget::clear() {
    // Without a hover there is nothing to take back, so hiding an idle entry sends the core
    // nothing.
    if (!hover_.session_id) {
        return;
    }
    set_hover({});
    if (auto event = root_event(target_.clear_candidate)) {
        updater_(*event);
    }
}

void GroupMoveDropTarget::dropped(const QMimeData& payload) {
    const auto contact = workspace::dragged_contact_id(payload.data(payload_type()));
    if (!contact) {
        return;
    }
    auto id = ContactId::from_str(*contact);
    if (!id) {
        return;
    }
    // The move goes out first, as `clear()` then sends the event that drops the candidate.
    updater_(into(app::ActiveWorkspaceEvent{
        app::ActiveWorkspaceEvent::MoveContact{std::move(id.value()), target_.destination}}));
    clear();
}

bool GroupMoveDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &entry_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const bool inside = entry_.rect().contains(drag->position().toPoint());
            const int items = drag->mimeData()->hasFormat(payload_type()) ? 1 : 0;
            drag_updated(inside, items);
            // The entry keeps receiving the drag while it proposes the move; it takes the drop
            // only once the core agreed.
            if (event->type() == QEvent::DragEnter && items == 1) {
                drag->accept();
            }
            if (inside && items == 1 && can_move()) {
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
            } else if (event->type() == QEvent::DragMove) {
                drag->ignore();
            }
            return true;
        }
        case QEvent::DragLeave:
            clear();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (can_move()) {
                drop->setDropAction(Qt::MoveAction);
                drop->accept();
                dropped(*drop->mimeData());
            }
            return true;
        }
        case QEvent::Hide:
            clear();
            // The entry must still handle its own hiding, unlike the drag events, which end here.
            return false;
        default:
            return false;
    }
}

}  // namespace orvella::kit::sidebar
