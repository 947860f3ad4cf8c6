/*
 * Paints a ring that divides the circle among the positive, neutral and negative counts. apply
 * stores the trend and asks for a repaint, and paintEvent works out the arcs and resolves their
 * colours from the palette on each paint.
 */
#include "app/desktop/OrvellaKit/Views/Profile/sentiment_trend_view.hpp"

#include <QPainter>
#include <array>
#include <utility>

#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit::profile {

namespace {

constexpr double ring_hole_ratio = 0.78;
constexpr float ring_opacity = 0.6f;

}  // namespace

SentimentTrendView::SentimentTrendView(int diameter, QWidget* parent) : QWidget(parent) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SentimentTrendView::apply(const view::authenticated::active::ready::workspace_activity::
                                   active::profile::SentimentTrendViewModel& trend) {
    if (trend_ == trend) {
        return;
    }
    trend_ = trend;
    setAccessibleName(QString::fromStdString(trend.accessibility_label));
    update();
}

void SentimentTrendView::paintEvent(QPaintEvent*) {
    if (!trend_) {
        return;
    }
    const std::array shares{std::pair{trend_->positive, trend_->positive_color},
                            std::pair{trend_->neutral, trend_->neutral_color},
                            std::pair{trend_->negative, trend_->negative_color}};
    double total = 0;
    for (const auto& [count, color] : shares) {
        total += static_cast<double>(count);
    }
    // With no entries counted nothing is drawn, which also keeps the division below from dividing
    // by zero.
    if (total <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hole's radius is 78 % of the ring's.
    const double thickness = width() / 2.0 * (1.0 - ring_hole_ratio);
    // The pen is centred on the arc, so insetting by half its thickness keeps the stroke inside
    // the widget. At a diameter of 100 it is 11 thick, inset by 5.5.
    const QRectF ring =
        QRectF(rect()).adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
    double start = 90.0 * 16;
    for (const auto& [count, color] : shares) {
        if (count == 0) {
            continue;
        }
        // Negative spans run clockwise: 3 of 4 gives -4320, or 270 degrees.
        const double span = -360.0 * 16 * static_cast<double>(count) / total;
        auto fill = style::color(color, palette());
        fill.setAlphaF(ring_opacity);
        QPen pen(fill, thickness);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawArc(ring, static_cast<int>(start), static_cast<int>(span));
        start += span;
    }
}

}  // namespace orvella::kit::profile
