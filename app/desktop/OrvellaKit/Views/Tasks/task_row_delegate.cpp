/*
 * Paints one row at a time straight from the list model, choosing the layout by the row's kind.
 * Headers and empty rows are drawn within paint, while tasks go to paint_task, which works from
 * the trailing edge inwards: each trailing text is drawn first, and the position it returns limits
 * the elided text beside it. The helpers measure with the font set on the painter, so the font has
 * to be set before they are called. The width covered by the hover buttons is taken off the row
 * before anything is placed.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_row_delegate.hpp"

#include <QApplication>
#include <QPainter>

#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"

namespace orvella::kit::tasks {

namespace {

// padding is both the inset from the row's edges and the gap kept before a trailing text. Taken
// off above and below, it leaves 36 of a task row's 52 pixels for the two lines.
constexpr int padding = 8;
constexpr int symbol_size = 14;
constexpr int line_spacing = 2;

QFont headline_font(QFont font) {
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont smaller(QFont font, qreal factor) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else {
        font.setPixelSize(static_cast<int>(font.pixelSize() * factor));
    }
    return font;
}

// The text at the trailing edge of `line`, never cut; returns where the rest of the line ends.
int draw_trailing(QPainter& painter, const QRect& line, const QString& text) {
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 below. On a line from 0
    // to 199, a text 50 wide covers 150 to 199, and the result is 141, the last pixel free for the
    // rest.
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(text);
    painter.drawText(QRect(line.right() - width + 1, line.top(), width, line.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
    return line.right() - width - padding;
}

void draw_elided(QPainter& painter, const QRect& bounds, const QString& text) {
    // A wide trailing text can leave the bounds with a negative width, so the width is held at
    // zero before the text is elided.
    const QFontMetrics metrics(painter.font());
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, std::max(0, bounds.width())));
}

}  // namespace

void TaskRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The row is looked up by its number in model_, not through the index's data, so the view has
    // to show this very model, with no sorting or filtering proxy between them.
    const auto& row = model_.row(index.row());
    const QRect bounds = option.rect.adjusted(padding, 0, -padding, 0);
    const auto secondary = option.palette.color(QPalette::PlaceholderText);
    // The view paints its rows with one painter, so fonts and pens set here must not reach the
    // next row. Every case breaks out to the restore() at the end; a return inside the switch
    // would skip it.
    painter->save();
    switch (row.kind) {
        case TaskListRow::Kind::Header: {
            auto font = headline_font(option.font);
            painter->setFont(smaller(font, 1.1));
            painter->setPen(option.palette.color(QPalette::WindowText));
            // Measured up from the bottom of the row: in a row from 0 to 51 with a font 18 high,
            // the text covers 29 to 46.
            const QRect line(bounds.left(),
                             bounds.bottom() - QFontMetrics(painter->font()).height() - 4,
                             bounds.width(), QFontMetrics(painter->font()).height());
            draw_elided(*painter, line, QString::fromStdString(row.text));
            break;
        }
        case TaskListRow::Kind::EmptyState: {
            painter->setFont(headline_font(option.font));
            const QFontMetrics metrics(painter->font());
            const int top = bounds.top() + padding;
            const QRect mark(bounds.left(), top + (metrics.height() - symbol_size) / 2, symbol_size,
                             symbol_size);
            // The bundled check mark: some themes draw this role as a filled disc.
            painter->drawPixmap(
                mark, style::tinted(QIcon(style::icon_fallback_path(style::ShellIcon::Checkmark)),
                                    symbol_size, secondary));
            painter->setPen(option.palette.color(QPalette::WindowText));
            // The title starts 4 pixels after the mark and its width is worked out so that it ends
            // exactly at bounds.right().
            draw_elided(*painter,
                        QRect(mark.right() + 1 + 4, top, bounds.right() - mark.right() - 4,
                              metrics.height()),
                        QString::fromStdString(row.text));
            if (row.detail) {
                painter->setFont(smaller(option.font, 0.92));
                painter->setPen(secondary);
                draw_elided(*painter,
                            QRect(bounds.left(), top + metrics.height() + line_spacing,
                                  bounds.width(), QFontMetrics(painter->font()).height()),
                            QString::fromStdString(*row.detail));
            }
            break;
        }
        case TaskListRow::Kind::EmptyMessage:
            painter->setFont(option.font);
            painter->setPen(secondary);
            draw_elided(*painter, bounds, QString::fromStdString(row.text));
            break;
        case TaskListRow::Kind::Task:
            // A row of this kind must hold a task, since it is dereferenced unchecked. Until
            // leave_room_for has been called there are no buttons, and nothing is taken off the
            // width.
            paint_task(*painter, option, *row.task,
                       buttons_ != nullptr ? buttons_->covered_width(index.row()) : 0);
            break;
    }
    painter->restore();
}

void TaskRowDelegate::paint_task(QPainter& painter, const QStyleOptionViewItem& option,
                                 const TaskSummaryModel& task, int covered) const {
    QStyleOptionViewItem item = option;
    item.text.clear();
    const auto* widget = option.widget;
    auto* style = widget != nullptr ? widget->style() : QApplication::style();
    // The theme's own selection and hover, without its text.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, &painter, widget);

    // Selection and window activity are separate: the group picks the palette of an active or an
    // inactive window, and the selection then replaces both text colours, as the theme's panel is
    // now their background.
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const auto group =
        (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    QColor foreground = option.palette.color(group, QPalette::Text);
    QColor secondary = option.palette.color(group, QPalette::PlaceholderText);
    if (selected) {
        foreground = secondary = option.palette.color(group, QPalette::HighlightedText);
    }
    // Only the trailing side gives way to the buttons: in a row 300 wide with 60 covered, the
    // content runs from 8 to 231. The panel above was drawn on the full option.rect, so the
    // selection still reaches under them.
    const QRect bounds = option.rect.adjusted(padding, padding, -padding - covered, -padding);
    const auto& name = task_target_name(task);
    // journal_summary gives null for a schedule task, and the other summary is then taken without
    // a check, so a task has to be one of the two. The pointer leads into the task and is used
    // only during this call.
    const auto* avatar = [&task]() {
        if (const auto* journal = journal_summary(task)) {
            return &journal->occurrence.target.avatar;
        }
        return &schedule_summary(task)->target.avatar;
    }();
    // In a row 52 high, center().y() rounds down to 25. The + 1 puts the square at 12 to 40, with
    // 12 pixels free above and below.
    const QRectF square(bounds.left(), bounds.center().y() - task_avatar_size / 2.0 + 1,
                        task_avatar_size, task_avatar_size);
    sidebar::paint_avatar(painter, square, {avatar_initials(name), photos_.photo(*avatar), 0.18F},
                          secondary, secondary);

    // QRectF::right() is left plus width, unlike QRect's, so no + 1 is needed: 8 + 28 + 8 starts
    // the text at 44.
    const int left = static_cast<int>(square.right()) + padding;
    const auto headline = headline_font(option.font);
    const auto detail = smaller(option.font, 0.92);
    const int first_height = QFontMetrics(headline).height();
    const int second_height = QFontMetrics(detail).height();
    // The two lines and the gap are centred as one block: heights of 17 and 15 make 34, so the
    // block starts 17 above the middle.
    const int top = bounds.center().y() - (first_height + line_spacing + second_height) / 2;
    const QRect first(left, top, bounds.right() - left + 1, first_height);
    const QRect second(left, top + first_height + line_spacing, first.width(), second_height);
    const auto& date = task_date(task);

    painter.setPen(foreground);
    painter.setFont(option.font);
    // The date is drawn before the name because its start decides where the name is cut. It uses
    // the plain font, so the font changes between the two calls.
    const int name_end = draw_trailing(painter, first, QString::fromStdString(date.relative_label));
    painter.setFont(headline);
    draw_elided(painter, QRect(first.left(), first.top(), name_end - first.left(), first.height()),
                QString::fromStdString(name));

    painter.setFont(detail);
    painter.setPen(secondary);
    int title_end = second.right();
    const auto title = QString::fromStdString(task_title(task));
    // A row done ahead of its date names its occurrence's date in place of the repetition, which
    // every row of the series shares: done ahead on one day, they would read alike otherwise.
    const bool done_ahead = date.kind == task_models::tasks::TaskDateKindViewModel::Completed;
    // A task that does not repeat gives null here too, and falls to the branch that shows its
    // date.
    if (const auto* repeats = done_ahead ? nullptr : task_recurrence(task)) {
        // The title keeps its whole width where the line allows; the repetition takes the rest,
        // at least a third of the line, and is cut first.
        const QFontMetrics metrics(detail);
        const int mark_width = symbol_size + line_spacing + 2 * padding;
        const int title_width = symbol_size + line_spacing + metrics.horizontalAdvance(title);
        const int room = std::max(second.width() - title_width - mark_width, second.width() / 3);
        title_end = draw_trailing(
            painter, second,
            metrics.elidedText(QString::fromStdString(*repeats), Qt::ElideRight, room));
        // Adding padding back undoes the gap draw_trailing left, so the mark stands close to the
        // text; the gap is then kept on the mark's other side, before the title.
        const QRect mark(title_end + padding - symbol_size - line_spacing,
                         second.center().y() - symbol_size / 2 + 1, symbol_size, symbol_size);
        painter.drawPixmap(mark, style::tinted(style::icon(view::icon::AppIcon::Repeating),
                                               symbol_size, secondary));
        title_end = mark.left() - padding;
    } else {
        title_end = draw_trailing(painter, second, QString::fromStdString(date.label));
    }
    // The kind's own colour at full strength; on the selection's fill, the selection's text.
    const auto tint = selected ? foreground : style::color(task_color(task), option.palette);
    // The title is drawn last, once title_end is known from either branch, and fills what lies
    // between this symbol and that position.
    const QRect kind(second.left(), second.center().y() - symbol_size / 2 + 1, symbol_size,
                     symbol_size);
    painter.drawPixmap(kind, style::tinted(style::icon(task_icon(task)), symbol_size, tint));
    draw_elided(painter,
                QRect(kind.right() + 1 + line_spacing, second.top(),
                      title_end - kind.right() - line_spacing, second.height()),
                title);
}

// The height does not follow the font, which is why paint_task places its lines from the middle of
// the row.
QSize TaskRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& /*index*/) const {
    // One height for every row, so the list lays out thousands of rows without measuring them;
    // a header stands on the bottom of its row, close to the tasks under it.
    return {option.rect.width(), task_row_height};
}

}  // namespace orvella::kit::tasks
