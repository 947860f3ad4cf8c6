/*
 * Paints the contact list's rows straight from the model's row objects. A header row gets a tinted
 * icon and an elided title; a contact row gets the style's item panel first, then the avatar, name
 * and lifecycle label over it. Colours follow selection, window activity and lifecycle, and the
 * content narrows where buttons cover the row. Each paint path restores the painter it was given.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_row_delegate.hpp"

#include <QApplication>
#include <QPainter>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

namespace orvella::kit::sidebar {

namespace {

constexpr int contact_row_padding = 6;
constexpr int header_icon = 14;
constexpr int header_spacing = 2;
constexpr float header_icon_opacity = 0.5F;
// Enough photos for several screens of rows.
constexpr double dragged_opacity = 0.4;

void paint_section_header(QPainter& painter, const QStyleOptionViewItem& option,
                          const SectionHeader& header) {
    painter.save();
    const auto font = section_header_font(option.font);
    painter.setFont(font);
    // QRect's bottom is the last pixel inside, hence the + 1 in the line's top. In a row from 0 to
    // 39 with text 16 high, the line starts at 39 - 6 - 16 + 1 = 18 and ends at 33, leaving 6
    // pixels below.
    const QFontMetrics metrics(font);
    // On the row's bottom, like a header standing above its rows.
    const QRect line(option.rect.left() + contact_row_padding,
                     option.rect.bottom() - contact_row_padding - metrics.height() + 1,
                     option.rect.width() - 2 * contact_row_padding, metrics.height());
    QColor tint = style::color(header.group.color, option.palette);
    tint.setAlphaF(header_icon_opacity);
    painter.drawPixmap(
        QRect(line.left(), line.center().y() - header_icon / 2 + 1, header_icon, header_icon),
        style::tinted(style::icon(header.group.icon), header_icon, tint));
    // The title starts 14 + 2 + 3 = 19 pixels after the icon's left edge. The same remaining width
    // serves the rectangle and the elision, so a long name ends in an ellipsis.
    const int left = line.left() + header_icon + header_spacing + contact_row_padding / 2;
    painter.setPen(option.palette.color(QPalette::PlaceholderText));
    painter.drawText(QRect(left, line.top(), line.right() - left, line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(QString::fromStdString(header.group.name), Qt::ElideRight,
                                        line.right() - left));
    painter.restore();
}

}  // namespace

void ContactRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto& row = model_.row(index.row());
    if (const auto* header = row.header()) {
        paint_section_header(*painter, option, *header);
        return;
    }
    const auto& contact = *row.contact();
    painter->save();
    // Compared by identifier alone, so a contact listed in several sections fades in each of them.
    // Set before the panel is drawn, the opacity covers background and content alike.
    if (dragged_ == contact.id) {
        painter->setOpacity(dragged_opacity);
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The theme's own selection and hover, without its text.
    item.text.clear();
    // An option may come without a widget; the application's style then draws the panel.
    const auto* widget = option.widget;
    auto* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool inactive = contact.lifecycle.value == models::ContactLifecycle::Inactive;
    const auto group =
        (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    QColor foreground = option.palette.color(group, QPalette::Text);
    QColor secondary = option.palette.color(group, QPalette::PlaceholderText);
    // Selection is tested first, so a selected inactive contact takes the highlight's text colour
    // and stays legible on it. Unselected, an inactive contact has its name in the secondary
    // colour.
    if (selected) {
        foreground = secondary = option.palette.color(group, QPalette::HighlightedText);
    } else if (inactive) {
        foreground = secondary;
    }
    painter->save();
    painter->setFont(option.font);
    const bool hydrating = orvella::holds_alternative<AvatarModel::Hydrating>(contact.avatar.value);
    // Width the row's buttons take, or 0 without buttons. It is cut from the right edge below, so
    // name and label end before them.
    const int covered = buttons_ != nullptr ? buttons_->covered_width(index.row()) : 0;
    paint_person_row(
        *painter, option.rect.adjusted(contact_row_padding, 0, -contact_row_padding - covered, 0),
        {QString::fromStdString(contact.name),
         inactive ? std::optional(QString::fromStdString(contact.lifecycle.label)) : std::nullopt,
         foreground, secondary},
        {avatar_initials(contact.name), photos_.photo(contact.avatar), hydrating ? 0.12F : 0.18F});
    // Closes the inner save, then the outer one, which also undoes the dragged row's opacity
    // before the next row is painted.
    painter->restore();
    painter->restore();
}

QSize ContactRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& /*index*/) const {
    // One height for every row, so the list lays out thousands of rows without measuring them.
    return {option.rect.width(), person_row_height};
}

}  // namespace orvella::kit::sidebar
