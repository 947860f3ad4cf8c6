/*
 * Implements the two forms of a navigation entry, a card and a compact row, over a shared button
 * base. The base stores a NavigationLook and asks for a repaint when it changes; the paint events
 * then derive colours, icon, count and title from that look and the palette. In both forms
 * selection outranks the drop highlight, and an empty count is drawn fainter with a plus sign. The
 * focus ring is painted last so that nothing covers it.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_tiles.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_count.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

namespace orvella::kit::sidebar {

namespace {

constexpr int tile_padding = 8;
constexpr int tile_gap = 8;
constexpr int tile_min_width = 128;
constexpr int tile_min_height = 80;
constexpr qreal tile_radius = 20;
constexpr int icon_block = 32;
constexpr int tile_icon = 28;
constexpr int row_icon = 20;
constexpr int entry_row_padding = 6;
constexpr float faint_opacity = 0.4F;
constexpr float outline_opacity = 0.6F;
constexpr float drop_target_opacity = 0.4F;

// Replaces the colour's alpha rather than multiplying it, so a colour that was already translucent
// does not get fainter still.
QColor with_tile_alpha(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

QColor secondary_text(const QPalette& palette) {
    return palette.color(QPalette::PlaceholderText);
}

// The figure, or a plus sign when there is nothing to count, drawn right-aligned in `bounds`.
void draw_tile_count(QPainter& painter, const QRectF& bounds, const CountModel& count) {
    painter.save();
    // The heavier weight applies to the plus sign only. The colour comes from the pen the caller
    // has set, which is why both paint events set it just before the call.
    if (is_empty(count)) {
        auto font = painter.font();
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.drawText(bounds, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+"));
    } else {
        painter.drawText(bounds, Qt::AlignRight | Qt::AlignVCenter, count_text(count));
    }
    painter.restore();
}

void draw_entry_focus(QPainter& painter, const QWidget& widget, const QRectF& shape, qreal radius) {
    if (!widget.hasFocus()) {
        return;
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    // A 2 pixel pen straddles its path, so moving the path in by 1 keeps the whole ring inside the
    // widget, where it is not clipped.
    painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

// The colours an entry draws with, the same whether it is enabled or not: a disabled entry keeps
// its look and only ignores clicks, so a sidebar disabled while a workflow is open stays even.
QPalette entry_palette(const QWidget& entry) {
    // Works on a copy, so the widget's own palette is untouched. Later color(role) calls that name
    // no group read the Active one.
    auto palette = entry.palette();
    palette.setCurrentColorGroup(QPalette::Active);
    return palette;
}

}  // namespace

// A selected entry is filled with the group's colour and draws its text and icon in the surface
// colour; it ignores the drop flag. An empty entry has a dashed outline and no fill, and as a drop
// target it gains the fill but keeps the outline.
TileColors tile_colors(const NavigationLook& look, const QPalette& palette) {
    const QColor group = style::color(look.color, palette);
    const QColor surface = style::sidebar_tile_surface(palette);
    if (look.selected) {
        return {group, surface, surface, std::nullopt};
    }
    const auto drop = with_tile_alpha(group, drop_target_opacity);
    if (is_empty(look.count)) {
        return {look.drop_target ? drop : Qt::transparent, secondary_text(palette),
                with_tile_alpha(group, faint_opacity), with_tile_alpha(group, outline_opacity)};
    }
    return {look.drop_target ? drop : surface, palette.color(QPalette::WindowText), group,
            std::nullopt};
}

// Goes through `apply` with a changed copy of the current look, so repeating the same value does
// nothing. `apply` replaces the look as a whole, so the next full look brings its own drop flag.
void NavigationEntry::show_drop_target(bool drop_target) {
    auto look = look_;
    look.drop_target = drop_target;
    apply(look);
}

NavigationEntry::NavigationEntry(const QString& identifier, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(identifier);
    // The checked state tells assistive tools which entry is chosen; painting reads
    // `look().selected` instead.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the entry when the pointer enters or leaves; the hover shade depends on
    // underMouse() at paint time.
    setAttribute(Qt::WA_Hover);
}

void NavigationEntry::apply(const NavigationLook& look) {
    // Equal looks stop here, so frequent updates from the model cost no layout or repaint.
    if (look == look_) {
        return;
    }
    look_ = look;
    setText(look.title);
    setAccessibleName(look.title);
    // The count is painted by hand and is not part of the button's text, so a screen reader learns
    // it from this description.
    setAccessibleDescription(count_accessibility_label(look.count));
    setChecked(look.selected);
    setEnabled(look.enabled);
    updateGeometry();
    update();
}

// Room for two bold title lines is reserved whatever the title, so cards with the same font are
// equally high. The fixed parts add up to 56: line spacing 17 gives 90, while 11 gives 78 and is
// raised to 80.
QSize SidebarTile::sizeHint() const {
    auto title = font();
    title.setBold(true);
    const int height =
        tile_padding + icon_block + tile_gap + 2 * QFontMetrics(title).lineSpacing() + tile_padding;
    return {tile_min_width, std::max(tile_min_height, height)};
}

// A card may be squeezed to half its preferred width, 64, but not in height, which would cut off
// the title's second line.
QSize SidebarTile::minimumSizeHint() const {
    return {tile_min_width / 2, sizeHint().height()};
}

void SidebarTile::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto palette = entry_palette(*this);
    const auto colors = tile_colors(look(), palette);
    const QRectF card = rect();
    QPainterPath shape;
    shape.addRoundedRect(card, tile_radius, tile_radius);
    painter.fillPath(shape, colors.background);
    if (underMouse() && isEnabled() && !look().selected) {
        painter.fillPath(shape, with_tile_alpha(palette.color(QPalette::Mid), 0.15F));
    }
    if (colors.outline) {
        constexpr qreal line = 1.5;
        QPen pen(*colors.outline, line);
        // Six on and four off, in units of the line's width.
        pen.setDashPattern({6 / line, 4 / line});
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The path lies half a line, 0.75, inside the card so that the full 1.5 stroke stays
        // within the widget. The radius shrinks by the same amount, to 19.25, which keeps the
        // dashes parallel to the card's edge.
        const qreal inset = line / 2;
        painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), tile_radius - inset,
                                tile_radius - inset);
    }

    // The block spans 8 to 40 both ways. QRect's right() and bottom() give 39, the last pixel
    // inside, hence each + 1 below. The 28 pixel icon sits in the block's bottom left corner, from
    // y 12 to 40.
    const QRect block(tile_padding, tile_padding, icon_block, icon_block);
    painter.drawPixmap(QRect(block.left(), block.bottom() + 1 - tile_icon, tile_icon, tile_icon),
                       style::tinted(style::icon(look().icon), tile_icon, colors.icon));
    painter.setPen(colors.text);
    // The count fills the rest of the block's line: on a card 128 wide it runs from 48 to 120,
    // ending at the padding.
    draw_tile_count(painter,
                    QRectF(block.right() + 1 + tile_gap, block.top(),
                           width() - 2 * tile_padding - icon_block - tile_gap, icon_block),
                    look().count);
    auto title = font();
    title.setBold(true);
    // Set after the count, which keeps the regular font, and before draw_wrapped, which measures
    // and draws with the painter's font.
    painter.setFont(title);
    draw_wrapped(painter,
                 QRectF(tile_padding, block.bottom() + 1 + tile_gap, width() - 2 * tile_padding,
                        height() - block.bottom() - 1 - tile_gap - tile_padding),
                 look().title, 2);
    draw_entry_focus(painter, *this, card, tile_radius);
}

// The icon sets the height until the font grows taller than it: any font up to 20 high gives a row
// of 32.
QSize SidebarNavigationRow::sizeHint() const {
    return {tile_min_width,
            std::max(row_icon, QFontMetrics(font()).height()) + 2 * entry_row_padding};
}

void SidebarNavigationRow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = rect();
    constexpr qreal radius = 6;
    const bool empty = is_empty(look().count);
    const auto palette = entry_palette(*this);
    QColor text = empty ? secondary_text(palette) : palette.color(QPalette::WindowText);
    QColor figure = secondary_text(palette);
    QColor icon = style::color(look().color, palette);
    if (empty) {
        icon = with_tile_alpha(icon, faint_opacity);
    }
    // drawRoundedRect strokes with the pen as well as filling, so without this the highlight would
    // get an edge. The text pen is set further down.
    painter.setPen(Qt::NoPen);
    // Only one background is drawn: selection first, then the drop target, then hover. Selection
    // also recolours title and figure, while the icon keeps the group's colour.
    if (look().selected) {
        painter.setBrush(palette.color(QPalette::Highlight));
        painter.drawRoundedRect(shape, radius, radius);
        text = figure = palette.color(QPalette::HighlightedText);
    } else if (look().drop_target) {
        painter.setBrush(with_tile_alpha(style::color(look().color, palette), drop_target_opacity));
        painter.drawRoundedRect(shape, radius, radius);
    } else if (underMouse() && isEnabled()) {
        painter.setBrush(with_tile_alpha(palette.color(QPalette::Mid), 0.2F));
        painter.drawRoundedRect(shape, radius, radius);
    }
    const int left = entry_row_padding;
    painter.drawPixmap(QRect(left, (height() - row_icon) / 2, row_icon, row_icon),
                       style::tinted(style::icon(look().icon), row_icon, icon));
    // Measured with an extra plus sign so that the sign drawn for an empty count has room; beside
    // a real figure it is spare space on the left, as the figure is right-aligned.
    const int figure_width =
        QFontMetrics(font()).horizontalAdvance(count_text(look().count) + QStringLiteral("+"));
    const int title_left = left + row_icon + tile_gap;
    const QRectF figure_bounds(width() - entry_row_padding - figure_width, 0, figure_width,
                               height());
    painter.setPen(text);
    const QFontMetrics metrics(font());
    // The title gets what lies between icon and figure. In a row 240 wide with a figure box of 20,
    // the box starts at 214 and the title at 34, which leaves 214 - 8 - 34 = 172 before it is
    // elided.
    painter.drawText(
        QRectF(title_left, 0, figure_bounds.left() - tile_gap - title_left, height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(look().title, Qt::ElideRight,
                           static_cast<int>(figure_bounds.left()) - tile_gap - title_left));
    painter.setPen(figure);
    draw_tile_count(painter, figure_bounds, look().count);
    draw_entry_focus(painter, *this, shape, radius);
}

}  // namespace orvella::kit::sidebar
