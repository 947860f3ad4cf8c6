/*
 * Builds the editor of a custom repetition: groups of choices, each a pop-up menu or a grid of
 * checkable cells, and a row for the interval. The editor's apply splits the groups into frequency
 * and the rest, updates a view for each, then lines up all headings in one column. Clicks and
 * edits change nothing here for good: they go to the updater as events, and the next view model
 * brings the result. Cells are matched to choices by position and reused from one model to the
 * next.
 */
#include "app/desktop/OrvellaKit/Components/recurrence_editor_view.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

namespace {

using Kind = recurrence_model::RecurrenceEditorGroupKind;

constexpr int cell_height = 28;
constexpr int cell_padding = 4;
constexpr qreal cell_radius = 4;

// A cell: the accent behind a chosen choice, nothing behind the others, a dotted outline in the
// highlight colour while it has the focus. Painted in the palette as it is when it paints, so a
// theme the desktop switches to reaches it.
class RecurrenceCell final : public QPushButton {
  public:
    RecurrenceCell() {
        // Checkable so that a cell can hold its chosen state. It also makes a click flip the cell
        // by itself, which the click handler in apply_cells undoes.
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override {
        const auto text_size = fontMetrics().size(Qt::TextShowMnemonic, text());
        // A text 20 wide and 15 high gives a cell of 28 by 28; a font taller than cell_height
        // makes the cell grow with it.
        return {text_size.width() + 2 * cell_padding, std::max(cell_height, text_size.height())};
    }
    // The same as the hint, so a layout does not squeeze a cell below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            // The last number is the alpha, 46 of 255, so the background shows through and the
            // text stays readable on it.
            painter.setBrush(QColor(0, 122, 255, 46));
            painter.drawRoundedRect(QRectF(rect()), cell_radius, cell_radius);
        }
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // The half-pixel inset centres the 1-wide pen inside the edge pixels; on the edge
            // itself half of the line would be cut off.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cell_radius,
                                    cell_radius);
        }
        // An enabled cell uses the Active colours even when its window is not the active one.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(rect().adjusted(cell_padding, 0, -cell_padding, 0), Qt::AlignCenter,
                         text());
    }
};

}  // namespace

// The keys become part of the groups' identifiers, so changing one changes the names of its cells
// or menu. The empty string after the switch answers a value that is none of the listed kinds.
QString recurrence_group_key(Kind kind) {
    switch (kind) {
        case Kind::Frequency:
            return QStringLiteral("frequency");
        case Kind::Weekdays:
            return QStringLiteral("weekdays");
        case Kind::Months:
            return QStringLiteral("months");
        case Kind::Mode:
            return QStringLiteral("mode");
        case Kind::Ordinal:
            return QStringLiteral("ordinal");
        case Kind::DayKind:
            return QStringLiteral("day_kind");
        case Kind::MonthDays:
            return QStringLiteral("month_days");
    }
    return {};
}

// `multiple` settles for the life of the view whether it has cells or a menu, and apply branches
// on menu_. The kind settles the columns: twelve months in 4 columns fill three rows, 31 month
// days in 7 columns fill four rows and 3 cells of a fifth.
RecurrenceEditorGroupView::RecurrenceEditorGroupView(CoreUpdater& updater, QString identifier,
                                                     bool multiple, Kind kind)
    : updater_(updater),
      identifier_(std::move(identifier)),
      columns_(kind == Kind::Months ? 4 : 7),
      heading_(new QLabel) {
    // Beside its choices at the interval row's spacing, so both start at one edge.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    heading_->setFont(style::headline(heading_->font()));
    // Level with the first line of its choices.
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(heading_, 0, Qt::AlignTop);
    if (multiple) {
        auto* cells = new QWidget;
        grid_ = new QGridLayout(cells);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setVerticalSpacing(4);
        for (int column = 0; column < columns_; ++column) {
            // Equal stretch gives the columns equal shares of spare width.
            grid_->setColumnStretch(column, 1);
            grid_->setColumnMinimumWidth(column, 24);
        }
        layout->addWidget(cells, 1);
        // As tall as one row of cells, so the centred heading is level with the first row however
        // many follow.
        heading_->setMinimumHeight(cell_height);
    } else {
        // The menu's own label stays hidden because heading_ already shows the text; the label
        // passed in apply still gives the menu its accessible name.
        menu_ = new PickerChoiceView(updater_, identifier_, false);
        layout->addWidget(menu_, 1);
        heading_->setMinimumHeight(menu_->sizeHint().height());
    }
}

int RecurrenceEditorGroupView::heading_width() const {
    // A hidden heading asks for no width, so it does not widen the shared column.
    return heading_->isHidden() ? 0 : heading_->sizeHint().width();
}

void RecurrenceEditorGroupView::set_heading_column(int width) {
    if (heading_->minimumWidth() != width) {
        heading_->setMinimumWidth(width);
    }
}

void RecurrenceEditorGroupView::apply(
    const recurrence_model::RecurrenceEditorGroupViewModel& group) {
    show_label(*heading_, group.label);
    if (menu_ != nullptr) {
        std::vector<ChoiceOption> options;
        for (const auto& choice : group.choices) {
            options.push_back({choice.label, choice.selected, choice.select, true, choice.id,
                               std::nullopt, std::nullopt});
        }
        menu_->apply(group.label, std::move(options));
        return;
    }
    apply_cells(group.choices);
}

