// One screen of the active workspace: the account, the tasks, one task, a contact or a group. Each
// level of the detail column's stack is one of these over the whole view model; it finds its own
// screen by the navigation entry it stands for. Only the active destination, the top level (or
// one outside a stack), contributes the screen's commands to the toolbar (`toolbar_items`).
#pragma once

#include <QStackedWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::account {
class AccountScreenView;
}  // namespace orvella::kit::account

namespace orvella::kit::tasks {
class TasksView;
class TaskDetailsSectionView;
}  // namespace orvella::kit::tasks

namespace orvella::kit::workspace {

class IndividualDetailsScreenView;
class GroupScreenView;

// Outside a stack (no entry), always; inside one, only for the path's last entry.
bool is_active_destination(const ActiveWorkspaceModel& model,
                           const std::optional<std::string>& entry_id);
// The entry's screen; the view model's own screen outside a stack or when no entry matches.
const WorkspaceScreenModel& displayed_screen(const ActiveWorkspaceModel& model,
                                             const std::optional<std::string>& entry_id);

class ActiveWorkspaceView final : public QWidget {
  public:
    ActiveWorkspaceView(CoreUpdater& updater, std::optional<std::string> entry_id,
                        QWidget* parent = nullptr);
    void apply(const ActiveWorkspaceModel& model);

  private:
    // The screen's page, made the first time it is shown.
    template <class Page>
    Page& page(Page*& slot);
    void show_screen(const WorkspaceScreenModel& screen);

    CoreUpdater& updater_;
    std::optional<std::string> entry_id_;
    QStackedWidget* screens_;
    account::AccountScreenView* account_ = nullptr;
    tasks::TasksView* tasks_ = nullptr;
    tasks::TaskDetailsSectionView* task_ = nullptr;
    IndividualDetailsScreenView* individual_ = nullptr;
    GroupScreenView* group_ = nullptr;
};

}  // namespace orvella::kit::workspace
