// The display's own pointer, moved and pressed through the X server's test extension as a
// person's hand moves the mouse. The application reads what follows from the server as it reads
// any pointer input, so it reaches a drag's own loop too, which QTest's synthetic events do not.
#pragma once

#include <QPoint>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QWidget;
struct xcb_connection_t;

namespace orvella::kit::ui_testing {

class RealPointer {
  public:
    // Connects to the display of $DISPLAY; `available()` says whether it offers the extension.
    RealPointer();
    ~RealPointer();
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    bool available() const { return root_ != 0; }
    // To a point of the screen in Qt's global coordinates; each call returns once the server has
    // moved the pointer.
    void move_to(QPoint global);
    void press();
    void release();

  private:
    void fake(std::uint8_t type, std::uint8_t detail, QPoint at);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
};

// A drag with the left button, from one point of the screen onto another (Qt's global
// coordinates).
struct PointerDrag {
    QPoint from;
    QPoint onto;
    // Whether the target shows that it takes what is dragged; the drop waits for it.
    std::function<bool()> taken;
    // Runs once over the target, just before the drop, while the drag still runs.
    std::function<void()> before_drop;
};

// Presses at `from`, moves in steps past the drag distance and on to `onto`, keeps moving there
// by a pixel until `taken` holds and the pointer shows the move cursor, or the limit passes, then
// releases. The steps run from a timer,
// because once the drag starts it runs a loop of its own until the release. Returns whether the
// target took it; fails the test when the display has no test extension.
bool drag_with_real_pointer(const PointerDrag& drag,
                            std::chrono::milliseconds limit = std::chrono::seconds(10));

// Rests the display's pointer on the widget's centre, scrolled into view first, as a person does
// to read why a command is refused, and waits until the tooltip reads `text`; fails the test when
// it never does or the display has no test extension.
void expect_tooltip_on_hover(QWidget& widget, const QString& text);

}  // namespace orvella::kit::ui_testing
