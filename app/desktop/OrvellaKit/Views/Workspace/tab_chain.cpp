#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"

namespace orvella::kit::workspace {

void tab_before(QWidget& next, const std::vector<QWidget*>& widgets) {
    if (widgets.empty()) {
        return;
    }
    // setTabOrder only moves its second widget after its first, and ignores widgets that take no
    // focus, so the widgets are first hung after `next`, and `next` is then moved after them.
    QWidget* previous = &next;
    for (QWidget* widget : widgets) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    QWidget::setTabOrder(previous, &next);
}

}  // namespace orvella::kit::workspace
