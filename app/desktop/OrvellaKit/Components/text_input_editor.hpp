// A text field drawn from a text input view model: caption, hint, masked or plain, one line or
// several. Typing goes to the core through the content synchronizer; Return in a one-line field
// runs the submit action when there is one. The field itself carries the identifier.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

#include "app/core/view/components/text/text.hpp"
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
    // What Return does in a one-line field; nothing by default.
    void on_submit(std::function<void()> submit) { submit_ = std::move(submit); }
    // The field that takes focus (a line or a text edit).
    QWidget* field() const;
    QString text() const;

  protected:
    // Return in a field with a submit action is the field's: it goes no further, so a dialog's
    // default button does not send a second time. Without one, Return reaches the default button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ensure_kind(view::components::text::TextInputKind kind);
    void show_text(const QString& text);
    void typed(const QString& text);

    CoreUpdater& updater_;
    QString identifier_;
    EventMaker make_event_;
    Look look_;
    std::function<void()> submit_;
    TextContentSynchronizer synchronizer_;
    bool applied_ = false;
    QLabel* caption_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace orvella::kit
