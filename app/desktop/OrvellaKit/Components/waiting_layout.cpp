#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

#include <QProgressBar>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

WaitingLayout::WaitingLayout(const QString& identifier, QWidget* parent)
    : QWidget(parent), message_(new ProseText) {
    if (!identifier.isEmpty()) {
        setObjectName(identifier);
    }
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);  // indeterminate
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    busy->setAccessibleName(QStringLiteral("busy"));
    message_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(style::spacing::form);
    layout->addStretch();
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addWidget(message_);
    layout->addStretch();
}

void WaitingLayout::apply(const std::string& message) {
    message_->apply(message);
}

}  // namespace orvella::kit
