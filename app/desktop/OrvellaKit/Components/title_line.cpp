#include "app/desktop/OrvellaKit/Components/title_line.hpp"

#include <QFontMetricsF>
#include <QResizeEvent>
#include <cmath>

#include "app/desktop/OrvellaKit/Components/qt_text.hpp"

namespace orvella::kit {

TitleLine::TitleLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // A long name never holds the screen wider than the window: it is shortened instead.
    setMinimumWidth(1);
}

void TitleLine::apply(const std::string& text) {
    const auto whole = qtext(text);
    if (whole_ != whole) {
        whole_ = whole;
        setAccessibleName(whole);
        updateGeometry();
        fit();
    }
}

QSize TitleLine::sizeHint() const {
    const auto margins = contentsMargins();
    // Rounded up: the ellipsis is drawn as soon as the text's exact width exceeds the room.
    const auto advance =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(whole_)));
    return {advance + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

void TitleLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void TitleLine::fit() {
    const auto shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width());
    if (text() != shown) {
        setText(shown);
    }
    const auto tip = shown == whole_ ? QString() : whole_;
    if (toolTip() != tip) {
        setToolTip(tip);
    }
}

}  // namespace orvella::kit
