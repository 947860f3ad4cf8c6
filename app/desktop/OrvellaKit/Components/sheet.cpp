#include "app/desktop/OrvellaKit/Components/sheet.hpp"

#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace orvella::kit {

Sheet::Sheet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void Sheet::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // What the sheet shows may have changed while it was closed, and each layout tells the one
        // around it on a later turn of the event loop: the sheet would open with the size it had,
        // centred for that, and take its new size a moment after the window manager placed it.
        // Every widget inside is polished and measured again, and every layout brought up to
        // date, the innermost first, so the sheet opens at its content's size.
        ensurePolished();
        for (auto* widget : findChildren<QWidget*>()) {
            widget->ensurePolished();
            widget->updateGeometry();
        }
        const auto inside = findChildren<QLayout*>();
        for (auto layout = inside.rbegin(); layout != inside.rend(); ++layout) {
            (*layout)->activate();
        }
    }
    QDialog::setVisible(visible);
}

void Sheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!isVisible() || screen() == nullptr) {
        return;
    }
    // The window manager keeps the top-left corner where it was; only a bottom edge that left the
    // screen moves the sheet.
    const auto room = screen()->availableGeometry();
    const auto frame = frameGeometry();
    const int overflow = frame.bottom() - room.bottom();
    if (overflow <= 0) {
        return;
    }
    move(frame.left(), std::max(room.top(), frame.top() - overflow));
    // Not a place anyone chose: the next showing centres the sheet again.
    setAttribute(Qt::WA_Moved, false);
}

}  // namespace orvella::kit
