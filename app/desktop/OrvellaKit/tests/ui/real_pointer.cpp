#include "app/desktop/OrvellaKit/tests/ui/real_pointer.hpp"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

namespace {

constexpr std::uint8_t left_button = 1;
// A hand moves the mouse in small steps, a few tens of milliseconds apart.
constexpr auto step_interval = std::chrono::milliseconds(25);
constexpr int steps_onto_target = 12;

// Whether the pointer shows that a drop here would be taken: the drag turns it into the move
// cursor only once the target under it accepted a move, which a target may do well after it
// first shows the drag hovering (once the core agreed, on a slow build long after). Released
// before then, the drag is dropped nowhere.
bool pointer_shows_move() {
    const auto* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::DragMoveCursor;
}

// The server's pixels for a point in Qt's global coordinates.
QPoint native(QPoint global) {
    const auto* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    return (QPointF(global) * ratio).toPoint();
}

// The points a hand passes through: a few short steps that together exceed the drag distance,
// then straight on to the target.
std::vector<QPoint> drag_path(QPoint from, QPoint onto) {
    const QPointF offset(onto - from);
    const QPointF direction = offset / std::max(1.0, std::hypot(offset.x(), offset.y()));
    const qreal start_distance = 2.0 * QApplication::startDragDistance();
    std::vector<QPoint> path;
    constexpr int start_steps = 4;
    for (int step = 1; step <= start_steps; ++step) {
        path.push_back(from + (direction * start_distance * step / start_steps).toPoint());
    }
    const QPoint started = path.back();
    for (int step = 1; step <= steps_onto_target; ++step) {
        path.push_back(started + (QPointF(onto - started) * step / steps_onto_target).toPoint());
    }
    return path;
}

// One drag, a step per tick of its timer.
class DragRun {
  public:
    DragRun(RealPointer& pointer, const PointerDrag& drag, std::chrono::milliseconds limit)
        : pointer_(pointer), drag_(drag), path_(drag_path(drag.from, drag.onto)), limit_(limit) {
        timer_.setInterval(step_interval);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    bool run() {
        pointer_.move_to(drag_.from);
        deadline_ = QDeadlineTimer(limit_.count());
        timer_.start();
        capabilities::testing::run_until([this] { return finished_; },
                                         limit_ + std::chrono::seconds(5));
        if (!finished_) {
            ADD_FAILURE() << "the drag never ended";
            drop();
        }
        return taken_;
    }

  private:
    void tick() {
        if (!pressed_) {
            pointer_.press();
            pressed_ = true;
        } else if (next_ < path_.size()) {
            pointer_.move_to(path_[next_++]);
        } else {
            hover();
        }
    }

    // Over the target, moving by a pixel, as a hand never holds still, until the target and the
    // pointer both show the drop would be taken.
    void hover() {
        taken_ = drag_.taken && drag_.taken() && pointer_shows_move();
        if (taken_) {
            // The picture may turn the loop: the timer must not step meanwhile.
            timer_.stop();
            if (drag_.before_drop) {
                drag_.before_drop();
            }
            drop();
            return;
        }
        if (deadline_.hasExpired()) {
            timer_.stop();
            drop();
            return;
        }
        wiggle_ = !wiggle_;
        pointer_.move_to(drag_.onto + QPoint(wiggle_ ? 1 : 0, 0));
    }

    void drop() {
        if (pressed_ && !finished_) {
            pointer_.release();
        }
        finished_ = true;
    }

    RealPointer& pointer_;
    const PointerDrag& drag_;
    std::vector<QPoint> path_;
    std::chrono::milliseconds limit_;
    QTimer timer_;
    QDeadlineTimer deadline_;
    std::size_t next_ = 0;
    bool pressed_ = false;
    bool wiggle_ = false;
    bool taken_ = false;
    bool finished_ = false;
};

}  // namespace

RealPointer::RealPointer() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    const auto* extension = xcb_get_extension_data(connection_, &xcb_test_id);
    if (extension == nullptr || extension->present == 0) {
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

RealPointer::~RealPointer() {
    xcb_disconnect(connection_);
}

void RealPointer::fake(std::uint8_t type, std::uint8_t detail, QPoint at) {
    // Checked, so that the server has acted on it before the application is asked to read it.
    const auto cookie = xcb_test_fake_input_checked(
        connection_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE,
        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
    if (auto* error = xcb_request_check(connection_, cookie)) {
        ADD_FAILURE() << "the display refused a pointer event: error " << int{error->error_code};
        std::free(error);
    }
}

void RealPointer::move_to(QPoint global) {
    // Absolute: a detail of zero places the pointer at the point of the root window.
    fake(XCB_MOTION_NOTIFY, 0, native(global));
}

void RealPointer::press() {
    fake(XCB_BUTTON_PRESS, left_button, {});
}

void RealPointer::release() {
    fake(XCB_BUTTON_RELEASE, left_button, {});
}

bool drag_with_real_pointer(const PointerDrag& drag, std::chrono::milliseconds limit) {
    RealPointer pointer;
    if (!pointer.available()) {
        ADD_FAILURE() << "the display offers no test extension to move its pointer";
        return false;
    }
    return DragRun(pointer, drag, limit).run();
}

void expect_tooltip_on_hover(QWidget& widget, const QString& text) {
    RealPointer pointer;
    ASSERT_TRUE(pointer.available()) << "the display moves its own pointer";
    // A person scrolls to the command before resting the pointer on it.
    for (auto* parent = widget.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(&widget);
        }
    }
    capabilities::testing::run_for(std::chrono::milliseconds(100));
    pointer.move_to(widget.mapToGlobal(widget.rect().center()));
    EXPECT_TRUE(capabilities::testing::run_until([&text] {
        return QToolTip::isVisible() && QToolTip::text() == text;
    })) << "resting on "
        << widget.objectName().toStdString() << " shows why: " << QToolTip::text().toStdString();
}

}  // namespace orvella::kit::ui_testing
