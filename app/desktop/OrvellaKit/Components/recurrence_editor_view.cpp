#include "app/desktop/OrvellaKit/Components/recurrence_editor_view.hpp"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

namespace {

using Kind = recurrence_model::RecurrenceEditorGroupKind;

// A cell's look: the accent behind a chosen choice, nothing behind the others.
constexpr auto kCellStyle =
    "QPushButton { border: none; border-radius: 4px; padding: 0 4px; min-height: 28px; }"
    "QPushButton:checked { background: rgba(0, 122, 255, 46); }"
    "QPushButton:focus { outline: 1px dotted palette(highlight); }";

}  // namespace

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

RecurrenceEditorGroupView::RecurrenceEditorGroupView(CoreUpdater& updater, QString identifier,
                                                     bool multiple, Kind kind)
    : updater_(updater),
      identifier_(std::move(identifier)),
      columns_(kind == Kind::Months ? 4 : 7),
      heading_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    heading_->setFont(style::headline(heading_->font()));
    layout->addWidget(heading_);
    if (multiple) {
        auto* cells = new QWidget;
        grid_ = new QGridLayout(cells);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setVerticalSpacing(4);
        for (int column = 0; column < columns_; ++column) {
            grid_->setColumnStretch(column, 1);
            grid_->setColumnMinimumWidth(column, 24);
        }
        layout->addWidget(cells);
    } else {
        menu_ = new PickerChoiceView(updater_, identifier_, false);
        layout->addWidget(menu_);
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
    choices_ = choices;
    while (cells_.size() > choices.size()) {
        delete cells_.back();
        cells_.pop_back();
    }
    for (std::size_t position = 0; position < choices.size(); ++position) {
        if (position == cells_.size()) {
            auto* cell = new QPushButton;
            cell->setCheckable(true);
            cell->setStyleSheet(QString::fromLatin1(kCellStyle));
            cell->setFocusPolicy(Qt::StrongFocus);
            // The highlight follows the core only: a click sends the choice and puts the cell
            // back as the latest view model has it.
            QObject::connect(cell, &QPushButton::clicked, cell, [this, position, cell] {
                const auto& choice = choices_.at(position);
                {
                    const QSignalBlocker blocker(cell);
                    cell->setChecked(choice.selected);
                }
                if (auto event = root_event(choice.select)) {
                    updater_(*event);
                }
            });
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
    interval_->hide_caption();
    interval_->setMaximumWidth(100);
    row->addWidget(interval_);
    row->addWidget(unit_);
    row->addStretch();
    head_->addWidget(interval_row_);
}

void RecurrenceEditorView::apply(const recurrence_model::RecurrenceEditorViewModel& editor) {
    using Group = recurrence_model::RecurrenceEditorGroupViewModel;
    std::vector<Group> frequency;
    std::vector<Group> others;
    for (const auto& group : editor.groups) {
        (group.kind == Kind::Frequency ? frequency : others).push_back(group);
    }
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
}

}  // namespace orvella::kit
