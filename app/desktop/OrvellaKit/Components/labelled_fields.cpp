/*
 * Lays pairs of label and field in one grid that has two shapes: a grid row per pair with two
 * columns, or two grid rows per pair in one column. Adding a row rebuilds the grid in its current
 * shape, while a resize rebuilds it only when the answer to whether the labels fit changes. Rows
 * are known by the order they were added, which also sets their place in the grid.
 */
#include "app/desktop/OrvellaKit/Components/labelled_fields.hpp"

#include <QResizeEvent>
#include <algorithm>

#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

LabelledFields::LabelledFields(int minimum_label_width, QWidget* parent)
    : QWidget(parent), minimum_label_width_(minimum_label_width), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(style::spacing::form);
}

void LabelledFields::add_row(QWidget* field) {
    auto* label = new QLabel;
    label->setFont(style::headline(label->font()));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    // Taken before anything grows under the field (a reason why its text is refused).
    rows_.push_back({label, field, field->sizeHint().height()});
    arrange(side_by_side_);
}

void LabelledFields::apply_row(std::size_t row, const std::string& text, bool shown) {
    // `at` throws for a row that was never added, so `add_row` has to come first.
    const auto& [label, field, line_height] = rows_.at(row);
    const auto value = QString::fromStdString(text);
    if (label->text() != value) {
        label->setText(value);
    }
    label->setVisible(shown);
    field->setVisible(shown);
}

int LabelledFields::side_by_side_width() const {
    int label_width = minimum_label_width_;
    // Hidden rows are measured too, so hiding or showing one does not move the width at which the
    // layout switches.
    for (const auto& row : rows_) {
        label_width = std::max(label_width, row.label->sizeHint().width());
    }
    return label_width + style::spacing::form + style::field_beside_label_width;
}

void LabelledFields::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool fits = event->size().width() >= side_by_side_width();
    if (fits != side_by_side_) {
        arrange(fits);
    }
}

void LabelledFields::arrange(bool side_by_side) {
    side_by_side_ = side_by_side;
    // Everything leaves the grid before anything is placed, as the two shapes put the same widgets
    // in different cells.
    for (const auto& row : rows_) {
        grid_->removeWidget(row.label);
        grid_->removeWidget(row.field);
    }
    grid_->setVerticalSpacing(side_by_side ? style::spacing::form : style::spacing::label);
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
        const auto& [label, field, line_height] = rows_.at(static_cast<std::size_t>(index));
        if (side_by_side) {
            label->setMinimumWidth(minimum_label_width_);
            // Level with the field's first line, whatever stands under the field.
            label->setMinimumHeight(line_height);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setContentsMargins(0, 0, 0, 0);
            grid_->addWidget(label, index, 0, Qt::AlignTop);
            grid_->addWidget(field, index, 1);
        } else {
            // Undoes the minimums of the side-by-side shape, which would otherwise stay on the
            // label.
            label->setMinimumWidth(0);
            label->setMinimumHeight(0);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The blocks stand as far apart as the rows of the grid do.
            label->setContentsMargins(
                0, index > 0 ? style::spacing::form - style::spacing::label : 0, 0, 0);
            // Pair 0 takes grid rows 0 and 1, pair 1 takes rows 2 and 3.
            grid_->addWidget(label, 2 * index, 0);
            grid_->addWidget(field, 2 * index + 1, 0);
        }
    }
    // The fields' column gets the spare width: column 1 beside labels, column 0 when stacked,
    // where column 1 is empty.
    grid_->setColumnStretch(0, side_by_side ? 0 : 1);
    grid_->setColumnStretch(1, side_by_side ? 1 : 0);
}

}  // namespace orvella::kit
