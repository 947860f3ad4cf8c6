// Drawing shared by the sidebar's entries: wrapped titles and the person row (avatar, name and an
// optional status line) that the user's row and every contact row use.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <optional>

namespace orvella::kit::sidebar {

// The text wrapped at words into at most `max_lines` lines, the last one elided, from the top of
// `bounds`. The painter's pen and font draw it.
void draw_wrapped(QPainter& painter, const QRectF& bounds, const QString& text, int max_lines,
                  Qt::Alignment alignment = Qt::AlignLeft);

// The person row's metrics: a compact avatar beside one or two lines.
inline constexpr int avatar_size = 20;
inline constexpr int person_row_height = 40;
inline constexpr int person_row_spacing = 8;

struct PersonRowLook {
    QString name;
    // A second line in the caption font, when present.
    std::optional<QString> status;
    QColor foreground;
    QColor secondary;
};

// A compact avatar as the avatar view draws one: the initials on a faint disc, under the photo
// when there is one, inside a hairline ring.
struct AvatarLook {
    QString initials;
    const QImage* photo = nullptr;
    // Fainter while the photo is on its way.
    float disc_opacity = 0.18F;
};
void paint_avatar(QPainter& painter, const QRectF& square, const AvatarLook& avatar,
                  const QColor& secondary, const QColor& ring);
// The name, and the status under it, vertically centred in `bounds`.
void paint_person_text(QPainter& painter, const QRect& bounds, const PersonRowLook& look);
// The avatar at the leading edge of `bounds`, the text beside it.
void paint_person_row(QPainter& painter, const QRect& bounds, const PersonRowLook& look,
                      const AvatarLook& avatar);
// The caption font of a status line: the given font, a little smaller.
QFont caption_font(QFont font);
// A section's header: the caption font in bold.
QFont section_header_font(QFont font);

}  // namespace orvella::kit::sidebar
