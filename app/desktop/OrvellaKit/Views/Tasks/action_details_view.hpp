// The details of the occurrence behind the selected task, under its entry: what kind of action it
// is, whose, and how it repeats; why the last edit of the action was refused; and its skip, end and
// delete commands. Its date is moved by the task's reschedule command: the core commits a date
// chosen here only when it saves at once, which this shell's typing never asks for.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

class ActionDetailsView final : public QWidget {
  public:
    explicit ActionDetailsView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const ActionDetailsModel& model);

  private:
    QLabel* summary_;
    QLabel* failure_;
    QWidget* commands_;
    CommandButton* skip_;
    CommandButton* end_;
    CommandButton* delete_;
};

}  // namespace orvella::kit::tasks
