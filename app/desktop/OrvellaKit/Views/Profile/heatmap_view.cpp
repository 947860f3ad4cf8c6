/*
 * Draws a calendar of days as seven weekday rows and one column per week, with month, year and
 * weekday captions around it. The outer view chooses between an empty message and the scrolled
 * grid; the grid reuses a pool of cell widgets and gives each one its day. Cells sit in one list,
 * row after row, so index, row and column convert through the column count, which must be set
 * before anything is placed or measured. Placing, measuring and painting share the same helpers,
 * so captions and cells line up. Focus passes between cell and grid: a key asks the grid for the
 * next cell, and the cell that gains focus reports back as the new Tab stop.
 */
#include "app/desktop/OrvellaKit/Views/Profile/heatmap_view.hpp"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::profile {

namespace {

// Cell and spacing together make a step of 28 from one column or row to the next.
constexpr int day_cell = 20;
constexpr int day_spacing = 8;
constexpr int day_radius = 4;
constexpr int label_gap = 2;

using Day = profile_models::HistoryHeatmapDayViewModel;

// Builds the object name of a day's cell. An active day's name also holds its selected entry, so
// it changes when another entry is selected; an excluded day has no name.
QString day_identifier(const Day& day) {
    if (const auto* active = orvella::get_if<Day::Active>(&day.value)) {
        return qid(identifiers::profile::history_day_prefix) + qtext(active->day.date) +
               QStringLiteral(".entry.") + qtext(active->day.selected_entry_id);
    }
    if (const auto* inactive = orvella::get_if<Day::Inactive>(&day.value)) {
        return qid(identifiers::profile::history_day_prefix) + qtext(inactive->day.date);
    }
    return {};
}

QString day_description(const Day& day) {
    if (const auto* active = orvella::get_if<Day::Active>(&day.value)) {
        return qtext(active->day.accessibility_label);
    }
    if (const auto* inactive = orvella::get_if<Day::Inactive>(&day.value)) {
        return qtext(inactive->day.accessibility_label);
    }
    return {};
}

// The order gives the row numbers used elsewhere: Sunday is 0 and Saturday is 6. The pointers
// refer into the grid passed in, which must outlive the array.
std::array<const std::vector<Day>*, 7> weekday_rows(
    const profile_models::HistoryHeatmapGridViewModel& grid) {
    return {&grid.sundays,   &grid.mondays, &grid.tuesdays, &grid.wednesdays,
            &grid.thursdays, &grid.fridays, &grid.saturdays};
}

// Scales the widget's current font. Weekday captions use 0.8 and month captions 0.9; measuring and
// painting must pass the same scale, or the text no longer fits the room reserved for it.
QFont caption_font(const QWidget& widget, qreal scale) {
    auto font = widget.font();
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

}  // namespace

// A cell cannot take focus until apply gives it a day inside the range. The click handler looks up
// the day when it runs, so a cell reused for another day opens that one without being connected
// again. A click on a day that is not active sends nothing.
HeatmapDayCell::HeatmapDayCell(CoreUpdater& updater, QWidget* parent)
    : QAbstractButton(parent), updater_(updater) {
    setFixedSize(day_cell, day_cell);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (day_) {
            if (const auto* active = orvella::get_if<Day::Active>(&day_->value)) {
                send_command(updater_, active->day.open);
            }
        }
    });
}

void HeatmapDayCell::apply(const Day& day) {
    // A cell without a day never equals one, so the first call always goes through. For an
    // unchanged day the early return also leaves the focus policy as make_tab_stop set it.
    if (day_ == day) {
        return;
    }
    day_ = day;
    const bool excluded = orvella::get_if<Day::Excluded>(&day.value) != nullptr;
    const auto* active = orvella::get_if<Day::Active>(&day.value);
    setObjectName(day_identifier(day));
    const auto description = day_description(day);
    setAccessibleName(description);
    setToolTip(description);
    if (active != nullptr) {
        setAccessibleDescription(QStringLiteral("%1%").arg(active->day.intensity));
    }
    // NoFocus marks a day outside the range, and the grid reads this policy to decide which cells
    // the arrows may reach. Days in the range start with click focus; only make_tab_stop raises
    // one to Tab focus.
    setFocusPolicy(excluded ? Qt::NoFocus : Qt::ClickFocus);
    // An inactive day stays enabled although it has nothing to open; an active one follows its
    // open command.
    setEnabled(!excluded && (active == nullptr || active->day.open.enabled));
    update();
}

