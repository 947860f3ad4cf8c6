/*
 * Builds two small widgets: a text label that hides itself while it is empty, with a variant in
 * the error colour, and a row holding the application's icon and name. The label starts hidden and
 * appears with the first text that is not empty.
 */
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"

#include <QHBoxLayout>
#include <QIcon>

#include "app/desktop/OrvellaKit/Style/error_tint.hpp"

namespace orvella::kit {

ProseText::ProseText(const QString& identifier, QWidget* parent) : LongWordsLabel(parent) {
    if (!identifier.isEmpty()) {
        setObjectName(identifier);
    }
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setOpenExternalLinks(true);
    setVisible(false);
}

void ProseText::apply(const std::string& text) {
    const auto value = QString::fromStdString(text);
    LongWordsLabel::apply(value);
    // isHidden reads the label's own flag, so the comparison holds even while the parent is not
    // shown.
    if (isHidden() != value.isEmpty()) {
        setVisible(!value.isEmpty());
    }
}

ProseText* error_text(const QString& identifier) {
    // Created without a parent: the caller must put it in a layout or delete it.
    auto* text = new ProseText(identifier);
    style::tint_error(*text, QPalette::WindowText);
    return text;
}

BrandView::BrandView(QWidget* parent) : QWidget(parent) {
    setObjectName("app.brand");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel;
    mark->setPixmap(QIcon(QStringLiteral(":/orvella/icons/brand.svg")).pixmap(32, 32));
    // The product's name, the same in every language.
    auto* name = new QLabel(QStringLiteral("Orvella"));
    auto font = name->font();
    font.setBold(true);
    // Relative to the default font, so a size of 10 points becomes 13.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    name->setFont(font);
    layout->addWidget(mark);
    layout->addWidget(name);
    layout->addStretch();
}

}  // namespace orvella::kit
