#include "app/desktop/OrvellaKit/Components/focus.hpp"

#include <QLineEdit>

namespace orvella::kit {

bool focus_first_text_field(QWidget& page) {
    for (auto* field : page.findChildren<QLineEdit*>()) {
        if (field->isVisibleTo(&page) && field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace orvella::kit
