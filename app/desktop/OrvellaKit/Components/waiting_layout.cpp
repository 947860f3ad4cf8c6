/*
 * Builds one column between two stretches once, in the constructor: symbol, busy bar, title and
 * message. The symbol and title labels start hidden; show_symbol and apply only fill and reveal
 * them, so they can be called in either order and repeatedly. add_below depends on the closing
 * stretch being the column's last item.
 */
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"

#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

namespace {

// The symbol's badge: a circle in a faint wash of the accent colour, the symbol in the accent.
constexpr int badge_size = 96;
constexpr int symbol_size = 48;
constexpr int badge_wash_alpha = 26;  // a tenth of opaque

QPixmap badge(const QIcon& symbol, const QColor& accent) {
    QPixmap pixmap(badge_size, badge_size);
    // A new pixmap's content is undefined; without this fill the corners outside the circle could
    // show stray pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the copy is made faint, so the symbol below is still tinted with the accent as given.
    QColor wash = accent;
    wash.setAlpha(badge_wash_alpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(pixmap.rect());
    // Centres the symbol: (96 - 48) / 2 leaves 24 on each side.
    const int inset = (badge_size - symbol_size) / 2;
    painter.drawPixmap(inset, inset, style::tinted(symbol, symbol_size, accent));
    return pixmap;
}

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
    // A hidden widget takes no room in a box layout, so a plain wait shows no gap above the
    // indicator.
    symbol_->setVisible(false);
    auto font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title_->setFont(font);
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignCenter);
    title_->setVisible(false);
    message_->setAlignment(Qt::AlignCenter);
    style::show_secondary(*message_);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(style::spacing::form);
    layout->addStretch();
    layout->addWidget(symbol_, 0, Qt::AlignHCenter);
    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addWidget(title_);
    layout->addWidget(message_);
    layout->addStretch();
}

void WaitingLayout::add_below(QWidget* widget) {
    // The cast holds because the constructor installs a QVBoxLayout. It starts with six items, so
    // the first widget goes in at index 5 and the next at 6, below it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Before the closing stretch, so the group stays in the middle.
    column->insertWidget(column->count() - 1, widget, 0, Qt::AlignHCenter);
}

void WaitingLayout::show_symbol(const QIcon& symbol) {
    symbol_->setPixmap(badge(symbol, palette().color(QPalette::Highlight)));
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