void RecurrenceEditorGroupView::apply_cells(
    const std::vector<recurrence_model::RecurrenceEditorChoiceViewModel>& choices) {
    // A copy, because the click handlers look choices up by position long after this call.
    choices_ = choices;
    // Surplus cells go from the back, so the remaining ones keep the position their click handler
    // captured and their place in the grid.
    while (cells_.size() > choices.size()) {
        delete cells_.back();
        cells_.pop_back();
    }
    for (std::size_t position = 0; position < choices.size(); ++position) {
        // Positions rise by one, so a missing cell is always the next to be added and comparing
        // with the size is enough.
        if (position == cells_.size()) {
            auto* cell = new RecurrenceCell;
            // The highlight follows the core only: a click sends the choice and puts the cell
            // back as the latest view model has it.
            QObject::connect(cell, &QPushButton::clicked, cell, [this, position, cell] {
                // Looked up at click time by position, so a reused cell sends its current choice,
                // not the one it was created with.
                const auto& choice = choices_.at(position);
                {
                    // The block ends before the updater runs, so the cell's signals work again by
                    // then.
                    const QSignalBlocker blocker(cell);
                    cell->setChecked(choice.selected);
                }
                if (auto event = root_event(choice.select)) {
                    updater_(*event);
                }
            });
            // Fills row by row: position 9 lands in row 1, column 2 with 7 columns, and in row 2,
            // column 1 with 4.
            grid_->addWidget(cell, static_cast<int>(position) / columns_,
                             static_cast<int>(position) % columns_);
            cells_.push_back(cell);
        }
        auto* cell = cells_[position];
        const auto& choice = choices[position];
        const auto label = QString::fromStdString(choice.label);
        const auto identifier = identifier_ + QLatin1Char('.') + QString::fromStdString(choice.id);
        if (cell->text() != label) {
            cell->setText(label);
            cell->setAccessibleName(label);
        }
        if (cell->objectName() != identifier) {
            cell->setObjectName(identifier);
        }
        if (cell->isChecked() != choice.selected) {
            // Blocked so that taking over the core's state does not look like a change made by the
            // person.
            const QSignalBlocker blocker(cell);
            cell->setChecked(choice.selected);
        }
    }
}

RecurrenceEditorView::RecurrenceEditorView(CoreUpdater& updater, QString identifier,
                                           IntervalEdit edit_interval, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(std::move(identifier)),
      layout_(new QVBoxLayout(this)),
      head_(new QVBoxLayout),
      frequency_(*head_),
      groups_(*layout_, 1),
      interval_row_(new QWidget),
      interval_caption_(new QLabel),
      interval_(new TextInputEditor(
          updater, identifier_ + QStringLiteral(".interval"),
          [edit = std::move(edit_interval)](forms::forms::text::content::TextContent content) {
              // Passes on only the text's value; the rest of the content is dropped.
              return edit(std::move(content.value));
          })),
      unit_(new QLabel) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(style::spacing::form);
    head_->setContentsMargins(0, 0, 0, 0);
    head_->setSpacing(style::spacing::form);
    layout_->addLayout(head_);
    auto* row = new QHBoxLayout(interval_row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(interval_caption_);
    // The row has its own caption label, which can line up with the group headings.
    interval_->hide_caption();
    interval_->setMaximumWidth(100);
    row->addWidget(interval_);
    row->addWidget(unit_);
    row->addStretch();
    // The row is in the head layout with the frequency group, so it stays above the other groups.
    head_->addWidget(interval_row_);
}

void RecurrenceEditorView::apply(const recurrence_model::RecurrenceEditorViewModel& editor) {
    using Group = recurrence_model::RecurrenceEditorGroupViewModel;
    // Each list keeps the model's order: Weekdays, Frequency, Months becomes Frequency in one and
    // Weekdays, Months in the other.
    std::vector<Group> frequency;
    std::vector<Group> others;
    for (const auto& group : editor.groups) {
        (group.kind == Kind::Frequency ? frequency : others).push_back(group);
    }
    // A group view fixes its kind and its form, menu or cells, when it is built, so both are in
    // the key: a group that turns from single to multiple choice gets a different key.
    const auto key = [](const Group& group) {
        return std::pair{static_cast<std::uint32_t>(group.kind), group.multiple};
    };
    const auto create = [this](const Group& group) {
        return new RecurrenceEditorGroupView(
            updater_, identifier_ + QLatin1Char('.') + recurrence_group_key(group.kind),
            group.multiple, group.kind);
    };
    const auto update = [](RecurrenceEditorGroupView& view, const Group& group) {
        view.apply(group);
    };
    frequency_.apply<Group>(frequency, key, create, update);
    groups_.apply<Group>(others, key, create, update);
    // The interval row stands under the frequency group, and only with one.
    interval_row_->setVisible(!frequency.empty());
    show_label(*interval_caption_, editor.interval.label);
    interval_->apply(editor.interval);
    show_label(*unit_, editor.interval_unit);
    // The headings and the interval's caption share the column of the widest.
    int column = interval_caption_->isHidden() ? 0 : interval_caption_->sizeHint().width();
    const auto measure = [&column](const RecurrenceEditorGroupView& group) {
        column = std::max(column, group.heading_width());
    };
    frequency_.for_each(measure);
    groups_.for_each(measure);
    // Captures the width by value, so it must be created after both measuring passes; earlier it
    // would hold the caption's width alone.
    const auto place = [column](RecurrenceEditorGroupView& group) {
        group.set_heading_column(column);
    };
    frequency_.for_each(place);
    groups_.for_each(place);
    if (interval_caption_->minimumWidth() != column) {
        interval_caption_->setMinimumWidth(column);
    }
}

}  // namespace orvella::kit