QSize HeatmapDayCell::sizeHint() const {
    return {day_cell, day_cell};
}

// Active days are filled, inactive ones only outlined, and excluded ones leave their place blank.
void HeatmapDayCell::paintEvent(QPaintEvent*) {
    if (!day_ || orvella::get_if<Day::Excluded>(&day_->value) != nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel off each side puts a line of width 1 on pixel centres, so it is sharp and not
    // cut at the edge: a cell of 20 gives a square from 0.5 to 19.5.
    const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (const auto* active = orvella::get_if<Day::Active>(&day_->value)) {
        auto fill = style::color(active->day.color, palette());
        // The percentage becomes a fraction, so 40 gives 0.4; values above 100 are held at 1, as
        // an alpha must lie between 0 and 1.
        fill.setAlphaF(
            std::clamp(static_cast<float>(active->day.opacity_percent) / 100.0f, 0.0f, 1.0f));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(square, day_radius, day_radius);
    } else {
        auto outline = palette().color(QPalette::WindowText);
        outline.setAlphaF(0.1f);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square, day_radius, day_radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring is inset by 1 because its pen is 2 wide: its centre line runs from 1.5 to 18.5,
        // so the stroke ends at 0.5 and 19.5, inside the cell.
        painter.drawRoundedRect(square.adjusted(1, 1, -1, -1), day_radius, day_radius);
    }
}

// Arrows are passed to the grid as a column and row step, and Enter clicks the day. Other keys,
// Space among them, keep the button's usual handling.
void HeatmapDayCell::keyPressEvent(QKeyEvent* event) {
    auto* grid = dynamic_cast<HeatmapGrid*>(parentWidget());
    const auto step = [&](int columns, int rows) {
        if (grid != nullptr) {
            grid->move_focus(this, columns, rows);
        }
        // Accepted even when the focus cannot move, so an arrow pressed at the calendar's edge
        // does not go on to the scroll area and scroll it.
        event->accept();
    };
    switch (event->key()) {
        case Qt::Key_Left:
            return step(-1, 0);
        case Qt::Key_Right:
            return step(1, 0);
        case Qt::Key_Up:
            return step(0, -1);
        case Qt::Key_Down:
            return step(0, 1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return event->accept();
        default:
            QAbstractButton::keyPressEvent(event);
    }
}

HeatmapGrid::HeatmapGrid(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent), updater_(updater) {
    setObjectName(qid(identifiers::profile::heatmap));
}

// Fits the pool of cells to the new grid, hands out the days, chooses the Tab stop and then places
// everything. The column count is set first because each later step computes indexes from it.
void HeatmapGrid::apply(const profile_models::HistoryHeatmapGridViewModel& grid) {
    // The test for cells lets a first grid through even if it equals the default one.
    if (grid_ == grid && !cells_.empty()) {
        return;
    }
    grid_ = grid;
    const auto rows = weekday_rows(grid_);
    // The Sunday row sets the number of weeks: 53 Sundays make 53 columns and 371 cells.
    columns_ = rows[0]->size();
    const std::size_t wanted = columns_ * rows.size();
    while (cells_.size() < wanted) {
        cells_.push_back(new HeatmapDayCell(updater_, this));
    }
    while (cells_.size() > wanted) {
        // The Tab stop is forgotten before its cell is deleted, since make_tab_stop would
        // otherwise read a destroyed widget.
        if (tab_stop_ == cells_.back()) {
            tab_stop_ = nullptr;
        }
        delete cells_.back();
        cells_.pop_back();
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns_; ++column) {
            const auto* days = rows[row];
            auto* cell = cells_[row * columns_ + column];
            // A short row's missing days stand as days outside the range.
            cell->apply(column < days->size() ? (*days)[column] : Day{Day::Excluded{}});
            // A child added to a parent that is already visible stays hidden until it is shown.
            cell->show();
        }
    }
    // Tab stops once in the calendar, on the latest day with entries (else the latest day); the
    // arrows move inside it.
    HeatmapDayCell* stop = nullptr;
    // Walks from the last week back and, within a week, from Saturday up to Sunday, so the first
    // match is the latest. The index is unsigned, so it is compared with 0 before it is decreased;
    // counting down with a >= 0 test would never end.
    for (std::size_t column = columns_; column-- > 0 && stop == nullptr;) {
        for (std::size_t row = rows.size(); row-- > 0;) {
            auto* cell = cells_[row * columns_ + column];
            if (cell->is_active() && cell->isEnabled()) {
                stop = cell;
                break;
            }
        }
    }
    for (auto index = cells_.size(); index-- > 0 && stop == nullptr;) {
        if (cells_[index]->focusPolicy() != Qt::NoFocus) {
            stop = cells_[index];
        }
    }
    if (stop != nullptr) {
        make_tab_stop(stop);
    }
    place_cells();
    updateGeometry();
    update();
}

bool HeatmapDayCell::is_active() const {
    return day_ && orvella::get_if<Day::Active>(&day_->value) != nullptr;
}

// Runs for focus gained by click, Tab or arrow alike, so Tab later returns to the day last used.
void HeatmapDayCell::focusInEvent(QFocusEvent* event) {
    if (auto* grid = dynamic_cast<HeatmapGrid*>(parentWidget())) {
        grid->make_tab_stop(this);
    }
    // The calendar scrolls to the day the keyboard reached.
    for (auto* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        // Only the nearest scroll area is asked; the search stops there and leaves outer ones
        // where they are.
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(this);
            break;
        }
    }
    QAbstractButton::focusInEvent(event);
}

