#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"

namespace orvella::kit::workspace {

void tab_before(QWidget& next, const std::vector<QWidget*>& widgets) {
    if (widgets.empty()) {
        return;
    }
    // setTabOrder moves its second widget after its first, but (Qt 6.4) leaves the chain as it was
    // when no widget after the first takes focus; a focusable stand-in at the chain's end, never
    // shown, keeps one there while the widgets move.
    QWidget end(next.window());
    end.setFocusPolicy(Qt::TabFocus);
    // The widgets are hung after `next` first, then `next` moves after them.
    QWidget* previous = &next;
    for (QWidget* widget : widgets) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    QWidget::setTabOrder(previous, &next);
}

}  // namespace orvella::kit::workspace
