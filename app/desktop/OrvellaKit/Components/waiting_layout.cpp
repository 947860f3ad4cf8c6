#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

#include <QProgressBar>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

namespace {

constexpr int symbol_size = 48;

}  // namespace

WaitingLayout::WaitingLayout(const QString& identifier, QWidget* parent)
    : QWidget(parent), symbol_(new QLabel), title_(new QLabel), message_(new ProseText) {
    if (!identifier.isEmpty()) {
        setObjectName(identifier);
    }
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);  // indeterminate
    busy->setTextVisible(false);
    busy->setMaximumWidth(160);
    busy->setAccessibleName(QStringLiteral("busy"));
    symbol_->setVisible(false);
    auto font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title_->setFont(font);
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignCenter);
    title_->setVisible(false);
    message_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(style::spacing::form);
    layout->addStretch();
    layout->addWidget(symbol_, 0, Qt::AlignHCenter);
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addWidget(title_);
    layout->addWidget(message_);
    layout->addStretch();
}

void WaitingLayout::show_symbol(const QIcon& symbol) {
    symbol_->setPixmap(symbol.pixmap(symbol_size));
    symbol_->setVisible(true);
}

void WaitingLayout::apply(const std::string& message, const std::string& title) {
    const auto text = QString::fromStdString(title);
    if (title_->text() != text) {
        title_->setText(text);
        title_->setAccessibleName(text);
    }
    title_->setVisible(!text.isEmpty());
    message_->apply(message);
}

}  // namespace orvella::kit