// Hands Tab focus from the old stop to the new one. The old cell falls back to click focus, unless
// its day has left the range: its NoFocus must stay, or the arrows could land on a blank place.
void HeatmapGrid::make_tab_stop(HeatmapDayCell* cell) {
    if (tab_stop_ == cell) {
        return;
    }
    if (tab_stop_ != nullptr && tab_stop_->focusPolicy() != Qt::NoFocus) {
        tab_stop_->setFocusPolicy(Qt::ClickFocus);
    }
    tab_stop_ = cell;
    cell->setFocusPolicy(Qt::StrongFocus);
}

// Moves the focus one step at a time in the given direction, passing over days outside the range,
// until it finds a day or leaves the grid. At the edge the focus stays where it was; it does not
// wrap to the next row.
void HeatmapGrid::move_focus(const HeatmapDayCell* cell, int columns, int rows) {
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    if (found == cells_.end() || columns_ == 0) {
        return;
    }
    const auto position = static_cast<std::size_t>(found - cells_.begin());
    // With 53 columns, index 110 is row 2, column 4, since 2 * 53 + 4 = 110. A step to the right
    // gives index 111, a step down 163.
    auto row = static_cast<int>(position / columns_);
    auto column = static_cast<int>(position % columns_);
    for (;;) {
        row += rows;
        column += columns;
        // Checked as signed numbers before the index is built, because -1 turned into an unsigned
        // value would be a huge index.
        if (row < 0 || row >= 7 || column < 0 || column >= static_cast<int>(columns_)) {
            return;
        }
        auto* next =
            cells_[static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column)];
        if (next->focusPolicy() != Qt::NoFocus) {
            // Gaining focus runs the cell's focusInEvent, which moves the Tab stop and scrolls, so
            // neither is done here.
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

namespace {

// Width of the widest of the three weekday captions, and at least half a cell, so the column keeps
// its place when the captions are empty.
int label_column_width(const QWidget& widget,
                       const profile_models::HistoryHeatmapGridViewModel& grid) {
    const QFontMetrics metrics(caption_font(widget, 0.8));
    int width = 0;
    for (const auto* label : {&grid.monday_label, &grid.wednesday_label, &grid.friday_label}) {
        width = std::max(width, metrics.horizontalAdvance(qtext(*label)));
    }
    return std::max(width, day_cell / 2);
}

// Where each month's label starts: above the first column of its weeks.
std::vector<int> month_starts(const profile_models::HistoryHeatmapGridViewModel& grid, int left) {
    std::vector<int> starts;
    int x = left;
    for (const auto& span : grid.months) {
        starts.push_back(x);
        // A month of 4 weeks moves the next start 112 to the right. The cap of 1000 weeks keeps
        // the conversion from 64 bits and the product within an int.
        x += static_cast<int>(std::min<std::uint64_t>(span.week_count, 1000)) *
             (day_cell + day_spacing);
    }
    return starts;
}

// One line for the months, and a second with a gap of 2 as soon as any month carries a year, so
// the whole grid moves down together.
int header_height(const QWidget& widget, const profile_models::HistoryHeatmapGridViewModel& grid) {
    const QFontMetrics metrics(caption_font(widget, 0.9));
    const bool years = std::any_of(grid.months.begin(), grid.months.end(),
                                   [](const auto& span) { return span.year_label.has_value(); });
    return metrics.height() * (years ? 2 : 1) + (years ? label_gap : 0);
}

}  // namespace

// Puts each cell at its row and column, right of the weekday captions and below the header. It
// depends on the font through both, so it must run again when the font or the grid changes.
void HeatmapGrid::place_cells() {
    const int left = label_column_width(*this, grid_) + day_spacing;
    const int top = header_height(*this, grid_) + label_gap;
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        // At least 1 as divisor guards against a division by zero when there are no columns.
        const auto row = static_cast<int>(index / std::max<std::size_t>(columns_, 1));
        const auto column = static_cast<int>(index % std::max<std::size_t>(columns_, 1));
        cells_[index]->move(left + column * (day_cell + day_spacing),
                            top + row * (day_cell + day_spacing));
    }
}

void HeatmapGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        place_cells();
        // The scroll area does not resize the grid, so the grid takes its new size itself.
        resize(sizeHint());
        updateGeometry();
    }
}

