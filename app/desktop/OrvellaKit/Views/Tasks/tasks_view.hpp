// The tasks screen: the task list beside the selected task's details, split by a divider the user
// drags (the list between 320 and 512 wide, 384 at first), under the screen's title and the
// filters' summary as its subtitle. It sends nothing itself.
#pragma once

#include <QLabel>
#include <QSplitter>
#include <QWidget>

#include "app/desktop/OrvellaKit/Views/Tasks/task_details_views.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/task_list_view.hpp"

namespace orvella::kit::tasks {

class TasksView final : public QWidget {
  public:
    explicit TasksView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const TasksModel& model);
    TaskListView* list() const { return list_; }
    TaskDetailsSectionView* details() const { return details_; }

  private:
    QLabel* title_;
    QLabel* subtitle_;
    QSplitter* split_;
    TaskListView* list_;
    TaskDetailsSectionView* details_;
};

}  // namespace orvella::kit::tasks
