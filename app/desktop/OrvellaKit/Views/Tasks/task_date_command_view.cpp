/*
 * Wraps a date picker so that a custom date becomes a core event for the task or occurrence its
 * command names. apply() derives the picker's identifier, replaces the picker when that identifier
 * changes, stores the command and then hands over date, label and icon. The picker's callback
 * reads the stored command when it runs, not when the picker is made, so an edit goes to the route
 * last applied.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_date_command_view.hpp"

#include <QHBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"

namespace orvella::kit::tasks {

namespace {

using Route = task_models::task_details::TaskDateEditRouteViewModel;

}  // namespace

QString date_command_identifier(const DateCommandModel& command) {
    if (const auto* task = orvella::get_if<Route::Task>(&command.route.value)) {
        return qid(identifiers::tasks::task_date_command(task->id));
    }
    return qid(identifiers::tasks::occurrence_date_command(
        orvella::get<Route::Occurrence>(command.route.value).id));
}

app::Event date_command_event(const DateCommandModel& command, std::string text) {
    if (const auto* task = orvella::get_if<Route::Task>(&command.route.value)) {
        return task_date_event(task->id, std::move(text));
    }
    return occurrence_date_event(orvella::get<Route::Occurrence>(command.route.value).id,
                                 std::move(text));
}

TaskDateCommandView::TaskDateCommandView(CoreUpdater& updater, DatePickerPresentation presentation,
                                         std::optional<QString> identifier, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      presentation_(presentation),
      identifier_(std::move(identifier)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TaskDateCommandView::apply(const DateCommandModel& command) {
    const auto identifier = identifier_.value_or(date_command_identifier(command));
    // The button's object name serves as the record of which identifier the picker was made for,
    // so it must stay the identifier plus ".menu"; with any other suffix each apply() would delete
    // and rebuild the picker. With an identifier from the caller the name stays the same, and one
    // picker serves every route.
    if (picker_ == nullptr || picker_->button()->objectName() != identifier + ".menu") {
        // Another route: a picker of its own, so its editor never shows another task's date.
        delete picker_;
        picker_ = new DatePickerView(updater_, identifier, presentation_, [this](std::string text) {
            return date_command_event(*command_, std::move(text));
        });
        // The flag is read only here, so leave_editor_to_another() has to be called before the
        // first apply().
        picker_->set_hosts_editor(hosts_editor_);
        layout()->addWidget(picker_);
        setFocusProxy(picker_);
    }
    command_ = command;
    picker_->apply(command.date, command.label, command.icon);
    const auto tooltip = QString::fromStdString(command.label);
    if (picker_->button()->toolTip() != tooltip) {
        picker_->button()->setToolTip(tooltip);
    }
}

}  // namespace orvella::kit::tasks
