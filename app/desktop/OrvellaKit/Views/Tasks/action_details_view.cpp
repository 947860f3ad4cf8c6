/*
 * Shows an action as a line of summary text, an optional failure message and a row of up to three
 * command buttons. The constructor creates and lays out all the widgets once; apply then only
 * updates, shows or hides them to match the model. The buttons receive the updater when they are
 * built and their commands with each apply.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/action_details_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

namespace ids = identifiers::tasks;

// "Event · Mine · every 3 days": the kind, the owner and, for a repeating action, how it repeats.
std::string summary_text(const ActionDetailsModel& model) {
    std::string text = model.kind.label + " \u00b7 " + model.owner.label;
    // Without a recurrence the text stops at the owner, as in "Event · Mine", with no dot left at
    // its end.
    if (model.recurrence) {
        text += " \u00b7 " + model.recurrence->repeats;
    }
    return text;
}

// A command with what the core says about it: shown while present, and, while refused, saying
// why in the core's words.
template <class Refusable>
void show_refusable(CommandButton& button, const std::optional<Refusable>& refusable) {
    // An absent command only hides the button. A present one without a message is applied with an
    // empty text.
    button.setVisible(refusable.has_value());
    if (refusable) {
        button.apply(refusable->command, qtext(refusable->unavailable_message.value_or("")));
    }
}

}  // namespace

ActionDetailsView::ActionDetailsView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      summary_(new QLabel),
      failure_(new QLabel),
      commands_(new QWidget),
      skip_(new CommandButton(updater, qid(ids::action_skip_button))),
      end_(new CommandButton(updater, qid(ids::action_end_button))),
      delete_(new CommandButton(updater, qid(ids::action_delete_button))) {
    setObjectName(qid(ids::action_details));
    summary_->setObjectName(qid(ids::action_summary));
    // Plain text, so that markup characters in the model's words are shown as they are and not
    // interpreted.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    style::show_secondary(*summary_);
    failure_->setObjectName(qid(ids::action_failure));
    failure_->setTextFormat(Qt::PlainText);
    failure_->setWordWrap(true);
    style::tint_error(*failure_, QPalette::WindowText);
    delete_->set_destructive(true);
    auto* row = new QHBoxLayout(commands_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(skip_);
    row->addWidget(end_);
    // The stretch takes up the free width and so keeps delete at the far end, apart from skip and
    // end.
    row->addStretch();
    row->addWidget(delete_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    layout->addWidget(summary_);
    layout->addWidget(failure_);
    layout->addWidget(commands_);
}

void ActionDetailsView::apply(const ActionDetailsModel& model) {
    const auto title = QString::fromStdString(model.title);
    if (accessibleName() != title) {
        setAccessibleName(title);
    }
    show_label(*summary_, summary_text(model));
    // When there is no failure the old message stays in the hidden label until the next one
    // replaces it.
    failure_->setVisible(model.edit_failure.has_value());
    if (model.edit_failure) {
        show_label(*failure_, model.edit_failure->message);
    }
    skip_->setVisible(model.skip.has_value());
    if (model.skip) {
        skip_->apply(*model.skip);
    }
    show_refusable(*end_, model.end_command);
    show_refusable(*delete_, model.delete_command);
    // Hides the whole row when all three commands are absent, so that it takes no height or
    // spacing. If only delete is present, the row shows with skip and end hidden.
    commands_->setVisible(model.skip || model.end_command || model.delete_command);
}

}  // namespace orvella::kit::tasks
