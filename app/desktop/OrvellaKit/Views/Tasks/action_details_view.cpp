#include "app/desktop/OrvellaKit/Views/Tasks/action_details_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <type_traits>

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
    if (model.recurrence) {
        text += " \u00b7 " + model.recurrence->repeats;
    }
    return text;
}

template <class Button>
void show_command(Button& button, const std::optional<Command>& command) {
    button.setVisible(command.has_value());
    if (command) {
        button.apply(*command);
    }
}

// A refused command says on hover why it is refused, when the core gives the reason in words;
// otherwise its label, as every command button says.
template <class Refusal>
void show_refusal(QWidget& button, const Refusal& refusable) {
    auto tip = qtext(refusable.command.label);
    if (!refusable.command.enabled && refusable.unavailable_reason) {
        using Violation = typename std::remove_cvref_t<
            decltype(*refusable.unavailable_reason)>::InvariantViolation;
        if (const auto* violation =
                orvella::get_if<Violation>(&refusable.unavailable_reason->value)) {
            tip = qtext(violation->reason);
        }
    }
    if (button.toolTip() != tip) {
        button.setToolTip(tip);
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
    failure_->setVisible(model.edit_failure.has_value());
    if (model.edit_failure) {
        show_label(*failure_, model.edit_failure->message);
    }
    show_command(*skip_, model.skip);
    std::optional<Command> end;
    if (model.end_command) {
        end = model.end_command->command;
    }
    show_command(*end_, end);
    if (model.end_command) {
        show_refusal(*end_, *model.end_command);
    }
    std::optional<Command> remove;
    if (model.delete_command) {
        remove = model.delete_command->command;
    }
    show_command(*delete_, remove);
    if (model.delete_command) {
        show_refusal(*delete_, *model.delete_command);
    }
    commands_->setVisible(model.skip || model.end_command || model.delete_command);
}

}  // namespace orvella::kit::tasks
