#include "app/desktop/OrvellaKit/Components/scrolling_page.hpp"

#include <QScrollArea>

namespace orvella::kit {

QWidget* scrolling_page(QWidget* page) {
    if (qobject_cast<QScrollArea*>(page) != nullptr) {
        return page;
    }
    auto* scroll = new QScrollArea;
    if (!page->objectName().isEmpty()) {
        scroll->setObjectName(page->objectName() + QStringLiteral(".scroll"));
    }
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's own fields and buttons take the focus; the area follows it to them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(page);
    return scroll;
}

}  // namespace orvella::kit
