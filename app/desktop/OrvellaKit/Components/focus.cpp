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

void follow_in_tab_chain(QWidget& content, std::initializer_list<QWidget*> commands) {
    // The content's widgets follow it in the chain, in the order they were made.
    QWidget* last = &content;
    for (auto* next = content.nextInFocusChain(); next != &content && content.isAncestorOf(next);
         next = next->nextInFocusChain()) {
        last = next;
    }
    for (auto* command : commands) {
        QWidget::setTabOrder(last, command);
        last = command;
    }
}

}  // namespace orvella::kit
