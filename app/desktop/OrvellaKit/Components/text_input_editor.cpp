/*
 * Shows one text input as a caption, a field and an error line, the field being either a QLineEdit
 * or a MultilineTextField. Typing goes through typed() to the synchronizer, which queues the event
 * with the updater. apply() brings the model back and replaces the field's text only on the first
 * call, on the first after a hide, or when the synchronizer says so. After construction exactly
 * one of line_ and text_ is set, and field(), text() and show_text() depend on that.
 */
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"

#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {

using view::components::text::TextInputDisplay;
using view::components::text::TextInputKind;

TextInputEditor::TextInputEditor(CoreUpdater& updater, const QString& identifier,
                                 EventMaker make_event, Look look, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      identifier_(identifier),
      make_event_(std::move(make_event)),
      look_(look),
      caption_(new LongWordsLabel),
      error_(error_text(identifier + ".error")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::tight);
    layout->addWidget(caption_);
    // The field goes between them (see ensure_kind).
    layout->addWidget(error_);
    // A question longer than its field's width (a long name in it, a longer language) wraps; a
    // word wider than the field (a long first name) ends in "…", the whole question in its tooltip.
    caption_->setVisible(look_ != Look::VerificationCode);
    // error_ must already be in the layout, because ensure_kind() inserts the field just before
    // it. This also gives field() and text() a widget to work on before the first apply().
    ensure_kind(TextInputKind::SingleLine);
}

void TextInputEditor::on_submit(std::function<void()> submit) {
    submit_ = std::move(submit);
    // The single-line field's handler reads submit_ when Return is pressed; the multi-line field
    // has to be handed the new one.
    if (text_ != nullptr) {
        text_->on_submit(submit_);
    }
}

void TextInputEditor::hide_caption() {
    caption_->setVisible(false);
}

void TextInputEditor::set_multiline_look(MultilineSizing sizing,
                                         MultilinePresentation presentation) {
    sizing_ = sizing;
    presentation_ = presentation;
    // The values are kept as well, so ensure_kind() can give them to a multi-line field made
    // later.
    if (text_ != nullptr) {
        text_->set_look(sizing_, presentation_);
    }
}

QWidget* TextInputEditor::field() const {
    return line_ != nullptr ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(text_);
}

void TextInputEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QLineEdit lets Return travel on to its parent after emitting returnPressed, so submit_ has
    // already run by now. Accepting the key keeps a surrounding dialog from also pressing its
    // default button.
    if (enter && line_ != nullptr && submit_) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TextInputEditor::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides nothing the person typed.
    if (!event->spontaneous()) {
        // Makes the next apply() take the model's text as a fresh start, even over what was typed
        // before.
        applied_ = false;
    }
}

QString TextInputEditor::text() const {
    return line_ != nullptr ? line_->text() : text_->toPlainText();
}

