#include "app/desktop/OrvellaKit/Components/eliding_menu.hpp"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace orvella::kit {

namespace {

// The widest an entry's text is drawn, in average letters.
constexpr int entry_letters = 60;

int entry_room(const QFontMetrics& metrics) {
    return metrics.averageCharWidth() * entry_letters;
}

// Measures every entry's text at no more than the room, and draws it shortened to it; its
// shortcut, after a tab, stays whole.
class ElidingMenuStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem && option != nullptr) {
            const QSize capped(std::min(size.width(), entry_room(option->fontMetrics)),
                               size.height());
            return QProxyStyle::sizeFromContents(type, option, capped, widget);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || item == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem shortened(*item);
        const auto tab = shortened.text.indexOf(QLatin1Char('\t'));
        const auto label = shortened.text.left(tab);
        const auto room = entry_room(item->fontMetrics);
        if (item->fontMetrics.horizontalAdvance(label) > room) {
            shortened.text = item->fontMetrics.elidedText(label, Qt::ElideRight, room) +
                             (tab < 0 ? QString() : shortened.text.mid(tab));
        }
        QProxyStyle::drawControl(element, &shortened, painter, widget);
    }
};

QStyle* eliding_menu_style() {
    // One for every menu, made on first use and kept by the application.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        // Over the style every other widget is drawn in.
        style = new ElidingMenuStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void elide_long_entries(QMenu& menu) {
    menu.setStyle(eliding_menu_style());
    menu.setToolTipsVisible(true);
}

void set_entry_text(QAction& entry, const QString& text) {
    if (entry.text() != text) {
        entry.setText(text);
    }
    const QFontMetrics metrics(entry.font());
    const auto tip = metrics.horizontalAdvance(text) > entry_room(metrics) ? text : QString();
    entry.setToolTip(tip);
}

}  // namespace orvella::kit
