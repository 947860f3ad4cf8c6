/*
 * Builds a profile's body and arranges its upcoming work in three columns that stack when the
 * width runs short. Data enters through ProfileSectionView::apply, which hands each part of the
 * view model to a child; an UpcomingColumn turns its task summaries into link buttons that carry
 * the tasks' commands. A row's full text stays in its button's accessible name, and the drawn text
 * is worked out from it again after an apply or a resize. A column keeps its header's symbol and
 * colour as the core's values and resolves them against the palette, so a theme change needs no
 * new view model.
 */
#include "app/desktop/OrvellaKit/Views/Profile/profile_section_view.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::profile {

namespace {

using Visibility = view::authenticated::active::ready::ownership::OwnershipVisibilityViewModel;

constexpr int column_icon = 16;
constexpr int section_spacing = 32;
// The least width of one column and also of the whole section, which can shrink that far because
// its columns stack.
constexpr int column_minimum = 192;

// "Call · Ada · Tomorrow": the parts a row shows, in reading order.
view::components::command::Command row_command(const TaskSummary& task, bool shows_targets) {
    auto command = tasks::task_open(task);
    // Only the label is replaced; the rest of the command stays as task_open built it, so the row
    // still opens its task.
    command.label.clear();
    for (const auto& part : task_row_parts(task, shows_targets)) {
        // The separator goes in front of a part only once the label has text, so the row never
        // starts with one.
        command.label += (command.label.empty() ? "" : " · ") + part;
    }
    return command;
}

constexpr int link_icon_gap = 4;

// The text is measured line by line because horizontalAdvance does not treat a newline as a break
// and would add the lines' widths together. Empty text gives 0.
int widest_line(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const auto& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// A command drawn as a plain button: its text alone (after its symbol, when it has one) from the
// leading edge, in the palette's colours, with no bevel or inset, so headings and rows line up
// with the text above and below them.
class PlainLink final : public ToolbarCommandButton {
  public:
    using ToolbarCommandButton::ToolbarCommandButton;

    // The width is the symbol, its gap and the widest line. UpcomingColumn::elide_rows subtracts
    // that widest line again to learn what the symbol takes, so the two must measure text in the
    // same way.
    QSize sizeHint() const override {
        const int symbol = icon().isNull() ? 0 : iconSize().width() + link_icon_gap;
        // A row's text may be broken onto several lines.
        return {symbol + widest_line(fontMetrics(), text()),
                std::max(ToolbarCommandButton::sizeHint().height(),
                         fontMetrics().size(0, text()).height())};
    }
    // With the minimum equal to the hint, a layout that respects minimum sizes does not squeeze
    // the button and cut its text; rows get narrower only by being given new text.
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    // The base class's painting is not called, which is what leaves out the bevel; the symbol, the
    // text, the disabled look and the focus frame therefore all have to be drawn here.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const auto group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        auto place = rect();
        if (!icon().isNull()) {
            const QRect symbol(QPoint(0, (height() - iconSize().height()) / 2), iconSize());
            icon().paint(&painter, symbol, Qt::AlignCenter,
                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
            // QRect::right() is the last column inside the rectangle, hence the + 1: a symbol 16
            // wide ends at 15, so the text starts at 15 + 1 + 4 = 20, the same 16 + 4 that
            // sizeHint reserves.
            place.setLeft(symbol.right() + 1 + link_icon_gap);
        }
        painter.setPen(palette().color(group, QPalette::ButtonText));
        painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
};

ToolbarCommandButton* link(CoreUpdater& updater, const QString& identifier) {
    auto* button = new PlainLink(updater, identifier);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

ToolbarCommandButton* heading(CoreUpdater& updater, const QString& identifier) {
    auto* button = link(updater, identifier);
    button->setFont(style::sized(button->font(), 1.2, QFont::DemiBold));
    return button;
}

// The heading's command with the chevron that says it leads somewhere.
view::components::command::Command heading_command(view::components::command::Command command) {
    command.label += " ›";
    return command;
}

// The shape is left to the owner, because a divider is vertical between columns side by side and
// horizontal between stacked ones.
QFrame* column_divider() {
    auto* line = new QFrame;
    // A hairline in the theme's own colour.
    line->setFrameShadow(QFrame::Plain);
    // A plain frame is drawn in its foreground role, so this role decides the line's colour and
    // follows the palette.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

// A row's label broken between words onto as many lines as the column's width asks, up to
// `row_lines`; only what the last line cannot hold is elided, so no name is cut inside a word
// while there is a line to carry it.
constexpr int row_lines = 3;

// Fills the lines greedily. If each character were 10 wide and the room 80, "Call the bank" would
// become "Call the" (80, which still fits) and "bank". Runs of spaces collapse to one, empty text
// stays empty, and a single word wider than the room gets a line to itself and is elided there.
QString wrapped(const QString& whole, const QFontMetrics& metrics, int room) {
    QStringList lines;
    for (const auto& word : whole.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (lines.isEmpty()) {
            lines.push_back(word);
            continue;
        }
        const auto longer = lines.back() + QLatin1Char(' ') + word;
        // The last line takes the rest, to be elided.
        if (lines.size() == row_lines || metrics.horizontalAdvance(longer) <= room) {
            lines.back() = longer;
        } else {
            lines.push_back(word);
        }
    }
    for (auto& line : lines) {
        line = metrics.elidedText(line, Qt::ElideRight, room);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Gives two to five parts: the title comes first and the relative date last, and whatever does not
// apply to the task in between is left out rather than added as an empty part.
std::vector<std::string> task_row_parts(const TaskSummary& task, bool shows_targets) {
    std::vector<std::string> parts{tasks::task_title(task)};
    if (shows_targets) {
        parts.push_back(tasks::task_target_name(task));
    }
    // The owner is named only for a task that has a journal summary whose occurrence marks its
    // ownership as explicit.
    if (const auto* journal = tasks::journal_summary(task);
        journal != nullptr && journal->occurrence.ownership.visibility == Visibility::Explicit) {
        parts.push_back(journal->occurrence.ownership.label);
    }
    if (const auto* repeats = tasks::task_recurrence(task)) {
        parts.push_back(*repeats);
    }
    parts.push_back(tasks::task_date(task).relative_label);
    return parts;
}

UpcomingColumn::UpcomingColumn(CoreUpdater& updater, const QString& identifier, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      icon_(new QLabel),
      title_(new QLabel),
      empty_(new QLabel),
      rows_(new QVBoxLayout) {
    setObjectName(identifier);
    // An explicit minimum takes the place of the one the layout would work out from its rows.
    // Without it the rows, whose minimum is their full text width, would keep the column from
    // narrowing, and they would not be wrapped again.
    setMinimumWidth(column_minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::spacing::form);
    auto* header = new QHBoxLayout;
    header->setSpacing(style::spacing::label);
    icon_->setFixedSize(column_icon, column_icon);
    title_->setFont(style::sized(title_->font(), 0.92, QFont::DemiBold));
    style::show_secondary(*title_);
    header->addWidget(icon_);
    header->addWidget(title_, 1);
    column->addLayout(header);
    empty_->setWordWrap(true);
    empty_->setTextFormat(Qt::PlainText);
    style::show_secondary(*empty_);
    column->addWidget(empty_);
    rows_->setSpacing(style::spacing::label);
    column->addLayout(rows_);
    // The stretch takes the spare height, so a short column keeps its rows at the top beside a
    // taller one.
    column->addStretch();
}

void UpcomingColumn::apply(const std::string& title, view::icon::AppIcon icon,
                           view::color::AppColor color, const std::string& empty_message,
                           const std::vector<TaskSummary>& summaries, bool shows_targets) {
    show_label(*title_, title);
    // Stored before show_icon, which reads it, and kept so that a palette change can resolve the
    // colour again.
    symbol_ = std::pair{icon, color};
    show_icon();
    show_label(*empty_, empty_message);
    empty_->setVisible(summaries.empty());
    // Buttons are reused by position, and only the difference in number is created or deleted:
    // going from three tasks to two deletes the last button and refills the first two. A button
    // may thus come to stand for another task, which is why its object name is set again below.
    while (buttons_.size() < summaries.size()) {
        auto* button = link(updater_, {});
        rows_->addWidget(button, 0, Qt::AlignLeft);
        buttons_.push_back(button);
    }
    while (buttons_.size() > summaries.size()) {
        // Deleting the widget also takes it out of the rows' layout; the pointer is dropped right
        // after so that elide_rows does not reach it.
        delete buttons_.back();
        buttons_.pop_back();
    }
    for (std::size_t index = 0; index < summaries.size(); ++index) {
        auto& button = *buttons_[index];
        const auto identifier =
            QStringLiteral("profile.task.") + qtext(tasks::task_identifier(summaries[index]));
        if (button.objectName() != identifier) {
            button.setObjectName(identifier);
        }
        button.apply(row_command(summaries[index], shows_targets));
        // The row shows the relative date, and the description adds the date's other label for
        // assistive technology.
        const auto when = qtext(tasks::task_date(summaries[index]).label);
        if (button.accessibleDescription() != when) {
            button.setAccessibleDescription(when);
        }
    }
    // Runs after the loop because wrapping starts from the labels the commands have just set.
    elide_rows();
}

void UpcomingColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elide_rows();
}

void UpcomingColumn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The pixmap has its colour painted in, so unlike palette-drawn text it has to be made again
    // for a new theme.
    if (event->type() == QEvent::PaletteChange) {
        show_icon();
    }
}

void UpcomingColumn::show_icon() {
    if (!symbol_) {
        return;
    }
    const auto [icon, color] = *symbol_;
    const auto tint = style::color(color, palette());
    // Names what the pixmap shows: an icon of value 3 in #ff8800 gives "3/#ff8800". An equal key
    // means the pixmap can stay as it is.
    const auto key = QStringLiteral("%1/%2").arg(static_cast<int>(icon)).arg(tint.name());
    if (icon_->property("look").toString() != key) {
        icon_->setProperty("look", key);
        icon_->setPixmap(style::tinted(style::icon(icon), column_icon, tint));
    }
}

void UpcomingColumn::elide_rows() {
    const int room = contentsRect().width();
    // Starts from the accessible name and not from text(), which may already be broken and elided;
    // a column that grows wider could not win back the lost words from it.
    for (auto* button : buttons_) {
        // The whole label, as the command gave it.
        const auto whole = button->accessibleName();
        const auto metrics = button->fontMetrics();
        // The current text's width cancels out, leaving what the symbol and its gap take. With a
        // symbol 16 wide and text 120 wide this is 140 - 120 = 20, so a column of 192 leaves 172
        // for the words.
        const int padding = button->sizeHint().width() - widest_line(metrics, button->text());
        // The room is held at 0 or more, for a column narrower than the padding.
        const auto shown = wrapped(whole, metrics, std::max(0, room - padding));
        if (button->text() != shown) {
            button->setText(shown);
        }
    }
}

ProfileSectionView::ProfileSectionView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      context_(new ContextView),
      upcoming_(heading(updater, qid(identifiers::profile::upcoming_button))),
      columns_(new QBoxLayout(QBoxLayout::LeftToRight)),
      events_(new UpcomingColumn(updater, qid(identifiers::profile::events))),
      commitments_(new UpcomingColumn(updater, qid(identifiers::profile::commitments))),
      schedule_(new UpcomingColumn(updater, qid(identifiers::profile::schedule))),
      dividers_{column_divider(), column_divider()},
      history_(heading(updater, qid(identifiers::profile::history_button))),
      heatmap_(new HeatmapView(updater)) {
    // Narrower than the three columns side by side, the columns stack instead of holding it wide.
    setMinimumWidth(column_minimum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(section_spacing);
    column->addWidget(context_);
    auto* upcoming = new QVBoxLayout;
    upcoming->setSpacing(style::spacing::form);
    upcoming->addWidget(upcoming_, 0, Qt::AlignLeft);
    columns_->setSpacing(style::spacing::form);
    columns_->addWidget(events_, 1);
    columns_->addWidget(dividers_[0]);
    columns_->addWidget(commitments_, 1);
    columns_->addWidget(dividers_[1]);
    columns_->addWidget(schedule_, 1);
    upcoming->addLayout(columns_);
    column->addLayout(upcoming);
    auto* history = new QVBoxLayout;
    history->setSpacing(style::spacing::form);
    history->addWidget(history_, 0, Qt::AlignLeft);
    history->addWidget(heatmap_);
    column->addLayout(history);
    // The vertical shape matches the left-to-right direction columns_ starts with. resizeEvent
    // changes both only when the arrangement flips, so they have to agree from the beginning.
    for (auto* divider : dividers_) {
        divider->setFrameShape(QFrame::VLine);
    }
}

// The layout's direction is the only record of the arrangement, so there is no separate flag to
// keep in step.
bool ProfileSectionView::shows_columns_stacked() const {
    return columns_->direction() == QBoxLayout::TopToBottom;
}

void ProfileSectionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // wide_width is 3 * 192 + 4 * 16 + 2 = 642: at 641 the columns stack, at 642 they stand side
    // by side.
    const bool stacked = event->size().width() < wide_width;
    if (stacked != shows_columns_stacked()) {
        columns_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        for (auto* divider : dividers_) {
            divider->setFrameShape(stacked ? QFrame::HLine : QFrame::VLine);
        }
    }
}

void ProfileSectionView::apply(const profile_models::ProfileSectionViewModel& section) {
    context_->apply(section.context);
    upcoming_->apply(heading_command(section.open_upcoming));
    events_->apply(section.events_title, section.events_icon, section.events_color,
                   section.events_empty_message, section.upcoming_events,
                   section.shows_task_targets);
    commitments_->apply(section.commitments_title, section.commitments_icon,
                        section.commitments_color, section.commitments_empty_message,
                        section.upcoming_commitments, section.shows_task_targets);
    schedule_->apply(section.schedule_title, section.schedule_icon, section.schedule_color,
                     section.schedule_empty_message, section.schedule_tasks,
                     section.shows_task_targets);
    history_->apply(heading_command(section.open_history));
    heatmap_->apply(section.history);
}

}  // namespace orvella::kit::profile
