/*
 * Holds a label and a control in a grid and moves them between two layouts, side by side or
 * stacked. A derived field hands over its control once and then updates the label text from its
 * models, while arrange can be called repeatedly and acts only when its arguments change.
 */
#include "app/desktop/OrvellaKit/Components/form_field_widget.hpp"

#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

FormFieldWidget::FormFieldWidget() : label_(new QLabel), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(style::spacing::form);
    grid_->setVerticalSpacing(style::spacing::label);
    label_->setFont(style::headline(label_->font()));
    label_->setTextFormat(Qt::PlainText);
    label_->setVisible(false);
    grid_->addWidget(label_, 0, 0);
}

void FormFieldWidget::set_control(QWidget* control) {
    control_ = control;
    label_->setBuddy(control);
    grid_->addWidget(control_, 1, 0);
}

void FormFieldWidget::show_label(const std::string& label) {
    const auto text = QString::fromStdString(label);
    if (label_->text() != text) {
        label_->setText(text);
    }
    label_->setVisible(!text.isEmpty());
}

int FormFieldWidget::label_width() const {
    return label_->sizeHint().width();
}

int FormFieldWidget::first_line_height() const {
    return control_->sizeHint().height();
}

// Without a control there is nothing to place, and this check also guards first_line_height, which
// reads the control unchecked.
void FormFieldWidget::arrange(bool beside, int label_width) {
    if (control_ == nullptr || arranged_ == std::pair(beside, label_width)) {
        return;
    }
    arranged_ = std::pair(beside, label_width);
    grid_->removeWidget(label_);
    grid_->removeWidget(control_);
    if (beside) {
        label_->setMinimumWidth(label_width);
        // The label sits at the top of its cell and is as tall as the control's first line, so its
        // centred text lines up with that line even beside a tall control.
        label_->setMinimumHeight(first_line_height());
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(label_, 0, 0, Qt::AlignTop);
        grid_->addWidget(control_, 0, 1);
    } else {
        // Lifts the minimum size an earlier side-by-side layout set.
        label_->setMinimumSize(0, 0);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid_->addWidget(label_, 0, 0);
        grid_->addWidget(control_, 1, 0, 1, 2);
    }
    // The column that holds the control takes the spare width, and the other one's stretch is
    // reset.
    grid_->setColumnStretch(0, beside ? 0 : 1);
    grid_->setColumnStretch(1, beside ? 1 : 0);
}

}  // namespace orvella::kit
