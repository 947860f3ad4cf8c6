/*
 * Draws a rounded, outlined panel with colours read from its palette at each paint, so a theme
 * change needs no extra handling here.
 */
#include "app/desktop/OrvellaKit/Style/review_panel.hpp"

#include <QPainter>
#include <QPainterPath>

#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit::style {

ReviewPanel::ReviewPanel(QWidget* parent) : QFrame(parent) {
    // These are the widget's own margins; a layout set on the panel adds its margins to them.
    setContentsMargins(review_panel_padding, review_panel_padding, review_panel_padding,
                       review_panel_padding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// QFrame's painting is not called, so a frame style set on the panel draws nothing.
void ReviewPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the hairline falls on whole pixels.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, review_panel_radius, review_panel_radius);
    painter.fillPath(shape, review_panel_surface(palette()));
    auto outline = palette().color(QPalette::PlaceholderText);
    // Replaces whatever alpha the palette colour had instead of multiplying it.
    outline.setAlphaF(0.18F);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
}

}  // namespace orvella::kit::style
