/*
 * Compares the converted text with what the label already holds, so no separate record is kept.
 */
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"

#include <QLabel>

namespace orvella::kit {

void show_label(QLabel& label, const std::string& text) {
    const auto value = QString::fromStdString(text);
    if (label.text() != value) {
        label.setText(value);
        label.setAccessibleName(value);
    }
}

}  // namespace orvella::kit
