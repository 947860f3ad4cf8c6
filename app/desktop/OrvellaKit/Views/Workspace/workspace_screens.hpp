// The workspace's task, contact and group screens, drawing the little their view models carry so
// far: the tasks screen's title, why a task's details are unavailable, the group's name. Their
// lists and details join them with the screens' own view models.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

// The details section of the tasks screen, alone on a task's page.
class TaskDetailsSectionView final : public QWidget {
  public:
    explicit TaskDetailsSectionView(QWidget* parent = nullptr);
    void apply(const ready_models::task_summaries::screen::TaskDetailsSectionViewModel& model);

  private:
    ProseText* unavailable_;
};

class TasksView final : public QWidget {
  public:
    explicit TasksView(QWidget* parent = nullptr);
    void apply(const ready_models::task_summaries::screen::TasksViewModel& model);

  private:
    QLabel* title_;
    TaskDetailsSectionView* details_;
};

class IndividualDetailsScreenView final : public QWidget {
  public:
    explicit IndividualDetailsScreenView(QWidget* parent = nullptr);
};

class GroupScreenView final : public QWidget {
  public:
    explicit GroupScreenView(QWidget* parent = nullptr);
    void apply(const active_models::GroupScreenViewModel& model);

  private:
    QLabel* name_;
    ProseText* purpose_;
};

}  // namespace orvella::kit::workspace
