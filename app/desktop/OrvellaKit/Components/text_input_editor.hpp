// A text field drawn from a text input view model: caption, hint, masked or plain, one line or
// several, and under it why its text cannot be used while the model says so. Typing goes to the
// core through the content synchronizer; Return in a one-line field,
// Ctrl+Return in a multi-line one, runs the submit action when there is one. A multi-line field
// sizes itself by the caller's rule (bounded, at least 120 high, by default). The field itself
// carries the identifier.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "app/core/view/components/text/text.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Components/multiline_text_field.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Components/text_content_synchronizer.hpp"

namespace orvella::kit {

class TextInputEditor final : public QWidget {
  public:
    // Turns the field's new text into the event that carries it.
    using EventMaker = std::function<app::Event(forms::forms::text::content::TextContent)>;

    enum class Look {
        Standard,
        // Captioned, its text in the monospaced font: a phrase typed to match one shown.
        Monospaced,
        // Label-less, centred, monospaced and large: the six-digit code field.
        VerificationCode,
    };

    TextInputEditor(CoreUpdater& updater, const QString& identifier, EventMaker make_event,
                    Look look = Look::Standard, QWidget* parent = nullptr);

    void apply(const view::components::text::TextInputViewModel& model);
    // What Return does in a one-line field, and Ctrl+Return in a multi-line one; nothing by
    // default.
    void on_submit(std::function<void()> submit);
    // For a field whose label the caller draws: the editor draws none (the field keeps it as its
    // accessible name).
    void hide_caption();
    // The height rule and look of the multi-line form; the one-line form ignores them.
    void set_multiline_look(MultilineSizing sizing, MultilinePresentation presentation);
    // The field that takes focus (a line or a text edit).
    QWidget* field() const;
    QString text() const;

  protected:
    // Return in a field with a submit action is the field's: it goes no further, so a dialog's
    // default button does not send a second time. Without one, Return reaches the default button.
    void keyPressEvent(QKeyEvent* event) override;
    // A field its window or stage hid starts again from the core's content when it is next
    // drawn: what the core says it holds then (a refused code emptied, say) is what it shows,
    // even where the core's text is the same as when the field was last drawn.
    void hideEvent(QHideEvent* event) override;

  private:
    void ensure_kind(view::components::text::TextInputKind kind);
    void show_text(const QString& text);
    void typed(const QString& text);

    CoreUpdater& updater_;
    QString identifier_;
    EventMaker make_event_;
    Look look_;
    std::function<void()> submit_;
    MultilineSizing sizing_ = default_multiline_sizing;
    MultilinePresentation presentation_ = MultilinePresentation::Standard;
    TextContentSynchronizer synchronizer_;
    bool applied_ = false;
    LongWordsLabel* caption_;
    ProseText* error_;
    QLineEdit* line_ = nullptr;
    MultilineTextField* text_ = nullptr;
};

}  // namespace orvella::kit
