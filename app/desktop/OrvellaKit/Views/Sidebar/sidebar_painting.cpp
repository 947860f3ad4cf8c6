#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

namespace orvella::kit::sidebar {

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
        line.setLineWidth(bounds.width());
        const bool last = line_number == max_lines - 1;
        QString shown = text.mid(line.textStart(), line.textLength());
        if (last && line.textStart() + line.textLength() < text.size()) {
            shown = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, bounds.width());
        }
        painter.drawText(QRectF(bounds.left(), y, bounds.width(), metrics.height()),
                         static_cast<int>(alignment | Qt::AlignTop), shown.trimmed());
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

QString initials(const QString& name) {
    const auto words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return {};
    }
    QString letters = words.front().left(1);
    if (words.size() > 1) {
        letters += words.back().left(1);
    }
    return letters.toUpper();
}

void paint_avatar(QPainter& painter, const QRectF& circle, const QString& name, const QColor& fill,
                  const QColor& text) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    auto font = painter.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(circle.height() * 0.4));
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(circle, Qt::AlignCenter, initials(name));
    painter.restore();
}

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

void paint_person_row(QPainter& painter, const QRect& bounds, const PersonRowLook& look) {
    const QRectF circle(bounds.left(), bounds.center().y() - avatar_size / 2.0 + 0.5, avatar_size,
                        avatar_size);
    QColor fill = look.avatar;
    fill.setAlphaF(0.25F);
    paint_avatar(painter, circle, look.name, fill, look.avatar);

    painter.save();
    const qreal left = circle.right() + person_row_spacing;
    const QRectF text(left, bounds.top(), bounds.right() - left, bounds.height());
    const QFontMetricsF name_metrics(painter.font());
    const QFont caption = caption_font(painter.font());
    const QFontMetricsF caption_metrics(caption);
    const qreal spacing = 2;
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
