// Drawing shared by the sidebar's entries: wrapped titles and the person row (avatar, name and an
// optional status line) that the user's row and every contact row use.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <optional>

namespace orvella::kit::sidebar {

// The text wrapped at words into at most `max_lines` lines, the last one elided, from the top of
// `bounds`. The painter's pen and font draw it.
void draw_wrapped(QPainter& painter, const QRectF& bounds, const QString& text, int max_lines,
                  Qt::Alignment alignment = Qt::AlignLeft);

// The person row's metrics: a compact avatar beside one or two lines.
inline constexpr int avatar_size = 28;
inline constexpr int person_row_height = 40;
inline constexpr int person_row_spacing = 8;

struct PersonRowLook {
    QString name;
    // A second line in the caption font, when present.
    std::optional<QString> status;
    QColor foreground;
    QColor secondary;
    // The avatar's circle; its initials take the foreground.
    QColor avatar;
};

// The initials an avatar without a picture shows: the first letters of the first and last words.
QString initials(const QString& name);
void paint_avatar(QPainter& painter, const QRectF& circle, const QString& name, const QColor& fill,
                  const QColor& text);
// Inside `bounds`, vertically centred.
void paint_person_row(QPainter& painter, const QRect& bounds, const PersonRowLook& look);
// The caption font of a status line: the given font, a little smaller.
QFont caption_font(QFont font);
// A section's header: the caption font in bold.
QFont section_header_font(QFont font);

}  // namespace orvella::kit::sidebar
