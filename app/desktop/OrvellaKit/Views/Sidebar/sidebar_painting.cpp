/*
 * Paints wrapped text, avatars and person rows straight onto a caller's QPainter and keeps no
 * state between calls. The person row splits its bounds into an avatar square and a text rectangle
 * and hands each to its own function. The caption font is derived from whatever font the painter
 * holds on entry, so the caller sets the font first. Functions that change pen, font or clip do so
 * between save and restore, which leaves the caller's settings as they were.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextLayout>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"

namespace orvella::kit::sidebar {

// The QTextLayout only finds the line breaks and is never drawn itself: each line's characters are
// cut out of `text` and drawn with drawText, so that the last line can be replaced by an elided
// one.
void draw_wrapped(QPainter& painter, const QRectF& bounds, const QString& text, int max_lines,
                  Qt::Alignment alignment) {
    const QFontMetricsF metrics(painter.font());
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = bounds.top();
    for (int line_number = 0; line_number < max_lines; ++line_number) {
        auto line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width has to be set before textStart and textLength are read, because it decides
        // where this line ends and the next one begins.
        line.setLineWidth(bounds.width());
        const bool last = line_number == max_lines - 1;
        QString shown = text.mid(line.textStart(), line.textLength());
        if (last && line.textStart() + line.textLength() < text.size()) {
            // Elides everything from this line's start, not just the line's own words, so the
            // ellipsis comes where the width runs out. It happens only when text is left over
            // after the last permitted line.
            shown = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, bounds.width());
        }
        // The space at which a line was wrapped still belongs to that line; trimming it keeps
        // right-aligned or centred text from being shifted.
        painter.drawText(QRectF(bounds.left(), y, bounds.width(), metrics.height()),
                         static_cast<int>(alignment | Qt::AlignTop), shown.trimmed());
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

void paint_avatar(QPainter& painter, const QRectF& square, const AvatarLook& avatar,
                  const QColor& secondary, const QColor& ring) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(square);
    painter.save();
    // The clip belongs to the inner save, so it cuts the disc, initials and photo to the circle
    // but is gone before the ring is drawn. With it still set, the outer half of the hairline
    // would be cut off.
    painter.setClipPath(circle);
    QColor disc = secondary;
    disc.setAlphaF(avatar.disc_opacity);
    painter.fillPath(circle, disc);
    auto font = painter.font();
    font.setPointSize(avatar_initials_points(AvatarSize::Compact));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(secondary);
    painter.drawText(square, Qt::AlignCenter, avatar.initials);
    if (avatar.photo != nullptr && !avatar.photo->isNull()) {
        // Scaled to fill: the shorter side spans the circle, the rest is cut off.
        const auto scaled =
            QSizeF(avatar.photo->size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // A 60 by 40 photo in a 20 pixel square scales to 30 by 20, and centring it cuts 5 pixels
        // from each side. It is painted after the initials, so an opaque photo covers them.
        painter.drawImage(
            QRectF(square.center().x() - scaled.width() / 2,
                   square.center().y() - scaled.height() / 2, scaled.width(), scaled.height()),
            *avatar.photo);
    }
    painter.restore();
    QColor hairline = ring;
    hairline.setAlphaF(0.12F);
    painter.setPen(QPen(hairline, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(square);
    painter.restore();
}

// A font sized in pixels reports a point size of -1, so it is scaled through its pixel size
// instead, in whole pixels: 13 becomes 1105 / 100 = 11.
QFont caption_font(QFont font) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 0.85);
    } else {
        font.setPixelSize(font.pixelSize() * 85 / 100);
    }
    return font;
}

QFont section_header_font(QFont font) {
    font = caption_font(font);
    font.setBold(true);
    return font;
}

void paint_person_row(QPainter& painter, const QRect& bounds, const PersonRowLook& look,
                      const AvatarLook& avatar) {
    const QRectF square(bounds.left(), bounds.center().y() - avatar_size / 2.0 + 0.5, avatar_size,
                        avatar_size);
    paint_avatar(painter, square, avatar, look.secondary, look.foreground);
    // The text takes what is left of the row. QRect::right() is the last pixel inside, hence the +
    // 1: bounds from 0 with width 200 give left 28 and a text width of 199 - 28 + 1 = 172.
    const int left = bounds.left() + avatar_size + person_row_spacing;
    paint_person_text(painter,
                      QRect(left, bounds.top(), bounds.right() - left + 1, bounds.height()), look);
}

void paint_person_text(QPainter& painter, const QRect& bounds, const PersonRowLook& look) {
    painter.save();
    const QRectF text(bounds);
    const qreal left = text.left();
    const QFontMetricsF name_metrics(painter.font());
    const QFont caption = caption_font(painter.font());
    const QFontMetricsF caption_metrics(caption);
    const qreal spacing = 2;
    // The one or two lines are centred as a block. With a name 16 high and a caption 13 high the
    // block is 31, so in a 40 pixel row the name starts at 4.5 and the status at 22.5. A status
    // that is present but empty still takes its line.
    const qreal height =
        name_metrics.height() + (look.status ? spacing + caption_metrics.height() : 0);
    qreal y = text.center().y() - height / 2;
    painter.setPen(look.foreground);
    painter.drawText(QRectF(left, y, text.width(), name_metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     name_metrics.elidedText(look.name, Qt::ElideRight, text.width()));
    if (look.status) {
        y += name_metrics.height() + spacing;
        painter.setFont(caption);
        painter.setPen(look.secondary);
        painter.drawText(QRectF(left, y, text.width(), caption_metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         caption_metrics.elidedText(*look.status, Qt::ElideRight, text.width()));
    }
    painter.restore();
}

}  // namespace orvella::kit::sidebar