QSize HeatmapGrid::sizeHint() const {
    const int columns = static_cast<int>(columns_);
    const int left = label_column_width(*this, grid_) + day_spacing;
    // The last column needs no spacing after it: 53 columns take 53 * 28 - 8 = 1476. With no
    // columns this would be -8, so it is held at 0.
    int width = left + std::max(0, columns * (day_cell + day_spacing) - day_spacing);
    // Room for the last month's label, which may be wider than its weeks. Measured to the next
    // whole pixel: the label is shortened when its exact width does not fit.
    if (!grid_.months.empty()) {
        const QFontMetricsF metrics(caption_font(*this, 0.9));
        const auto advance = [&metrics](const QString& text) {
            return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        };
        // There is one start for each month, so the list is not empty inside this check.
        const int last = month_starts(grid_, left).back();
        const auto& span = grid_.months.back();
        width = std::max({width, last + advance(qtext(span.label)),
                          last + advance(qtext(span.year_label.value_or("")))});
    }
    // Seven rows take 7 * 28 - 8 = 188 below the header.
    const int height =
        header_height(*this, grid_) + label_gap + 7 * (day_cell + day_spacing) - day_spacing;
    return {width, height};
}

void HeatmapGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    auto secondary = palette().color(QPalette::PlaceholderText);
    painter.setPen(secondary);
    const int left = label_column_width(*this, grid_) + day_spacing;
    const int header = header_height(*this, grid_);
    // Month spans above their columns, the year above January. A label wider than its span runs
    // on up to the next span's label, and is shortened only there.
    painter.setFont(caption_font(*this, 0.9));
    const QFontMetrics header_metrics(painter.font());
    const auto starts = month_starts(grid_, left);
    for (std::size_t index = 0; index < grid_.months.size(); ++index) {
        const auto& span = grid_.months[index];
        // A month's room ends one spacing before the next month's start: a single week leaves 28 -
        // 8 = 20. The last month may use everything up to the grid's right edge, which sizeHint
        // widened for it.
        const int room =
            (index + 1 < starts.size() ? starts[index + 1] - day_spacing : width()) - starts[index];
        // The month stands on the header's bottom line. Without years the header is one line high
        // and this starts at 0; with years the top line is left for them.
        const QRect label_rect(starts[index], header - header_metrics.height(), std::max(room, 0),
                               header_metrics.height());
        painter.drawText(label_rect, Qt::AlignLeft | Qt::AlignBottom,
                         header_metrics.elidedText(qtext(span.label), Qt::ElideRight, room));
        if (span.year_label) {
            painter.drawText(
                QRect(starts[index], 0, std::max(room, 0), header_metrics.height()),
                Qt::AlignLeft | Qt::AlignTop,
                header_metrics.elidedText(qtext(*span.year_label), Qt::ElideRight, room));
        }
    }
    // Monday, Wednesday and Friday beside their rows.
    painter.setFont(caption_font(*this, 0.8));
    const int top = header + label_gap;
    // The numbers are rows counted from Sunday as 0, so Monday's caption starts 28 below the first
    // row, Wednesday's 84 and Friday's 140.
    const std::array<std::pair<int, const std::string*>, 3> labels{
        {{1, &grid_.monday_label}, {3, &grid_.wednesday_label}, {5, &grid_.friday_label}}};
    for (const auto& [row, label] : labels) {
        painter.drawText(
            QRect(0, top + row * (day_cell + day_spacing), left - day_spacing, day_cell),
            Qt::AlignCenter, qtext(*label));
    }
}

