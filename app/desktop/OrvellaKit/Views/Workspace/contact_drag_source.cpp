/*
 * Turns a press and a far enough move on a watched widget into a contact drag and runs it to its
 * end. The event filter remembers where the press happened, and once the pointer has moved the
 * start distance it passes a copy of the contact to run_contact_drag. That function records the
 * drag in the window's session, dims the widgets, waits in exec, and then undoes both before it
 * tells the core.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_source.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QMimeData>
#include <QMouseEvent>

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::workspace {

namespace {

// What is being dragged stays in view, faded.
constexpr qreal dragged_opacity = 0.4;

}  // namespace

void run_contact_drag(QWidget& source, CoreUpdater& updater, ContactDragSessionState* session,
                      const DraggedContact& contact, const std::function<void(bool)>& dim) {
    // The drag takes ownership of the payload, so it is not deleted here.
    auto* payload = new QMimeData;
    payload->setData(QString::fromLatin1(contact_drag_mime_type), contact_drag_payload(contact.id));
    auto* drag = new QDrag(&source);
    drag->setMimeData(payload);
    drag->setPixmap(contact_drag_preview(contact.name, contact.avatar));
    std::optional<ContactDragSessionState::SessionId> running;
    if (session != nullptr) {
        // Stays empty without a session, and the end below is then skipped.
        running = session->next_session();
        session->begin(*running, contact.id);
    }
    dim(true);
    // Moved within the application only; the payload's type is the application's own.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    dim(false);
    if (running) {
        session->end(*running);
    }
    updater(into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::ClearMoveCandidate{}}));
}

ContactDragSessionState* window_drag_session(const QWidget& widget) {
    // The search starts at the parent, so the widget itself is not considered, and the nearest
    // enclosing frame wins.
    for (auto* parent = widget.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* frame = dynamic_cast<ReadyWorkspaceView*>(parent)) {
            return &frame->contact_drag_session();
        }
    }
    return nullptr;
}

ContactDragSource::ContactDragSource(CoreUpdater& updater, std::vector<QWidget*> widgets)
    : updater_(updater), widgets_(std::move(widgets)) {
    // The widgets are held as plain pointers, so they must still exist whenever apply or dim runs.
    for (auto* widget : widgets_) {
        widget->installEventFilter(this);
    }
}

void ContactDragSource::apply(std::optional<DraggedContact> contact) {
    contact_ = std::move(contact);
    for (auto* widget : widgets_) {
        widget->setCursor(contact_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
}

void ContactDragSource::dim(bool dimmed) {
    for (auto* widget : widgets_) {
        if (dimmed) {
            // A widget owns its effect and an effect serves one widget, so each gets its own;
            // setting null below deletes it.
            auto* effect = new QGraphicsOpacityEffect(widget);
            effect->setOpacity(dragged_opacity);
            widget->setGraphicsEffect(effect);
        } else {
            widget->setGraphicsEffect(nullptr);
        }
    }
}

bool ContactDragSource::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !contact_) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // Kept in global coordinates, to be compared with the move's. The press is not
            // consumed, so the widget still handles it as a click.
            pressed_ = press->globalPosition().toPoint();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        pressed_.reset();
    } else if (event->type() == QEvent::MouseMove && pressed_) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is the horizontal and vertical parts added: with a start distance of 10, a
        // move of 6 right and 4 down starts the drag.
        if ((move->buttons() & Qt::LeftButton) &&
            (move->globalPosition().toPoint() - *pressed_).manhattanLength() >=
                QApplication::startDragDistance()) {
            // Cleared before the drag, which takes the release that would otherwise clear it.
            pressed_.reset();
            // The drag takes the release: a button would otherwise stay pressed.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                button->setDown(false);
            }
            // The view may change while the drag runs: the drag keeps a copy of the contact.
            const auto contact = *contact_;
            run_contact_drag(*widget, updater_, window_drag_session(*widget), contact,
                             [this](bool dimmed) { dim(dimmed); });
            // The move that started the drag is consumed, so the widget does not act on it too.
            return true;
        }
    }
    return false;
}

}  // namespace orvella::kit::workspace
