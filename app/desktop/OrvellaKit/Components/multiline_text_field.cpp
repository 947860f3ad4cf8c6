#include "app/desktop/OrvellaKit/Components/multiline_text_field.hpp"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace orvella::kit {

namespace {

// Above and below the measured text, as a text view insets its container.
constexpr int measure_insets = 10;

// Rounded corners, a thin outline in the palette's separator colour, and the text inset from the
// edges as the style's insets say. The colours are written out, not `palette(...)`: a style sheet
// resolves those once, into the field's own palette, so the field would keep them when the
// desktop changes theme.
QString soft_style(const QPalette& palette) {
    return QStringLiteral(
               "QPlainTextEdit { border: 1px solid %1; border-radius: 8px;"
               " background: %2; color: %3; padding: 12px 4px 12px 10px; }")
        .arg(palette.color(QPalette::Mid).name(QColor::HexArgb),
             palette.color(QPalette::Base).name(QColor::HexArgb),
             palette.color(QPalette::Text).name(QColor::HexArgb));
}

enum class FocusStep { None, Next, Previous };

// Where a key moves the focus: plain Tab stays in the text.
FocusStep focus_step(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backtab ||
        (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier))) {
        return FocusStep::Previous;
    }
    if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return FocusStep::Next;
    }
    return FocusStep::None;
}

}  // namespace

MultilineTextField::MultilineTextField(QWidget* parent) : QPlainTextEdit(parent) {
    // The document tells of text set while the field's own signals are blocked too.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
    watch_surroundings();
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
        restyle();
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

QSize MultilineTextField::sizeHint() const {
    auto hint = QPlainTextEdit::sizeHint();
    if (sizing_.scrolls_internally()) {
        hint.setHeight(sizing_.minimum_height);
    }
    return hint;
}

void MultilineTextField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew.
    if (!sizing_.scrolls_internally()) {
        fit();
    }
}

void MultilineTextField::restyle() {
    // The surroundings' palette: the field's own is the one its style sheet wrote.
    const auto surroundings =
        parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette();
    const auto style =
        presentation_ == MultilinePresentation::Soft ? soft_style(surroundings) : QString();
    // Setting a style sheet changes the palette again; an unchanged one is not set twice.
    if (styleSheet() != style) {
        setStyleSheet(style);
    }
}

void MultilineTextField::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        watch_surroundings();
        restyle();
    }
}

void MultilineTextField::watch_surroundings() {
    if (watched_ != nullptr) {
        watched_->removeEventFilter(this);
    }
    watched_ = parentWidget();
    if (watched_ != nullptr) {
        watched_->installEventFilter(this);
    }
}

bool MultilineTextField::eventFilter(QObject* watched, QEvent* event) {
    // The field's style sheet keeps its own palette from changing with its surroundings', so it
    // follows its parent's.
    if (watched == watched_ && event->type() == QEvent::PaletteChange) {
        restyle();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

bool MultilineTextField::event(QEvent* event) {
    // Before the editor sees it: with tabs as text, it would type Ctrl+Tab as one too.
    if (event->type() == QEvent::KeyPress) {
        const auto step = focus_step(*static_cast<QKeyEvent*>(event));
        if (step != FocusStep::None) {
            QAbstractScrollArea::focusNextPrevChild(step == FocusStep::Next);
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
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
