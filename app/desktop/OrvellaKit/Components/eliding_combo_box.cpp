#include "app/desktop/OrvellaKit/Components/eliding_combo_box.hpp"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace orvella::kit {

namespace {

// Enough for a name or a schedule's first words; the form gives the menu more where it has it.
constexpr int shortest_entry_characters = 16;

}  // namespace

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(shortest_entry_characters);
    setSizePolicy(QSizePolicy::Expanding, sizePolicy().verticalPolicy());
}

void ElidingComboBox::set_caption(const QString& caption) {
    caption_ = caption;
    describe();
}

QString ElidingComboBox::shown_text() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const auto field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label one pixel in from each side of the field.
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
}

void ElidingComboBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shown_text();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    describe();
}

void ElidingComboBox::describe() {
    const auto whole = currentText();
    const auto tip = shown_text() == whole ? caption_ : whole;
    if (toolTip() != tip) {
        setToolTip(tip);
    }
}

}  // namespace orvella::kit
