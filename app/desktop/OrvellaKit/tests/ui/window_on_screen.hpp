// Where a window stands on the display as a person sees it, asked of the X server rather than of
// Qt, whose idea of a window's place and frame follows the window manager's news with a delay.
#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace orvella::kit::ui_testing {

struct WindowOnScreen {
    // The window's own content, in screen coordinates.
    QRect content;
    // The whole window as drawn: the window manager's frame with its title bar and borders, or the
    // content alone while no frame holds it.
    QRect frame;
    bool framed = false;
};

// None when the window has no native window or the display cannot be asked.
std::optional<WindowOnScreen> window_on_screen(const QWidget& window);

}  // namespace orvella::kit::ui_testing
