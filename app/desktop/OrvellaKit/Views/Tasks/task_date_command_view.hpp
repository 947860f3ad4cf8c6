// A command that moves a date of the task shown: deferring the task or rescheduling an
// occurrence. It is the date picker in the caller's presentation, identified by its route
// ("tasks.task.<task>.date" or "tasks.occurrence.<occurrence>.date") unless the caller gives an
// identifier of its own, with the command's label as its tooltip; a custom date goes to the core
// as an edit of that task's or occurrence's date.
#pragma once

#include <optional>

#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

// The identifier a route gives its picker.
QString date_command_identifier(const DateCommandModel& command);
// The event of a custom date on the command's route.
app::Event date_command_event(const DateCommandModel& command, std::string text);

class TaskDateCommandView final : public QWidget {
  public:
    TaskDateCommandView(CoreUpdater& updater, DatePickerPresentation presentation,
                        std::optional<QString> identifier = std::nullopt,
                        QWidget* parent = nullptr);
    void apply(const DateCommandModel& command);
    DatePickerView* picker() const { return picker_; }
    // A second drawing of a command leaves the custom date editor to the first.
    void leave_editor_to_another() { hosts_editor_ = false; }

  private:
    CoreUpdater& updater_;
    DatePickerPresentation presentation_;
    std::optional<QString> identifier_;
    DatePickerView* picker_ = nullptr;
    bool hosts_editor_ = true;
    // The route the custom date goes to, as last applied.
    std::optional<DateCommandModel> command_;
};

}  // namespace orvella::kit::tasks
