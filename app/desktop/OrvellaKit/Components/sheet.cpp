#include "app/desktop/OrvellaKit/Components/sheet.hpp"

#include <QScreen>
#include <algorithm>

namespace orvella::kit {

Sheet::Sheet(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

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