HeatmapView::HeatmapView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      empty_(new QLabel),
      scroll_(new QScrollArea),
      grid_(new HeatmapGrid(updater)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    empty_->setObjectName(qid(identifiers::profile::history_empty));
    empty_->setWordWrap(true);
    style::show_secondary(*empty_);
    scroll_->setWidget(grid_);
    // The grid keeps its own size rather than the viewport's, which is what makes a long calendar
    // scroll; apply therefore has to resize it.
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(empty_);
    column->addWidget(scroll_);
    // The latest weeks in view first, whenever the calendar's width settles, until the user
    // scrolls it.
    auto* bar = scroll_->horizontalScrollBar();
    // The range changes when the grid or the viewport changes width, so following it works even
    // when the layout settles after apply.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (shows_latest_) {
            bar->setValue(maximum);
        }
    });
    // This signal comes from the user's own scrolling and not from setValue, so the jump to the
    // maximum above does not switch itself off.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { shows_latest_ = false; });
}

// Shows either the message or the calendar and hides the other. While the message shows, the grid
// keeps its last days.
void HeatmapView::apply(const profile_models::HistoryHeatmapViewModel& heatmap) {
    using Heatmap = profile_models::HistoryHeatmapViewModel;
    if (const auto* empty = orvella::get_if<Heatmap::Empty>(&heatmap.value)) {
        const auto message = qtext(empty->empty.message);
        if (empty_->text() != message) {
            empty_->setText(message);
            empty_->setAccessibleName(message);
        }
        empty_->show();
        scroll_->hide();
        return;
    }
    empty_->hide();
    grid_->apply(orvella::get<Heatmap::Populated>(heatmap.value).grid);
    // The size hint is computed from the grid just applied, so the resize has to come after it.
    grid_->resize(grid_->sizeHint());
    const auto bar_height = scroll_->horizontalScrollBar()->sizeHint().height();
    // Room for the scroll bar is reserved even while it is hidden. The height then stays the same
    // when it appears, and it does not cover Saturday's row, which could not be scrolled to with
    // the vertical bar off.
    scroll_->setFixedHeight(grid_->sizeHint().height() + bar_height);
    scroll_->show();
}

}  // namespace orvella::kit::profile