void TextInputEditor::ensure_kind(TextInputKind kind) {
    const bool single = kind == TextInputKind::SingleLine;
    if ((single && line_ != nullptr) || (!single && text_ != nullptr)) {
        return;
    }
    // Read before the old field is deleted and put into the new one at the end, so the text is
    // carried over a change of kind.
    const QString current = field() != nullptr ? text() : QString();
    delete field();
    line_ = nullptr;
    text_ = nullptr;
    QWidget* made = nullptr;
    if (single) {
        line_ = new QLineEdit;
        connect(line_, &QLineEdit::textEdited, this,
                [this](const QString& value) { typed(value); });
        connect(line_, &QLineEdit::returnPressed, this, [this] {
            if (submit_) {
                submit_();
            }
        });
        if (look_ == Look::VerificationCode) {
            // Monospaced, and larger than the fields around it (themes give sizes in points or
            // in pixels).
            const auto standard = line_->font();
            auto font = style::monospaced(standard);
            // pointSizeF() is -1 for a font sized in pixels. Both branches scale by 1.8: 10 points
            // become 18, and 13 pixels become 117 / 5 = 23 in whole numbers.
            if (standard.pointSizeF() > 0) {
                font.setPointSizeF(standard.pointSizeF() * 1.8);
            } else {
                font.setPixelSize(standard.pixelSize() * 9 / 5);
            }
            line_->setFont(font);
            // Room above and below in proportion to the text, as a standard field has for its.
            const int room = QFontMetrics(font).height() / 4;
            line_->setTextMargins(0, room, 0, room);
            line_->setAlignment(Qt::AlignCenter);
            line_->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        made = line_;
    } else {
        text_ = new MultilineTextField;
        text_->set_look(sizing_, presentation_);
        text_->on_submit(submit_);
        connect(text_, &QPlainTextEdit::textChanged, this, [this] {
            if (!text_->signalsBlocked()) {
                typed(text_->toPlainText());
            }
        });
        made = text_;
    }
    if (look_ == Look::Monospaced) {
        made->setFont(style::monospaced(made->font()));
    }
    made->setObjectName(identifier_);
    caption_->setBuddy(made);
    // Deleting the old field took it out of the layout, so the index of error_ is again the place
    // right after the caption.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(error_), made);
    setFocusProxy(made);
    show_text(current);
}

// Signals are blocked because QPlainTextEdit emits textChanged for setPlainText() too, and typed()
// would then send this text out as the user's own. Equal text is left alone, which keeps the
// cursor and selection where they are.
void TextInputEditor::show_text(const QString& value) {
    if (text() == value) {
        return;
    }
    if (line_ != nullptr) {
        const QSignalBlocker block(line_);
        line_->setText(value);
    } else {
        const QSignalBlocker block(text_);
        text_->setPlainText(value);
    }
}

void TextInputEditor::typed(const QString& value) {
    const auto text = value.toStdString();
    // The event is marked as the user's, the source by which synchronize() tells an echo of typing
    // from text the core set.
    synchronizer_.edit(text, make_event_({text, forms::forms::text::content::ContentSource::User}),
                       updater_);
}

void TextInputEditor::apply(const view::components::text::TextInputViewModel& model) {
    // This comes first because it may replace the field, and everything below writes to whichever
    // field is in place now.
    ensure_kind(model.kind);
    const auto label = QString::fromStdString(model.label);
    caption_->apply(label);
    if (field()->accessibleName() != label) {
        field()->setAccessibleName(label);
    }
    const auto error = model.error.value_or("");
    error_->apply(error);
    // Read out with the field, so a screen reader says why along with what is typed.
    const auto description = QString::fromStdString(error);
    if (field()->accessibleDescription() != description) {
        field()->setAccessibleDescription(description);
    }
    const auto placeholder = QString::fromStdString(model.placeholder.value_or(""));
    const bool masked = model.display == TextInputDisplay::Masked;
    if (line_ != nullptr) {
        if (line_->placeholderText() != placeholder) {
            line_->setPlaceholderText(placeholder);
        }
        const auto echo = masked ? QLineEdit::Password : QLineEdit::Normal;
        if (line_->echoMode() != echo) {
            line_->setEchoMode(echo);
        }
    } else if (text_->placeholderText() != placeholder) {
        text_->setPlaceholderText(placeholder);
    }
    // The first content arrives as the field's starting text; later ones through the
    // synchronizer, which keeps what the user typed.
    if (!applied_) {
        applied_ = true;
        // The new synchronizer starts without a last incoming content. Passing it the model's
        // content at once records that as seen, so the same content in the next apply() leaves the
        // field alone.
        synchronizer_ = TextContentSynchronizer(model.content);
        synchronizer_.synchronize(model.content);
        show_text(QString::fromStdString(model.content.value));
    } else if (synchronizer_.synchronize(model.content)) {
        show_text(QString::fromStdString(synchronizer_.content().value));
    }
}

}  // namespace orvella::kit
