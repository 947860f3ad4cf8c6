#include "app/desktop/OrvellaKit/Components/multiline_text_field.hpp"

#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace orvella::kit {

namespace {

// Above and below the measured text, as a text view insets its container.
constexpr int measure_insets = 10;

// Rounded corners, a thin outline in the palette's separator colour, and the text inset from the
// edges as the style's insets say.
const char* const soft_style =
    "QPlainTextEdit { border: 1px solid palette(mid); border-radius: 8px;"
    " background: palette(base); padding: 12px 4px 12px 10px; }";

}  // namespace

MultilineTextField::MultilineTextField(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // The document tells of text set while the field's own signals are blocked too.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
    fit();
}

int MultilineTextField::measure(const QString& text, const QFont& font, qreal width) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setTextWidth(width);
    return static_cast<int>(std::ceil(document.size().height())) + measure_insets;
}

void MultilineTextField::set_look(MultilineSizing sizing, MultilinePresentation presentation) {
    if (presentation != presentation_) {
        presentation_ = presentation;
        setStyleSheet(presentation == MultilinePresentation::Soft ? QString::fromLatin1(soft_style)
                                                                  : QString());
    }
    if (sizing != sizing_) {
        sizing_ = sizing;
        fit();
    }
}

void MultilineTextField::fit() {
    setVerticalScrollBarPolicy(sizing_.scrolls_internally() ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    if (sizing_.scrolls_internally()) {
        setMinimumHeight(sizing_.minimum_height);
        setMaximumHeight(sizing_.maximum_height.value_or(QWIDGETSIZE_MAX));
        return;
    }
    const qreal width = viewport()->width() - 2 * document()->documentMargin();
    const int measured = measure(toPlainText(), font(), std::max<qreal>(width, 1));
    const int height = *sizing_.content_height(measured) + MultilineSizing::vertical_insets;
    if (minimumHeight() != height || maximumHeight() != height) {
        setFixedHeight(height);
    }
}

void MultilineTextField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew.
    if (!sizing_.scrolls_internally()) {
        fit();
    }
}

void MultilineTextField::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers().testFlag(Qt::ControlModifier) && submit_) {
        submit_();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace orvella::kit
