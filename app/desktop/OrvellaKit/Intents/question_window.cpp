/*
 * Builds the question's dialog from plain widgets, shows it and hands back a function that
 * withdraws it. The question picks one of three fields, and each leaves behind a `value` closure,
 * so the code that ends the dialog reads the answer without knowing which field it came from. Both
 * buttons, Escape and the frame's close button end in `QDialog::finished`, which is where
 * `answered` is called. The dialog has no parent and deletes itself once closed, taking its
 * widgets and its event filter along.
 */
#include "app/desktop/OrvellaKit/Intents/question_window.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::intents {
namespace {

namespace question_ids = identifiers::intents_question;

template <class Widget>
Widget* named(Widget* widget, std::string_view identifier, const QString& accessible) {
    widget->setObjectName(qid(identifier));
    widget->setAccessibleName(accessible);
    return widget;
}

// Keeps the question over the application's other windows while it is open: the main window of an
// application the question's call started shows after it and would cover it, with every input
// held by the question no one sees.
class StayInFront final : public QObject {
  public:
    // Installed on the application, so it sees the Show event of windows this code knows nothing
    // of. The dialog is its parent, so the filter goes when the dialog does.
    explicit StayInFront(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) {
            return false;
        }
        const auto* shown = static_cast<QWidget*>(watched);
        const auto type = shown->windowType();
        // Lists and calendars that drop down have other window types, and the dialog's own
        // children are left out too: raising the dialog over them would cover what the person is
        // picking from.
        if (shown->isWindow() && shown != &dialog_ && !dialog_.isAncestorOf(shown) &&
            (type == Qt::Window || type == Qt::Dialog)) {
            // Put off to the next turn of the event loop, since a filter runs before the other
            // window has finished showing. With the dialog as context, the call is dropped if the
            // dialog is gone by then.
            QTimer::singleShot(0, &dialog_, [dialog = &dialog_] {
                dialog->raise();
                dialog->activateWindow();
            });
        }
        return false;
    }

  private:
    QDialog& dialog_;
};

}  // namespace

std::function<void()> show_question(Question question,
                                    std::function<void(std::optional<QString>)> answered) {
    auto* dialog = new QDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Over every window of the application until answered, as the launcher's question.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(question.title);
    named(dialog, question_ids::window, question.title);
    auto* layout = new QVBoxLayout(dialog);
    auto* prompt = named(new QLabel(question.prompt), question_ids::prompt_text, question.prompt);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    auto* answer =
        named(new QPushButton(question.answer), question_ids::answer_button, question.answer);
    answer->setDefault(true);
    // The value the intent takes, from whichever field the kind of value asks for.
    std::function<QString()> value;
    // An entity or choice with nothing to pick from still gets the list, empty and with the answer
    // button disabled, rather than a line that would take free text.
    if (!question.choices.isEmpty() || question.kind == catalog::Kind::Entity ||
        question.kind == catalog::Kind::Choice) {
        auto* choice = named(new QComboBox(), question_ids::choice, question.prompt);
        for (const auto& item : question.choices) {
            choice->addItem(item.label, item.value);
        }
        prompt->setBuddy(choice);
        choice->setFocus();
        layout->addWidget(choice);
        // The label is only shown; the answer is the item's data.
        value = [choice] { return choice->currentData().toString(); };
        answer->setEnabled(choice->count() > 0);
    } else if (question.kind == catalog::Kind::Date) {
        auto* day =
            named(new QDateEdit(QDate::currentDate()), question_ids::date_input, question.prompt);
        day->setCalendarPopup(true);
        prompt->setBuddy(day);
        day->setFocus();
        layout->addWidget(day);
        value = [day] { return day->date().toString(Qt::ISODate); };
    } else {
        auto* text = named(new QLineEdit(), question_ids::text_input, question.prompt);
        prompt->setBuddy(text);
        text->setFocus();
        layout->addWidget(text);
        value = [text] { return text->text(); };
        // Disabled while the line is empty, and saying so.
        const auto wait_for_value = [answer,
                                     needed = question.answer_needs_value](const QString& typed) {
            // Trimming only decides whether there is an answer: two spaces leave the button
            // disabled, while " Tea " is handed over with its spaces.
            const bool typed_something = !typed.trimmed().isEmpty();
            answer->setEnabled(typed_something);
            show_refusal(*answer, typed_something, needed);
        };
        // Run once by hand, as an empty line that has not changed emits no `textChanged`.
        wait_for_value({});
        QObject::connect(text, &QLineEdit::textChanged, answer, wait_for_value);
    }

    auto* cancel =
        named(new QPushButton(question.cancel), question_ids::cancel_button, question.cancel);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(answer);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(answer, &QPushButton::clicked, dialog, &QDialog::accept);
    // Closed any way, the window answers once: Escape and the frame's close button cancel.
    const auto finished = QObject::connect(
        dialog, &QDialog::finished, dialog,
        [dialog, value = std::move(value), answered = std::move(answered)](int result) {
            // The field can still be read here, because `WA_DeleteOnClose` deletes the dialog
            // later, from the event loop.
            answered(result == QDialog::Accepted ? std::optional(value()) : std::nullopt);
        });
    dialog->setMinimumWidth(360);
    new StayInFront(*dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return [window = QPointer<QDialog>(dialog), finished] {
        // Null once the person has closed the window, so a late call does nothing.
        if (window) {
            // Must come before `close()`, which rejects the dialog and would otherwise report a
            // cancellation through `answered`.
            QObject::disconnect(finished);
            window->close();
        }
    };
}

}  // namespace orvella::kit::intents
